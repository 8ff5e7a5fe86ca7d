/*
 * Words the facts that several outputs share: capitalised names, the UTC day, numbers trimmed of
 * trailing zeros, director names and ranges, stock descriptions and cut-list lengths.
 * ElementStockText and BoomStockText plug CutListLength and LengthSymbol into the generic stock
 * wordings. Callers of those wordings can supply their own number format instead.
 */
#include "core/Wording.hpp"

#include "core/Numerics.hpp"

#include <cctype>
#include <cstdio>

namespace halvane {

namespace {

// Enough significant digits that only the decimals limit a text.
constexpr int kPrecision = 15;
// Placed between a strip's width and thickness, as in "5.00 × 0.50 mm".
constexpr std::string_view kTimes = " \u00d7 ";

// With Counted numbering, 7 becomes "D7". With Code numbering the name comes from DirectorCode.
std::string DirectorName(int n, DirectorNumbering numbering)
{
    return numbering == DirectorNumbering::Code ? DirectorCode(n) : "D" + std::to_string(n);
}

}  // namespace

std::string Capitalised(std::string_view text)
{
    // Only the first byte is raised to upper case, and an empty text comes back empty.
    std::string result(text);
    if (!result.empty())
        result.front() =
            static_cast<char>(std::toupper(static_cast<unsigned char>(result.front())));
    return result;
}

std::string DayText(std::chrono::sys_seconds date)
{
    // Flooring to days takes dates before 1970 down to the previous day rather than toward zero.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(date)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string PlainNumber(double value, int decimals, char separator)
{
    // Trimming happens only when a separator is present and there is no exponent. For example,
    // 2.40 becomes "2.4", and "5.00" becomes "5" once the bare separator is dropped.
    std::string text = FormatFixed(value, kPrecision, decimals, separator);
    if (text.find(separator) != std::string::npos && text.find('E') == std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == separator)
            text.pop_back();
    }
    return text;
}

std::string DirectorRange(int first, int last, DirectorNumbering numbering)
{
    if (first == last)
        return DirectorName(first, numbering);
    return DirectorName(first, numbering) + " to " + DirectorName(last, numbering);
}

std::string GroupName(const DirectorGroup& group)
{
    // Groups always use the Code numbering, giving "D13 to D20".
    return DirectorRange(group.first, group.last);
}

std::string ElementStockWords(const Materials& materials, const StockNumber& number,
                              std::string_view unit)
{
    const std::string withUnit = " " + std::string(unit);
    if (materials.strip)
        return "strip " + number(materials.stripWidth) + std::string(kTimes) +
               number(materials.stripThickness) + withUnit;
    return "rod " + number(materials.rodDiameter) + withUnit;
}

std::string BoomStockWords(const Materials& materials, const StockNumber& number,
                           std::string_view unit, BoomNoun noun)
{
    // With BoomNoun::Named the text becomes "round boom 12.7 mm".
    std::string words = materials.squareBoom ? "square " : "round ";
    if (noun == BoomNoun::Named)
        words += "boom ";
    return words + number(materials.boomSize) + " " + std::string(unit);
}

std::string CutListLength(double millimetres, bool inches, char separator)
{
    // Enough significant digits that only the decimals limit a text.
    constexpr int kPrecision = 18;
    // The value is converted from millimetres on each call. Inches get 3 decimals and millimetres
    // get 2, for example 12.7 mm written as "0.500".
    return inches ? FormatFixed(millimetres / kMillimetresPerInch, kPrecision, 3, separator)
                  : FormatFixed(millimetres, kPrecision, 2, separator);
}

std::string CutListLengthWithUnit(double millimetres, bool inches, char separator)
{
    return CutListLength(millimetres, inches, separator) + " " + std::string(LengthSymbol(inches));
}

std::string ElementStockText(const Materials& materials, bool inches, char separator)
{
    // The lambda holds references to inches and separator, and it is used only during this call.
    return ElementStockWords(
        materials, [&](double mm) { return CutListLength(mm, inches, separator); },
        LengthSymbol(inches));
}

std::string BoomStockText(const Materials& materials, bool inches, char separator)
{
    return BoomStockWords(
        materials, [&](double mm) { return CutListLength(mm, inches, separator); },
        LengthSymbol(inches));
}

}  // namespace halvane
