/*
 * Reads a length typed as a plain decimal in a chosen decimal mark, checks it against a setting's
 * upper limit, and words what went wrong. ParsePlainDecimal feeds ReadLengthSetting, and
 * LengthProblemText uses LengthLimitText to quote the limit when a value is too large.
 */
#include "core/workshop/SettingLimits.hpp"

#include "core/Wording.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace halvane {

// Only digits and at most one separator are accepted, with no sign, so negative text is refused,
// as are empty, all-space and mark-only text.
std::optional<double> ParsePlainDecimal(std::string_view text, char separator)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // Trims trailing spaces too; a non-space exists here, so find_last_not_of cannot return npos.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string canonical;
    bool digit = false;
    bool mark = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            canonical += c;
        } else if (c == separator && !mark) {
            mark = true;
            canonical += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    const std::size_t point = canonical.find('.');
    const std::string whole = canonical.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : canonical.substr(point + 1);
    // Read as whole digits and a power of ten ("15e-1"), a form with no
    // decimal mark, so the process locale never comes into it; glibc rounds
    // it to the nearest double.
    const std::string digits = whole + fraction;
    // Example with ',' as the mark: "1,5" becomes "1.5", then digits "15" and "15e-1", which is
    // 1.5; "3," gives "3e-0".
    const std::string scientific = digits + "e-" + std::to_string(fraction.size());
    return std::strtod(scientific.c_str(), nullptr);
}

LengthReading ReadLengthSetting(const LengthSetting& setting, std::string_view text, char separator,
                                bool inches)
{
    const std::optional<double> value = ParsePlainDecimal(text, separator);
    if (!value)
        return {LengthProblem::NotPlainDecimal, 0};
    // Only the upper bound is checked; a value equal to the limit passes.
    if (*value > setting.limit(inches))
        return {LengthProblem::AboveLimit, *value};
    return {LengthProblem::None, *value};
}

std::string LengthLimitText(const LengthSetting& setting, bool inches, char separator)
{
    // The shortest text of the number ("10000", "393.7"), in the mark shown;
    // the inches' limit, 393.700787..., as a builder reads it.
    const double shown =
        inches ? std::round(setting.limit(true) * 10.0) / 10.0 : setting.limit(false);
    std::array<char, 32> buffer{};
    // to_chars without a precision writes the shortest text that reads back to the same double.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shown).ptr;
    std::string limit(buffer.data(), end);
    for (char& c : limit)
        if (c == '.')
            c = separator;
    return limit + " " + std::string(LengthSymbol(inches));
}

std::string LengthProblemText(const LengthSetting& setting, std::string_view name,
                              std::string_view text, LengthProblem problem, char separator,
                              bool inches)
{
    switch (problem) {
        case LengthProblem::None: return {};
        case LengthProblem::NotPlainDecimal:
            return std::string(name) + " must be a plain decimal number of 0 or more with '" +
                   separator + "' as the decimal mark, not '" + std::string(text) + "'";
        case LengthProblem::AboveLimit:
            return std::string(name) + " must be at most " +
                   LengthLimitText(setting, inches, separator) + ", not '" + std::string(text) +
                   "'";
    }
    // Reached only for a problem value outside the enumeration.
    return {};
}

}  // namespace halvane
