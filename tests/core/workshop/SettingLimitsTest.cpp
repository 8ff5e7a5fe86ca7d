/*
 * Checks how a typed length becomes a setting. ParsePlainDecimal takes only unsigned digits with
 * at most one mark, of the caller's choosing, as the decimal separator, and allows spaces around
 * them. ReadLengthSetting parses the text and then holds it to the setting's limit in the unit
 * shown: 10000 mm, or 393.7 in when inches are shown. LengthProblemText words a refusal. The inch
 * tests need a value converted from millimetres to be read back unchanged, and never to exceed the
 * millimetre limit once converted back.
 */
#include "core/workshop/SettingLimits.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace halvane {
namespace {

// One row of the table: the text, the mark taken as the decimal separator, and the expected value,
// or nullopt where the text must be refused.
struct DecimalRow {
    std::string_view text;
    char separator;
    std::optional<double> expected;
};

// Outer spaces are trimmed (" 12 " gives 12) but an inner one ("1 5") is refused; the mark may
// lead or trail the digits (".5", "5.") but cannot stand alone ("."). Signs, exponents, hex, inf,
// nan, units and group separators are all refused.
TEST(ParsePlainDecimal, TakesDigitsWithOneMarkAndNothingElse)
{
    // clang-format off
    const DecimalRow rows[]{
        {"1.5",      '.', 1.5},
        {"1,5",      ',', 1.5},
        {" 12 ",     '.', 12.0},
        {"0",        '.', 0.0},
        {".5",       '.', 0.5},
        {"5.",       '.', 5.0},
        {"0.1",      '.', 0.1},
        {"37.05",    '.', 37.05},
        {"1,5",      '.', std::nullopt},  // the other mark is no group separator
        {"1.5",      ',', std::nullopt},
        {"1,000.5",  '.', std::nullopt},
        {"1.2.3",    '.', std::nullopt},
        {"1e3",      '.', std::nullopt},
        {"0x10",     '.', std::nullopt},
        {"-1",       '.', std::nullopt},
        {"+1",       '.', std::nullopt},
        {"inf",      '.', std::nullopt},
        {"nan",      '.', std::nullopt},
        {"",         '.', std::nullopt},
        {"  ",       '.', std::nullopt},
        {".",        '.', std::nullopt},
        {"1 5",      '.', std::nullopt},
        {"1.5mm",    '.', std::nullopt},
    };
    // clang-format on
    for (const DecimalRow& row : rows)
        EXPECT_EQ(ParsePlainDecimal(row.text, row.separator), row.expected)
            << "'" << row.text << "' with '" << row.separator << "'";
}

TEST(ReadLengthSetting, RefusesMoreThanTheLimitOfTheUnitShown)
{
    // Every setting in kLengthSettings is held to the same two limits.
    for (const LengthSetting* setting : kLengthSettings) {
        // The limit is inclusive: 10000 itself passes, and 10000.01 is the first value refused.
        EXPECT_EQ(ReadLengthSetting(*setting, "10000", '.', false).problem, LengthProblem::None);
        EXPECT_EQ(ReadLengthSetting(*setting, "10000.01", '.', false).problem,
                  LengthProblem::AboveLimit);
        // An inch being 25.4 mm, 393.7 in is 9999.98 mm and passes, while 393.8 in is 10002.52 mm
        // and is refused.
        EXPECT_EQ(ReadLengthSetting(*setting, "393.7", '.', true).problem, LengthProblem::None);
        EXPECT_EQ(ReadLengthSetting(*setting, "393.8", '.', true).problem,
                  LengthProblem::AboveLimit);
        // A 38-digit number is still a plain decimal, so it is refused for its size and not as
        // unreadable.
        EXPECT_EQ(ReadLengthSetting(*setting, "99999999999999999999999999999999999999", '.', false)
                      .problem,
                  LengthProblem::AboveLimit);
        // The exponent form is refused as not a plain decimal, even though 1e9 would also be above
        // the limit: the form is reported rather than the size.
        EXPECT_EQ(ReadLengthSetting(*setting, "1e9", '.', false).problem,
                  LengthProblem::NotPlainDecimal);
    }
}

// The limit in inches is the millimetres' limit itself: a length converted
// from millimetres is taken back exactly, and a length taken in inches never
// comes to more than the limit in millimetres.
TEST(ReadLengthSetting, TakesInInchesWhatItTakesInMillimetres)
{
    for (const LengthSetting* setting : kLengthSettings) {
        for (const double millimetres : {0.0, 0.1, 12.7, 2540.0, 9999.99, 10000.0}) {
            // With no precision given, std::to_chars writes the shortest text that reads back to
            // the same double, which is why the value is compared exactly further down.
            const double inches = millimetres / kMillimetresPerInch;
            // The array is zero-filled, so text.data() still ends in a null character when it is
            // streamed into failure messages.
            std::array<char, 32> text{};
            const auto end = std::to_chars(text.data(), text.data() + text.size(), inches).ptr;
            const LengthReading reading = ReadLengthSetting(
                *setting, std::string_view(text.data(), std::size_t(end - text.data())), '.', true);
            EXPECT_EQ(reading.problem, LengthProblem::None) << text.data();
            EXPECT_EQ(reading.value, inches) << text.data();
            // For example, 10000 mm is 393.700787... in; converting that back must not round to
            // more than 10000 mm.
            EXPECT_LE(reading.value * kMillimetresPerInch, setting->maxMillimetres) << text.data();
        }
        // Just above it, refused with the limit as a builder reads it.
        for (const std::string_view text : {"393.7008", "393.701"}) {
            // Both texts are above 393.7007874..., the limit converted exactly, so both are
            // refused even though they round to 393.7.
            EXPECT_EQ(ReadLengthSetting(*setting, text, '.', true).problem,
                      LengthProblem::AboveLimit)
                << text;
            // The message gives the limit rounded for reading, "393.7 in", followed by the text
            // exactly as typed.
            EXPECT_EQ(LengthProblemText(*setting, setting->option, text, LengthProblem::AboveLimit,
                                        '.', true),
                      std::string(setting->option) + " must be at most 393.7 in, not '" +
                          std::string(text) + "'");
        }
    }
}

}  // namespace
}  // namespace halvane
