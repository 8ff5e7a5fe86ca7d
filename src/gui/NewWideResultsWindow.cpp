/*
 * Lays out the new wide-band results window for ResultsWindow from constant tables: the frame, the
 * labelled rows, the unit captions and the spacing grid. The driven-element block's captions are
 * not spelled here; each comes from WideBandCaption, given a pointer to a member of
 * WideBandDrivenElement. The block's three lengths and three gaps stand in two columns of three
 * rows. elementGroups is empty because one row holds the director length.
 */
#include "gui/NewWideResultsWindow.hpp"

#include "core/Wording.hpp"

namespace halvane {

using platform::Align;
using platform::LabelSpec;

namespace {

using Block = WideBandDrivenElement;

// clang-format off
constexpr ResultsWindow::FrameLayout kFrame{
    .screenPosition = {377, 105}, .outerSize = {416, 471},
    .printButton = {128, 403}, .okButton = {240, 403}};

// Rows lie 16 units apart. The wide-band block takes y 208 to 240, which moves element lengths
// down to 264 and spacings to 304, 56 below the narrow-band window's 248. The block's values close
// at fixed right edges: 90 + 39 = 129 for the lengths, and 208 + 49 = 206 + 51 = 257 for the gaps.
constexpr LabelSpec kRows[]{
    {"RPWidthLabel",       "RP Width",                            { 24, 168,  46, 13}},
    {"RPWidthValue",       "RPWidth",                             {118, 168,  43, 13}, Align::Right},
    {"RPHeightLabel",      "RP Height",                           {208, 168,  49, 13}},
    {"RPHeightValue",      "RPHeight",                            {299, 168,  46, 13}, Align::Right},

    {"WideBandLabel",      "Wide-band Driven Element Dimensions", { 24, 192, 184, 13}},
    {"DE1LengthLabel",     WideBandCaption(&Block::DE1Length),    { 24, 208,  57, 13}},
    {"DE1LengthValue",     "DE1Len",                              { 90, 208,  39, 13}, Align::Right},
    {"DE2LengthLabel",     WideBandCaption(&Block::DE2Length),    { 24, 224,  57, 13}},
    {"DE2LengthValue",     "DE2Len",                              { 90, 224,  39, 13}, Align::Right},
    {"DE3LengthLabel",     WideBandCaption(&Block::DE3Length),    { 24, 240,  57, 13}},
    {"DE3LengthValue",     "DE3Len",                              { 90, 240,  39, 13}, Align::Right},
    {"EndtoDE1Label",      WideBandCaption(&Block::EndtoDE1),     {152, 208,  55, 13}},
    {"EndtoDE1Value",      "EndtoDE1",                            {208, 208,  49, 13}, Align::Right},
    {"DE1toDE2Label",      WideBandCaption(&Block::DE1toDE2),     {152, 224,  57, 13}},
    {"DE1toDE2Value",      "DE1toDE2",                            {206, 224,  51, 13}, Align::Right},
    {"DE2toDE3Label",      WideBandCaption(&Block::DE2toDE3),     {152, 240,  57, 13}},
    {"DE2toDE3Value",      "DE2toDE3",                            {206, 240,  51, 13}, Align::Right},

    {"ElementLengthLabel", "Element Lengths",                     { 24, 264,  79, 13}},
    {"D01toD12Label",      "D01 to D12",                          { 24, 280,  55, 13}},
    {"D01toD12Value",      "D01toD12",                            { 88, 280,  49, 13}, Align::Right},

    {"SpacingsLabel",      "Cumulative Spacings",                 { 24, 304,  99, 13}},
    // The design has no reflector loop: its position is never shown.
    {"Label8",             "Reflector Loop  not used",            { 24, 320, 117, 13}},
    {"Label9",             "Driven Element",                      {176, 320,  72, 13}},
    {"DESpacingValue",     "DE",                                  {266, 320,  15, 13}, Align::Right},
};

// Pair 6 is a single bracketed caption for the whole block, set at x 216, just past the block
// heading's right edge at 24 + 184 = 208.
constexpr ResultsWindow::UnitPair kUnitPairs[]{
    {4, {168, 168}, ResultsWindow::UnitStyle::Plain},      // RP width
    {5, {352, 168}, ResultsWindow::UnitStyle::Plain},      // RP height
    {6, {216, 192}, ResultsWindow::UnitStyle::Bracketed},  // driven-element block
    {7, {112, 264}, ResultsWindow::UnitStyle::Bracketed},  // element length
    {8, {128, 304}, ResultsWindow::UnitStyle::Bracketed},  // cumulative spacings
};

// Spacings begin at y 336, one row under the captions at 320. x 101 lies 8 right of the narrow
// window's 93, just as Label9 here sits at 176 against 168 there.
constexpr ResultsWindow::Layout kLayout{
    .objectName = "NWResults",
    .frame = kFrame,
    .rows = kRows,
    .unitPairs = kUnitPairs,
    .elementGroups = {},
    // The fifth column ends where the driven element's position does.
    .spacings = {.first = {101, 336}, .step = {40, 16}, .captionLeft = 24,
                 .rowCaptions = ResultsWindow::kTwelveDirectorRows}};
// clang-format on

}  // namespace

TNWResults::TNWResults() : ResultsWindow(Design::NewWide, kLayout) {}

}  // namespace halvane
