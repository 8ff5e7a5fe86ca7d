#include "core/workshop/SettingLimits.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace halvane {
namespace {

struct DecimalRow {
    std::string_view text;
    char separator;
    std::optional<double> expected;
};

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
    for (const LengthSetting* setting : kLengthSettings) {
        EXPECT_EQ(ReadLengthSetting(*setting, "10000", '.', false).problem, LengthProblem::None);
        EXPECT_EQ(ReadLengthSetting(*setting, "10000.01", '.', false).problem,
                  LengthProblem::AboveLimit);
        EXPECT_EQ(ReadLengthSetting(*setting, "393.7", '.', true).problem, LengthProblem::None);
        EXPECT_EQ(ReadLengthSetting(*setting, "393.8", '.', true).problem,
                  LengthProblem::AboveLimit);
        EXPECT_EQ(ReadLengthSetting(*setting, "99999999999999999999999999999999999999", '.', false)
                      .problem,
                  LengthProblem::AboveLimit);
        EXPECT_EQ(ReadLengthSetting(*setting, "1e9", '.', false).problem,
                  LengthProblem::NotPlainDecimal);
    }
}

}  // namespace
}  // namespace halvane
