/*
 * Spot-checks FormatFixed at precision 6 and 4 decimals, covering rounding, exponent form and a
 * tiny negative value that rounds to an unsigned zero, and checks ParseFloat's handling of
 * whitespace and rejected text.
 */
#include "platform/Errors.hpp"
#include "platform/Numerics.hpp"

#include <gtest/gtest.h>

namespace halvane {
namespace {

TEST(FormatFixed, Smoke)
{
    EXPECT_EQ(FormatFixed(0.16635235L, 6, 4), "0.1664");
    EXPECT_EQ(FormatFixed(3937.00787L, 6, 4), "3937.0100");
    EXPECT_EQ(FormatFixed(1234567.0L, 6, 4), "1.23457E6");
    // Rounding to six digits carries into a seventh integer digit, so exponent form follows.
    EXPECT_EQ(FormatFixed(999999.7L, 6, 4), "1E6");
    EXPECT_EQ(FormatFixed(-0.00001L, 6, 4), "0.0000");
}

TEST(ParseFloat, Smoke)
{
    EXPECT_EQ(ParseFloat(" 1.5 "), 1.5L);
    EXPECT_THROW(ParseFloat("e5"), ConversionError);
}

}  // namespace
}  // namespace halvane
