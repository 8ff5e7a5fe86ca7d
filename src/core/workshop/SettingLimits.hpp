// The workshop's length settings and what a builder may type into them. The
// Build window and halvane-calc read the same table, so both accept the same
// texts and name the same limits.
#pragma once

#include "core/ScalingData.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace halvane {

// A setting, its limit in millimetres. In inches the limit is that very
// length, not a round figure near it, so that a length converted from
// millimetres is never refused and both units accept the same lengths.
struct LengthSetting {
    std::string_view option;   // halvane-calc's option: "--joint-allowance"
    std::string_view caption;  // the Build window's label, without its shortcut mark
    double maxMillimetres;

    [[nodiscard]] constexpr double limit(bool inches) const
    {
        return inches ? maxMillimetres / kMillimetresPerInch : maxMillimetres;
    }
};

// Ten metres each: more than any boom, small enough that a slip of the finger
// never asks for a kilometre of tube.
inline constexpr LengthSetting kJointAllowanceSetting{"--joint-allowance", "Joint allowance",
                                                      10000.0};
inline constexpr LengthSetting kOverhangStartSetting{"--overhang-start", "Overhang before",
                                                     10000.0};
inline constexpr LengthSetting kOverhangEndSetting{"--overhang-end", "Overhang after", 10000.0};
inline constexpr const LengthSetting* kLengthSettings[]{
    &kJointAllowanceSetting, &kOverhangStartSetting, &kOverhangEndSetting};

// A plain decimal: digits with at most one `separator` and at least one digit,
// blanks (spaces) around it allowed. No sign, group separator, exponent,
// hexadecimal or word ("inf", "nan"): a text a builder could misread is
// refused, never reinterpreted. Nothing for anything else.
std::optional<double> ParsePlainDecimal(std::string_view text, char separator = '.');

enum class LengthProblem {
    None,
    NotPlainDecimal,  // see ParsePlainDecimal
    AboveLimit,       // more than the setting's limit in its unit
};

struct LengthReading {
    LengthProblem problem = LengthProblem::None;
    double value = 0;  // in the unit typed; meaningful when problem is None
};

LengthReading ReadLengthSetting(const LengthSetting& setting, std::string_view text, char separator,
                                bool inches);

// The limit in the unit, to 0.1 in, with `separator`: "10000 mm", "393.7 in".
std::string LengthLimitText(const LengthSetting& setting, bool inches, char separator = '.');

// What is wrong with `text`, in one sentence that starts with `name` (the
// option on the command line, the caption in the Build window) and names the
// decimal mark to use or the limit in the unit shown. Empty for None.
std::string LengthProblemText(const LengthSetting& setting, std::string_view name,
                              std::string_view text, LengthProblem problem, char separator,
                              bool inches);

}  // namespace halvane
