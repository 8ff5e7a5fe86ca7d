// The words of the facts that several outputs write: the stock, the groups of
// directors, the wide-band driven element's dimensions, the day a document is
// dated. Each is worded here once, so that the windows, the text front end,
// the cut list and the documents cannot describe one antenna two ways. How a
// number is written stays each output's own choice (the title block shows an
// input as typed, the cut list a figure to 0.01 mm), so the wording takes
// the number's text from its caller.
#pragma once

#include "core/AntennaModel.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace halvane {

// A caption or a message from a name in the middle of a sentence: "boom
// template" -> "Boom template". Names are ASCII.
std::string Capitalised(std::string_view text);

// "2024-05-06", the UTC day of the date.
std::string DayText(std::chrono::sys_seconds date);

// `value` to `decimals` decimals, less the trailing zeros, as a builder reads
// a round figure: "2.4", "5", "0.0945".
std::string PlainNumber(double value, int decimals, char separator = '.');

// Directors are numbered two ways, each where a builder meets it.
enum class DirectorNumbering {
    // "D07": the name a director carries on the boom, in the cut list, on the
    // drawing and in the results windows' groups; two digits line up in a
    // column and sort.
    Code,
    // "D7": the results windows count the rows of their grid of positions
    // "D1 to D10", as the reference designs' own windows did; the text report
    // mirrors the window.
    Counted,
};

// "D01 to D12"; a single director alone, "D07".
std::string DirectorRange(int first, int last,
                          DirectorNumbering numbering = DirectorNumbering::Code);
// The group's directors, "D13 to D20".
std::string GroupName(const DirectorGroup& group);

// One dimension of the wide-band driven element.
struct WideBandDimension {
    const char* name;     // the piece or the distance, "DE1", "End to DE1"
    const char* caption;  // its value's caption, "DE1 Length", "End to DE1"
    double WideBandDrivenElement::*value;
    bool piece;  // a piece cut from the stock; else a distance to set
};

// In the order every output lists them: the three pieces, then the distances.
// clang-format off
inline constexpr WideBandDimension kWideBandDimensions[]{
    {"DE1",        "DE1 Length", &WideBandDrivenElement::DE1Length, true},
    {"DE2",        "DE2 Length", &WideBandDrivenElement::DE2Length, true},
    {"DE3",        "DE3 Length", &WideBandDrivenElement::DE3Length, true},
    {"End to DE1", "End to DE1", &WideBandDrivenElement::EndtoDE1,  false},
    {"DE1 to DE2", "DE1 to DE2", &WideBandDrivenElement::DE1toDE2,  false},
    {"DE2 to DE3", "DE2 to DE3", &WideBandDrivenElement::DE2toDE3,  false},
};
// clang-format on

// The caption of one dimension, for a window's layout table.
constexpr const char* WideBandCaption(double WideBandDrivenElement::*value)
{
    for (const WideBandDimension& dimension : kWideBandDimensions)
        if (dimension.value == value)
            return dimension.caption;
    return "";
}

// A length's unit as the workshop's outputs and messages write it beside a
// figure: "mm" or "in".
constexpr std::string_view LengthSymbol(bool inches)
{
    return inches ? "in" : "mm";
}

// One size of the materials given, as the output writes its numbers, without
// the unit.
using StockNumber = std::function<std::string(double size)>;

// The element stock as a builder asks for it: "rod 2.40 mm",
// "strip 5.00 × 0.50 mm", with the output's numbers and `unit`.
std::string ElementStockWords(const Materials& materials, const StockNumber& number,
                              std::string_view unit);

enum class BoomNoun {
    // "round 12.70 mm": where a caption, a column or the sentence says it is
    // the boom.
    Omitted,
    // "round boom 12.7 mm": in a line of facts with no captions, beside the
    // element stock, where "round 12.7 mm" would not say what it is.
    Named,
};
// The boom stock: "round 12.70 mm", "square 0.500 in".
std::string BoomStockWords(const Materials& materials, const StockNumber& number,
                           std::string_view unit, BoomNoun noun = BoomNoun::Omitted);

// A length at the cut list's precision, which every computed figure of the
// workshop's documents and the builder's warnings share: millimetres with 2
// decimals, inches with 3, converted from the millimetres each time.
std::string CutListLength(double millimetres, bool inches, char separator = '.');
// The same with its unit: "12.70 mm", "0.500 in".
std::string CutListLengthWithUnit(double millimetres, bool inches, char separator = '.');

// The element stock as a builder asks for it: "rod 2.40 mm", "strip 5.00 × 0.50 mm".
std::string ElementStockText(const Materials& materials, bool inches, char separator = '.');
// "round 12.70 mm", "square 0.500 in".
std::string BoomStockText(const Materials& materials, bool inches, char separator = '.');

}  // namespace halvane
