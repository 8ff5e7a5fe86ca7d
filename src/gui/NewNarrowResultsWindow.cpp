/*
 * Lays out the new narrow-band results window as constant tables handed to ResultsWindow. The
 * tables give the frame's screen position, outer size and button places, the labelled rows with
 * their rectangles, the unit captions keyed by pair number, and the cumulative-spacing grid with
 * its twelve-director row captions. elementGroups is empty, because the single director length has
 * its own D01toD12 row.
 */
#include "gui/NewNarrowResultsWindow.hpp"

namespace halvane {

using platform::Align;
using platform::LabelSpec;

namespace {

// clang-format off
constexpr ResultsWindow::FrameLayout kFrame{
    .screenPosition = {383, 109}, .outerSize = {416, 452},
    .printButton = {96, 352}, .okButton = {208, 352}};

// Each row is an object name, its text and an x, y, width, height rectangle. Value rows are
// right-aligned so that numbers of differing width end at one edge: RPWidthValue ends at 118 + 43
// = 161.
constexpr LabelSpec kRows[]{
    {"RPWidthLabel",       "RP Width",                 { 24, 168,  46, 13}},
    {"RPWidthValue",       "RPWidth",                  {118, 168,  43, 13}, Align::Right},
    {"RPHeightLabel",      "RP Height",                {208, 168,  49, 13}},
    {"RPHeightValue",      "RPHeight",                 {299, 168,  46, 13}, Align::Right},
    {"DELengthLabel",      "DE Length",                { 24, 184,  51, 13}},
    {"DELengthValue",      "DELength",                 {113, 184,  48, 13}, Align::Right},

    {"ElementLengthLabel", "Element Lengths",          { 24, 208,  79, 13}},
    {"D01toD12Label",      "D01 to D12",               { 24, 224,  55, 13}},
    {"D01toD12Value",      "D01toD12",                 { 88, 224,  49, 13}, Align::Right},

    {"SpacingsLabel",      "Cumulative Spacings",      { 24, 248,  99, 13}},
    // The design has no reflector loop: its position is never shown.
    {"Label8",             "Reflector Loop  not used", { 24, 264, 117, 13}},
    {"Label9",             "Driven Element",           {168, 264,  72, 13}},
    {"DESpacingValue",     "DE",                       {258, 264,  15, 13}, Align::Right},
};

// Each pair is a unit caption given by number, its place and a plain or bracketed style. Pair 4
// sits at x 168, just past RPWidthValue's right edge at 161.
constexpr ResultsWindow::UnitPair kUnitPairs[]{
    {4, {168, 168}, ResultsWindow::UnitStyle::Plain},      // RP width
    {5, {352, 168}, ResultsWindow::UnitStyle::Plain},      // RP height
    {6, {168, 184}, ResultsWindow::UnitStyle::Plain},      // DE length
    {7, {112, 208}, ResultsWindow::UnitStyle::Bracketed},  // element length
    {8, {128, 248}, ResultsWindow::UnitStyle::Bracketed},  // cumulative spacings
};

// Spacing columns begin at x 93 and rows at y 280, one 16-unit row below the driven element's
// caption at 264.
constexpr ResultsWindow::Layout kLayout{
    .objectName = "NNResults",
    .frame = kFrame,
    .rows = kRows,
    .unitPairs = kUnitPairs,
    .elementGroups = {},
    // The fifth column ends where the driven element's position does.
    .spacings = {.first = {93, 280}, .step = {40, 16}, .captionLeft = 24,
                 .rowCaptions = ResultsWindow::kTwelveDirectorRows}};
// clang-format on

}  // namespace

TNNResults::TNNResults() : ResultsWindow(Design::NewNarrow, kLayout) {}

}  // namespace halvane
