/*
 * Lays out the old narrow-band results window for ResultsWindow. The tables give a larger frame,
 * rows for the RP and for the reflector-loop and driven-element lengths, nine element-length
 * groups placed by a rule rather than by fixed labels, and a spacing grid captioned for ninety
 * directors. This layout shows the reflector loop's position, RLSpacingValue, beside the driven
 * element's.
 */
#include "gui/OldNarrowResultsWindow.hpp"

namespace halvane {

using platform::Align;
using platform::LabelSpec;

namespace {

// clang-format off
constexpr ResultsWindow::FrameLayout kFrame{
    .screenPosition = {287, 45}, .outerSize = {511, 540},
    .printButton = {160, 472}, .okButton = {272, 472}};

// The four value rows fill two columns: left values end at 161 (118 + 43, 114 + 47) and right ones
// at 345 (299 + 46, 297 + 48).
constexpr LabelSpec kRows[]{
    {"RPWidthLabel",       "RP Width",            { 24, 168, 46, 13}},
    {"RPWidthValue",       "RPWidth",             {118, 168, 43, 13}, Align::Right},
    {"RPHeightLabel",      "RP Height",           {208, 168, 49, 13}},
    {"RPHeightValue",      "RPHeight",            {299, 168, 46, 13}, Align::Right},
    {"RLLengthLabel",      "RL Length",           { 24, 184, 50, 13}},
    {"RLLengthValue",      "RLLength",            {114, 184, 47, 13}, Align::Right},
    {"DELengthLabel",      "DE Length",           {208, 184, 51, 13}},
    {"DELengthValue",      "DELength",            {297, 184, 48, 13}, Align::Right},

    {"ElementLengthLabel", "Element Lengths",     { 24, 208, 79, 13}},

    {"SpacingsLabel",      "Cumulative Spacings", { 24, 280, 99, 13}},
    {"Label19",            "Reflector Loop",      { 24, 296, 70, 13}},
    {"RLSpacingValue",     "RL",                  {147, 296, 14, 13}, Align::Right},
    {"Label20",            "Driven Element",      {184, 296, 72, 13}},
    {"DESpacingValue",     "DE",                  {306, 296, 15, 13}, Align::Right},
};

// Unlike the other windows, pair 8 belongs to "Element Lengths" here and the
// spacings carry a ninth pair.
constexpr ResultsWindow::UnitPair kUnitPairs[]{
    {4, {168, 168}, ResultsWindow::UnitStyle::Plain},      // RP width
    {5, {352, 168}, ResultsWindow::UnitStyle::Plain},      // RP height
    {6, {168, 184}, ResultsWindow::UnitStyle::Plain},      // RL length
    {7, {352, 184}, ResultsWindow::UnitStyle::Plain},      // DE length
    {8, {112, 208}, ResultsWindow::UnitStyle::Bracketed},  // element lengths
    {9, {128, 280}, ResultsWindow::UnitStyle::Bracketed},  // cumulative spacings
};

// The first group sets its caption at x 24 and its value at x 88 on y 224, the same 64 apart as
// the D01toD12 rows of the new windows. step supplies the 128 across and 16 down that
// ResultsWindow uses between groups.
constexpr ResultsWindow::ElementGroupRule kElementGroups{
    .firstCaption = {24, 224}, .firstValue = {88, 224}, .step = {128, 16}};

// Spacings begin at y 312, one 16-unit row below the captions at 296, and at x 101.
constexpr ResultsWindow::Layout kLayout{
    .objectName = "ONResults",
    .frame = kFrame,
    .rows = kRows,
    .unitPairs = kUnitPairs,
    .elementGroups = kElementGroups,
    .spacings = {.first = {101, 312}, .step = {40, 16}, .captionLeft = 24,
                 .rowCaptions = ResultsWindow::kNinetyDirectorRows}};
// clang-format on

}  // namespace

TONResults::TONResults() : ResultsWindow(Design::OldNarrow, kLayout) {}

}  // namespace halvane
