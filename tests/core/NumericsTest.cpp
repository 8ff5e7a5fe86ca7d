// ParseFloat, FormatFixed and the checked stores. FormatFixed is also checked
// against a slow exact reference (big-integer decimal expansion of the long
// double, both roundings on digit strings) that shares no code with it.
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "support/ExactDecimal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace halvane {
namespace {

using namespace std::string_literals;
using testing::ExactDecimal;
using testing::ReferenceFormat;
using testing::ScaledDecimal;

// ---------------------------------------------------------------------------
// ParseFloat

struct ParseRow {
    // Shown in failure messages to tell the rows apart.
    const char* name;
    std::string text;
    // The decimal mark to accept; the other mark is then rejected.
    char separator;
    // The expected value is compared with ==, so a difference in the last bit of the 64-bit
    // mantissa fails.
    long double expected;
};

// Shows what ParseFloat accepts. Surrounding blanks are allowed (spaces only), then an optional
// sign and digits around at most one separator, with either side empty or even both. An optional e
// or E may follow, with an optional sign and possibly no digits. So "." reads 0 and "1e-" reads 1.
// Exponents too large for any integer type still work: 1e-99999999999999999999 reads 0, and a zero
// mantissa stays 0 under any exponent.
TEST(ParseFloat, ReadsEveryAcceptedForm)
{
    // Expected values are the compiler's correctly rounded long double literals,
    // so "1.296" must come back with its 64-bit mantissa, not as a double.
    // clang-format off
    const ParseRow rows[] = {
        {"plain",                 "1.5",            '.', 1.5L},
        {"blanks around",         "   1.5   ",      '.', 1.5L},
        {"leading blanks",        "  7",            '.', 7.0L},
        {"trailing blanks",       "7  ",            '.', 7.0L},
        {"plus sign",             "+2.25",          '.', 2.25L},
        {"minus sign",            "-2.25",          '.', -2.25L},
        {"blanks and sign",       "  -3  ",         '.', -3.0L},
        {"no fraction digits",    "1.",             '.', 1.0L},
        {"no integer digits",     ".5",             '.', 0.5L},
        {"signed no integer",     "-.5",            '.', -0.5L},
        {"separator alone",       ".",              '.', 0.0L},
        {"separator and exponent",".e5",            '.', 0.0L},
        {"leading zeros",         "00012",          '.', 12.0L},
        {"exponent lower",        "1.5e3",          '.', 1500.0L},
        {"exponent upper",        "1.5E3",          '.', 1500.0L},
        {"exponent plus",         "2E+2",           '.', 200.0L},
        {"exponent minus",        "25e-1",          '.', 2.5L},
        {"exponent leading zeros","1e0005",         '.', 1e5L},
        {"empty exponent",        "1e",             '.', 1.0L},
        {"empty signed exponent", "1E+",            '.', 1.0L},
        {"empty minus exponent",  "1e-",            '.', 1.0L},
        {"empty exponent blanks", " 4E ",           '.', 4.0L},
        {"all parts",             " +.5e+1 ",       '.', 5.0L},
        {"comma separator",       "1,5",            ',', 1.5L},
        {"comma no integer",      ",25",            ',', 0.25L},
        {"comma with exponent",   "-2,5e2",         ',', -250.0L},
        {"integer, comma locale", "42",             ',', 42.0L},
        {"one tenth",             "0.1",            '.', 0.1L},
        {"reference frequency",   "1.296",          '.', 1.296L},
        {"many digits",           "12345678901234567890123", '.', 12345678901234567890123.0L},
        {"long fraction",         "0.333333333333333333333333333333", '.', 0.333333333333333333333333333333L},
        {"double max",            "1.7976931348623157e308", '.', 1.7976931348623157e308L},
        {"beyond double",         "1e309",          '.', 1e309L},
        {"long double max",       "1.18973149535723176502e4932", '.', LDBL_MAX},
        {"long double denormal",  "1e-4950",        '.', 1e-4950L},
        {"below every denormal",  "1e-5000",        '.', 0.0L},
        {"huge negative exponent","1e-99999999999999999999", '.', 0.0L},
        {"zero huge exponent",    "0e99999999999999999999",  '.', 0.0L},
        {"zeros then exponent",   "0.0001e4",       '.', 1.0L},
        // 1 + 2^-64 is the exact midpoint between 1 and the next long double:
        // ties to even gives 1, a last digit more gives the next one.
        {"midpoint to even",      "1.00000000000000000005421010862427522170037264004349708557128906250", '.', 1.0L},
        {"just above midpoint",   "1.00000000000000000005421010862427522170037264004349708557128906251", '.', 1.0L + 0x1p-63L},
    };
    // clang-format on
    for (const ParseRow& row : rows) {
        // The preset makes a thrown row show a value that differs from every expected one.
        long double value = -999.0L;
        EXPECT_NO_THROW(value = ParseFloat(row.text, row.separator)) << row.name;
        EXPECT_EQ(value, row.expected) << row.name;
    }
}

TEST(ParseFloat, NegativeZeroKeepsItsSign)
{
    // "-." has no digits but still reads as negative zero, so the sign is kept without any digit.
    EXPECT_TRUE(std::signbit(ParseFloat("-0")));
    EXPECT_TRUE(std::signbit(ParseFloat("-.")));
    EXPECT_FALSE(std::signbit(ParseFloat("0")));
}

// Short decimals are read by a path of their own; every decimal must read to
// the very long double strtold gives, whichever path takes it.
TEST(ParseFloat, EveryDecimalReadsAsStrtoldReadsIt)
{
    // Both the value and the sign bit are compared, since -0.0 == 0.0 would hide a lost sign.
    const auto expectSame = [](const std::string& text) {
        const long double read = ParseFloat(text);
        const long double expected = std::strtold(text.c_str(), nullptr);
        EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
            << text << ": " << static_cast<double>(read);
    };
    // Around the edges of the short path: 2^64 in the digits, 27 decimals.
    for (const char* text :
         {"0.1", "-0.0", "2.32", "1.296", "1844674407370955161.5", "18446744073709551615",
          "18446744073709551616", "99999999999999999999", "0.000000000000000000000000001",
          "0.0000000000000000000000000001", "123456789.123456789012345678",
          "0.30000000000000000000000000001", "000000000000000000000000000000001.5"})
        expectSame(text);
    // The fixed seed makes the same 200000 texts on every run.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> count(0, 30);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        // count gives 0..30, so modulo 21 gives 0..20 integer digits. That reaches past 2^64's 20
        // digits on either side of the short path's limit.
        const int integers = count(random) % 21;
        const int decimals = count(random);
        for (int d = 0; d < integers; ++d)
            text += static_cast<char>('0' + digit(random));
        text += '.';
        for (int d = 0; d < decimals; ++d)
            text += static_cast<char>('0' + digit(random));
        // A text with no digits is skipped. ParseFloat reads "-." as negative zero, while strtold
        // converts nothing and returns plain 0, so the signs would differ.
        if (integers + decimals > 0)
            expectSame(text);
    }
}

// An exponent past the long double range gives a signed infinity rather than an error. For
// example, " 99999e4930 " is about 1e4935, above LDBL_MAX at about 1.19e4932.
TEST(ParseFloat, ExponentBeyondTheExtendedRangeReadsAsInfinity)
{
    // clang-format off
    const struct { const char* text; bool negative; } rows[] = {
        {"1e4933",                 false},
        {"1e99999999999999999999", false},
        {"-1e5000",                true},
        {" 99999e4930 ",           false},
    };
    // clang-format on
    for (const auto& row : rows) {
        const long double value = ParseFloat(row.text);
        EXPECT_TRUE(std::isinf(value)) << row.text;
        EXPECT_EQ(std::signbit(value), row.negative) << row.text;
    }
}

// A rejected text has no value; ParseFloat must throw ConversionError for it.
struct RejectRow {
    const char* name;
    std::string text;
    char separator;
};

// ParseFloat rejects these forms. Tabs and newlines do not count as blanks, and a NUL anywhere is
// rejected. The other locale's mark is refused, as are grouping marks of any kind, doubled or
// misplaced signs, inf and nan words, hex forms, type suffixes and other exponent letters. The
// message quotes the text exactly as given, blanks included, so " - " becomes "' - ' is not a
// valid floating point value".
TEST(ParseFloat, RejectsEveryOtherFormQuotingTheWholeText)
{
    // clang-format off
    const RejectRow rows[] = {
        {"empty",                  "",              '.'},
        {"one blank",              " ",             '.'},
        {"blanks only",            "    ",          '.'},
        {"lone plus",              "+",             '.'},
        {"lone minus",             " - ",           '.'},
        {"exponent only",          "e5",            '.'},
        {"upper exponent only",    "E5",            '.'},
        {"sign and exponent",      "-e5",           '.'},
        {"letter after exponent",  "1e5x",          '.'},
        {"exponent separator",     "1e5.5",         '.'},
        {"double exponent sign",   "1e+-5",         '.'},
        {"blank in exponent",      "1e 5",          '.'},
        {"blank before exponent",  "1 e5",          '.'},
        {"leading tab",            "\t1",           '.'},
        {"trailing tab",           "1\t",           '.'},
        {"trailing newline",       "1\n",           '.'},
        {"NUL after digit",        "1\0"s,          '.'},
        {"NUL alone",              "\0"s,           '.'},
        {"NUL inside",             "1\0.5"s,        '.'},
        {"comma in dot locale",    "1,5",           '.'},
        {"dot in comma locale",    "1.5",           ','},
        {"dot alone, comma locale",".",             ','},
        {"thousands comma",        "1,000.5",       '.'},
        {"thousands dot",          "1.000,5",       ','},
        {"thousands blank",        "1 000",         '.'},
        {"thousands apostrophe",   "1'000",         '.'},
        {"inner blank",            "1 2",           '.'},
        {"blank after sign",       "- 1",           '.'},
        {"two minus signs",        "--1",           '.'},
        {"plus then minus",        "+-1",           '.'},
        {"minus then plus",        "-+1",           '.'},
        {"trailing sign",          "1-",            '.'},
        {"two separators",         "1..5",          '.'},
        {"separator after fraction","1.5.",         '.'},
        {"infinity word",          "inf",           '.'},
        {"infinity upper",         "INF",           '.'},
        {"signed infinity",        "-Infinity",     '.'},
        {"not a number",           "nan",           '.'},
        {"hexadecimal",            "0x10",          '.'},
        {"hex float",              "0x1p3",         '.'},
        {"suffix",                 "1.5f",          '.'},
        {"other exponent letter",  "1d5",           '.'},
        {"underscore",             "1_000",         '.'},
    };
    // clang-format on
    for (const RejectRow& row : rows) {
        // Any exception other than ConversionError leaves the loop, and gtest reports it as
        // unexpected.
        try {
            ParseFloat(row.text, row.separator);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(), "'" + row.text + "' is not a valid floating point value")
                << row.name;
        }
    }
}

// ---------------------------------------------------------------------------
// FormatFixed: fixed cases

struct FormatRow {
    const char* name;
    long double value;
    // The most significant digits to keep, counted from the first nonzero digit.
    int precision;
    // The number of decimals shown after the separator.
    int digits;
    const char* expected;
};

// The separator defaults to '.'; the locale tests pass ','.
void ExpectFormats(const FormatRow* begin, const FormatRow* end, char separator = '.')
{
    for (const FormatRow* row = begin; row != end; ++row)
        EXPECT_EQ(FormatFixed(row->value, row->precision, row->digits, separator), row->expected)
            << row->name;
}

// The decimals kept are the fewer of `digits` and precision minus the integer digits, but `digits`
// decimals are always shown, padded with zeros. For example, 3937.00787 at precision 6 has 4
// integer digits, so 2 decimals are kept: 3937.01, shown as "3937.0100". 0.16635235 may keep 4
// decimals, and the dropped 5 rounds it to 0.1664. A leading "0." does not count toward the
// precision, as the 18-digit row shows.
TEST(FormatFixed, RoundsOnceToPrecisionOrDecimalsWhicheverKeepsFewer)
{
    // clang-format off
    const FormatRow rows[] = {
        {"scaled frequency",      0.16635235L,  6, 4, "0.1664"},
        {"zeros beyond kept",     3937.00787L,  6, 4, "3937.0100"},
        {"decimals win",          1.23456789L,  6, 2, "1.23"},
        {"precision wins",        12345.6789L,  6, 4, "12345.7000"},
        {"all integer digits",    123456.4L,    6, 4, "123456.0000"},
        {"negative",              -3937.00787L, 6, 4, "-3937.0100"},
        {"below one",             0.5L,         6, 4, "0.5000"},
        {"small",                 0.00012L,     6, 4, "0.0001"},
        {"zero",                  0.0L,         6, 4, "0.0000"},
        {"negative zero",         -0.0L,        6, 4, "0.0000"},
        {"millimetres",           123.456L,     5, 1, "123.5"},
        {"millimetres, precision",1234.56L,     5, 1, "1234.6"},
        {"millimetres, 5 digits", 12345.6L,     5, 1, "12346.0"},
        {"inches",                12.3456L,     6, 2, "12.35"},
        {"integer value",         42.0L,        6, 4, "42.0000"},
        {"18 digits",             0.123456789012345678L, 18, 18, "0.123456789012345678"},
        {"18 integer digits",     123456789012345678.0L, 18, 2, "123456789012345678.00"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// A first dropped digit of 5 rounds away from zero in either sign: 2.5 gives 3, -2.5 gives -3, and
// 0.125 to 2 decimals gives 0.13. In the nines rows, the 19th significant digit decides the
// 18-digit expansion. A 6 rounds it up to …4500000…, which then rounds up to 0.1235, while a 3
// leaves …4499999… and 0.1234.
TEST(FormatFixed, FirstDroppedDigitOfFiveRoundsAwayFromZero)
{
    // The decision is taken on the 18-digit expansion: 1.005L is a little below
    // 1.005, but its 18 digits read 1.00500000000000000 and so round up.
    // clang-format off
    const FormatRow rows[] = {
        {"binary half",           0.125L,       6, 2, "0.13"},
        {"negative binary half",  -0.125L,      6, 2, "-0.13"},
        {"half to no decimals",   2.5L,         6, 0, "3"},
        {"negative half",         -2.5L,        6, 0, "-3"},
        {"odd half",              3.5L,         6, 0, "4"},
        {"half of one",           0.5L,         6, 0, "1"},
        {"negative half of one",  -0.5L,        6, 0, "-1"},
        {"just below half",       0.4999L,      6, 0, "0"},
        {"decimal half",          1.005L,       6, 2, "1.01"},
        {"negative decimal half", -1.005L,      6, 2, "-1.01"},
        {"half at precision",     1234565.0L,   6, 0, "1.23457E6"},
        {"half at 4 digits",      12.345L,      4, 4, "12.3500"},
        {"nines round to half",   0.1234499999999999996L,  6, 4, "0.1235"},
        {"negative nines",        -0.1234499999999999996L, 6, 4, "-0.1235"},
        {"19th digit below 5",    0.1234499999999999993L,  6, 4, "0.1234"},
        {"negative 19th below 5", -0.1234499999999999993L, 6, 4, "-0.1234"},
        {"first dropped 4",       0.12344L,     6, 4, "0.1234"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// A carry can add an integer digit: 9.99995 to 4 decimals becomes 10.0000. If the carry pushes the
// integer digits past the precision, exponent form follows. 999999.7 at precision 6 rounds to
// 1000000, which prints as "1E6". 9999.95 at precision 5 becomes 10000 with 5 digits, still within
// the precision, so it stays fixed as "10000.0".
TEST(FormatFixed, RoundingIntoOneMoreIntegerDigit)
{
    // clang-format off
    const FormatRow rows[] = {
        {"to ten",                9.99995L,     6, 4, "10.0000"},
        {"negative to ten",       -9.99995L,    6, 4, "-10.0000"},
        {"to one",                0.99996L,     6, 4, "1.0000"},
        {"to first decimal",      0.00995L,     6, 2, "0.01"},
        {"to one hundredth",      0.005L,       6, 2, "0.01"},
        {"beyond precision",      999999.7L,    6, 4, "1E6"},
        {"millimetre precision",  99999.95L,    5, 1, "1E5"},
        {"stays within",          9999.95L,     5, 1, "10000.0"},
        {"inch precision",        999999.995L,  6, 2, "1E6"},
        {"no decimals",           9.5L,         6, 0, "10"},
        {"two digits to exponent",99.5L,        2, 0, "1E2"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// In exponent form the mantissa keeps `precision` significant digits. Trailing zeros are dropped,
// and a bare separator goes with them. The exponent is written after "E" with no plus sign or
// padding, and `digits` plays no part. 150 at precision 2 gives "1.5E2", but 99 at precision 2 has
// only 2 integer digits and stays fixed.
TEST(FormatFixed, MoreIntegerDigitsThanPrecisionGiveExponentForm)
{
    // clang-format off
    const FormatRow rows[] = {
        {"seven digits",          1234567.0L,   6, 4, "1.23457E6"},
        {"negative",              -1234567.0L,  6, 4, "-1.23457E6"},
        {"trailing zeros dropped",1200000.0L,   6, 4, "1.2E6"},
        {"all zeros dropped",     1000000.0L,   6, 4, "1E6"},
        {"precision two",         150.0L,       2, 4, "1.5E2"},
        {"precision two rounds",  155.0L,       2, 4, "1.6E2"},
        {"exactly precision",     99.0L,        2, 4, "99.0000"},
        {"millimetres",           123456.0L,    5, 1, "1.2346E5"},
        {"inches",                1234567.8L,   6, 2, "1.23457E6"},
        {"huge",                  1e4900L,      6, 4, "1E4900"},
        {"double max",            static_cast<long double>(DBL_MAX), 6, 4, "1.79769E308"},
        {"long double max",       LDBL_MAX,     6, 4, "1.18973E4932"},
        {"long double max p18",   LDBL_MAX,     18, 0, "1.18973149535723177E4932"},
        {"negative huge",         -1e300L,      6, 4, "-1E300"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// When the kept digits are all zero, the minus sign is dropped. -0.00005 rounds away from zero to
// -0.0001, so it keeps its sign.
TEST(FormatFixed, ValuesThatRoundToZeroHaveNoSign)
{
    // clang-format off
    const FormatRow rows[] = {
        {"small negative",        -0.00001L,    6, 4, "0.0000"},
        {"just below half unit",  -0.00004999L, 6, 4, "0.0000"},
        {"half unit rounds away", -0.00005L,    6, 4, "-0.0001"},
        {"no decimals",           -0.3L,        6, 0, "0"},
        {"tiny",                  1e-4950L,     6, 4, "0.0000"},
        {"negative tiny",         -1e-4950L,    6, 4, "0.0000"},
        {"smallest denormal",     0x1p-16445L,  18, 18, "0.000000000000000000"},
        {"double min",            static_cast<long double>(DBL_MIN), 6, 4, "0.0000"},
        {"millimetres",           -0.04L,       5, 1, "0.0"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// Precision is clamped to 2..18 and digits to 0..18. A precision of 1, 0 or -7 gives "1.2E2", the
// same as 2 would. 0.123 at precision 2 keeps 0.12 and shows "0.1200".
TEST(FormatFixed, ClampsPrecisionAndDigits)
{
    // clang-format off
    const FormatRow rows[] = {
        {"precision 1 as 2",      123.0L,       1, 0, "1.2E2"},
        {"precision 0 as 2",      123.0L,       0, 0, "1.2E2"},
        {"negative precision",    123.0L,       -7, 0, "1.2E2"},
        {"precision 19 as 18",    0.1L,         19, 18, "0.100000000000000000"},
        {"precision 100 as 18",   1.0L / 3.0L,  100, 18, "0.333333333333333333"},
        {"negative digits as 0",  2.5L,         6, -3, "3"},
        {"digits 25 as 18",       0.5L,         6, 25, "0.500000000000000000"},
        {"two significant",       0.123L,       2, 4, "0.1200"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// With no decimals there is no separator: 41.6 rounds to "42", not "42.".
TEST(FormatFixed, NoDecimalsMeansNoSeparator)
{
    // clang-format off
    const FormatRow rows[] = {
        {"integer",               42.0L,        6, 0, "42"},
        {"rounded",               41.6L,        6, 0, "42"},
        {"zero",                  0.2L,         6, 0, "0"},
        {"negative",              -41.6L,       6, 0, "-42"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows));
}

// The separator replaces the mark in both forms, and "1E6" has no mark at all.
TEST(FormatFixed, UsesTheGivenSeparator)
{
    // clang-format off
    const FormatRow rows[] = {
        {"fixed",                 3937.00787L,  6, 4, "3937,0100"},
        {"zero",                  0.0L,         6, 4, "0,0000"},
        {"exponent form",         1234567.0L,   6, 4, "1,23457E6"},
        {"exponent without digits",1000000.0L,  6, 4, "1E6"},
        {"no decimals",           7.0L,         6, 0, "7"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows), ',');
}

// A window program runs in the user's locale (QApplication sets it from the
// environment). Under one whose decimal mark is not one byte, the numbers
// must read exactly as they do in the "C" locale. The locale run of the
// suites generates ps_AF.UTF-8 (decimal mark U+066B) and points LOCPATH at it.
TEST(FormatFixed, IgnoresTheProcessLocale)
{
    const char* const name = "ps_AF.UTF-8";
    // The name is copied because a later setlocale call may overwrite the text the pointer refers
    // to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, name))
        GTEST_SKIP() << name << " is not installed; the locale run of the suites generates it";
    // localeconv describes the locale now set, so the mark is copied while the test locale is
    // active.
    const std::string mark = std::localeconv()->decimal_point;
    // clang-format off
    const FormatRow rows[] = {
        {"frequency",             1.296L,       6, 4, "1.2960"},
        {"small",                 0.000123L,    6, 6, "0.000123"},
        {"exponent form",         1234567.0L,   6, 4, "1.23457E6"},
        {"rounds up",             9.99996L,     6, 4, "10.0000"},
    };
    // clang-format on
    ExpectFormats(std::begin(rows), std::end(rows), '.');
    EXPECT_EQ(ParseFloat("1.5"), 1.5L);
    // The saved locale is restored, so later suites in the process run with it.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(mark, "\u066b") << "the locale under test has a two-byte decimal mark";
}

// Precision and digits are ignored here. NaN prints without a sign, while infinity keeps its
// minus. Both are upper case.
TEST(FormatFixed, NotANumberAndInfinities)
{
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 6, 4), "NAN");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::quiet_NaN(), 6, 4), "NAN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::infinity(), 6, 4), "INF");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::infinity(), 6, 4), "-INF");
}

// The input window converts its fields between millimetres and inches in long
// double and shows them with precision 6 and 4 decimals; converting back starts
// from the text shown.
TEST(FormatFixed, UnitConversionsOfInputFields)
{
    // clang-format off
    const struct { const char* millimetres; const char* inches; const char* back; } rows[] = {
        {"2.4",     "0.0945",      "2.4003"},
        {"0.5",     "0.0197",      "0.5004"},
        {"5.0",     "0.1969",      "5.0013"},
        {"12.7",    "0.5000",      "12.7000"},
        {"1234567", "48605.0000",  "1.23457E6"},
        {"0.001",   "0.0000",      "0.0000"},
        {"-3",      "-0.1181",     "-2.9997"},
        {"1e300",   "3.93701E298", "1E300"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // For 2.4 mm: 2.4 / 25.4 = 0.094488…, shown as "0.0945". Reading that back gives 0.0945 ×
        // 25.4 = 2.4003, so the round trip starts from the shown text and does not return the
        // original. 0.001 mm shows as "0.0000" and so comes back as 0.
        const long double inches = ParseFloat(row.millimetres) / 25.4L;
        EXPECT_EQ(FormatFixed(inches, 6, 4), row.inches) << row.millimetres;
        const long double back = ParseFloat(row.inches) * 25.4L;
        EXPECT_EQ(FormatFixed(back, 6, 4), row.back) << row.millimetres;
    }
}

// ---------------------------------------------------------------------------
// FormatFixed against the exact reference in support/ExactDecimal.hpp

TEST(FormatFixedReference, AgreesWithHandPickedCases)
{
    // clang-format off
    const FormatRow rows[] = {
        {"scaled frequency",      0.16635235L,  6, 4, "0.1664"},
        {"zeros beyond kept",     3937.00787L,  6, 4, "3937.0100"},
        {"exponent form",         1234567.0L,   6, 4, "1.23457E6"},
        {"carry to exponent",     999999.7L,    6, 4, "1E6"},
        {"carry to ten",          9.99995L,     6, 4, "10.0000"},
        {"millimetres carry",     99999.95L,    5, 1, "1E5"},
        {"negative to zero",      -0.00001L,    6, 4, "0.0000"},
        {"no decimals",           2.5L,         6, 0, "3"},
        {"to first decimal",      0.00995L,     6, 2, "0.01"},
        {"one unit below",        0.00005L,     6, 4, "0.0001"},
        {"integer",               42.0L,        6, 4, "42.0000"},
        {"huge",                  1e4900L,      6, 4, "1E4900"},
    };
    // clang-format on
    for (const FormatRow& row : rows)
        EXPECT_EQ(ReferenceFormat(ExactDecimal(row.value), std::signbit(row.value), row.precision,
                                  row.digits),
                  row.expected)
            << row.name;
}

TEST(FormatFixedReference, ExpandsSmallestDenormalExactly)
{
    // ExactDecimal gives a digit string n and a power-of-ten scale. 2^-16445 equals 5^16445 ×
    // 10^-16445, so the scale is -16445 and n holds 5^16445 in full.
    const ScaledDecimal d = ExactDecimal(0x1p-16445L);
    EXPECT_EQ(d.scale, -16445);
    EXPECT_EQ(d.n.substr(0, 19), "3645199531882474602");
    EXPECT_EQ(d.n.back(), '5');  // 5^16445 is odd in its last digit
}

std::vector<long double> ReferenceValues()
{
    // The fixed seed gives the same values on every run.
    std::mt19937_64 random(20240611);
    std::vector<long double> values;
    const auto sign = [&](long double v) { return random() % 2 ? -v : v; };
    // Setting the top bit makes m a full 64-bit significand, 2^63 ≤ m < 2^64.
    const auto mantissa = [&] { return static_cast<long double>(random() | (1ULL << 63)); };
    // Every binary exponent of the format, denormals included.
    for (int i = 0; i < 1500; ++i) {
        // m x 2^e with 2^63 <= m < 2^64: from below the smallest denormal to the top.
        const int exponent = static_cast<int>(random() % (16320 + 16509 + 1)) - 16509;
        // The exponent runs over -16509..16320. At the bottom some products round to denormals or
        // to zero. At the top, m × 2^16320 is at most 2^16384 − 2^16320, which is LDBL_MAX, so
        // every value stays finite.
        values.push_back(sign(std::ldexp(mantissa(), exponent)));
    }
    // The magnitudes the program shows, where fixed and exponent forms meet.
    for (int i = 0; i < 2000; ++i) {
        // An exponent of -140..9 gives values from about 2^-77 to just under 2^73, roughly 1e-23
        // to 1e22.
        const int exponent = static_cast<int>(random() % 150) - 140;
        values.push_back(sign(std::ldexp(mantissa(), exponent)));
    }
    // Short decimals, many of them a tie at some kept digit, and runs of nines.
    for (int i = 0; i < 1500; ++i) {
        // The scale is a power of ten from 10^-15 to 10^14.
        const long double scale = std::pow(10.0L, static_cast<int>(random() % 30) - 15);
        // Multiples of 5 below 10^7 end in 5 or 0, so rounding off the last digit is often an
        // exact tie.
        const long double shortDecimal = static_cast<long double>(random() % 2000000) * 5.0L;
        values.push_back(sign(shortDecimal * scale));
        const int nines = static_cast<int>(random() % 20) + 1;
        // 1 − 10^-k with 1..20 nines, so rounding can carry through every nine.
        values.push_back(sign((1.0L - std::pow(10.0L, -nines)) * scale));
    }
    // Either side of both ends of the range whose digits are worked out in
    // integers (2^-61 and 2^128), and the ends themselves.
    for (int i = 0; i < 1000; ++i) {
        // Even passes use exponents of -132..-117 and odd passes 56..71. With m between 2^63 and
        // 2^64, the values lie in about 2^-69..2^-53 and 2^119..2^135, around 2^-61 and 2^128.
        const int exponent = static_cast<int>(random() % 16) + (i % 2 == 0 ? -132 : 56);
        values.push_back(sign(std::ldexp(mantissa(), exponent)));
    }
    for (const int end : {-61, 128}) {
        values.push_back(std::ldexp(1.0L, end));
        // The long double just below each end.
        values.push_back(std::nextafter(std::ldexp(1.0L, end), 0.0L));
    }
    return values;
}

// Each value is expanded exactly once and then formatted at every precision and digits pair, each
// result compared with the reference. Only the first 20 mismatches are reported, so a general
// break does not flood the log. The final check still fails on any mismatch.
TEST(FormatFixedReference, FormatFixedMatchesTheExactReference)
{
    // The program's precisions and decimals first, then a spread of others.
    // clang-format off
    const struct { int precision; int digits; } formats[] = {
        {6, 4}, {5, 1}, {6, 2},
        {2, 0}, {2, 18}, {3, 1}, {7, 7}, {10, 3}, {15, 2}, {17, 17}, {18, 0}, {18, 18},
    };
    // clang-format on
    int failures = 0;
    for (const long double value : ReferenceValues()) {
        const ScaledDecimal exact = ExactDecimal(value);
        for (const auto& format : formats) {
            const std::string expected =
                ReferenceFormat(exact, std::signbit(value), format.precision, format.digits);
            const std::string actual = FormatFixed(value, format.precision, format.digits);
            if (actual != expected && ++failures <= 20) {
                // Only 25 digits and the length of the expansion are printed, since an extreme
                // exponent gives thousands of digits.
                ADD_FAILURE() << "value " << exact.n.substr(0, 25) << "e" << exact.scale << " ("
                              << exact.n.size() << " digits) precision " << format.precision
                              << " digits " << format.digits << ": " << actual << ", expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------------------
// StoreDouble and Divide

template <class Operation>
void ExpectMathError(Operation operation, MathError::Kind kind, std::string_view message,
                     const char* name)
{
    // Fails unless the operation throws MathError with the given kind and exact message. Any other
    // exception leaves the function and is reported by gtest.
    try {
        operation();
        ADD_FAILURE() << name << ": no error";
    } catch (const MathError& error) {
        EXPECT_EQ(error.kind(), kind) << name;
        EXPECT_EQ(error.message(), message) << name;
    }
}

// Values round to the nearest double. Anything that rounds to DBL_MAX or below in magnitude is
// kept, and values below the denormals become a zero of the same sign.
TEST(StoreDouble, KeepsEveryValueInTheDoubleRange)
{
    // DBL_MAX's last unit is 2^971, so the midpoint to 2^1024 is DBL_MAX + 2^970. Adding 2^969
    // stays below that midpoint and rounds back down.
    const long double justAboveMax =
        static_cast<long double>(DBL_MAX) + 0x1p969L;  // below the midpoint to 2^1024
    // clang-format off
    const struct { const char* name; long double value; double expected; } rows[] = {
        {"rounds to nearest",     1.296L,                  1.296},
        {"double max",            static_cast<long double>(DBL_MAX), DBL_MAX},
        {"rounds down to max",    justAboveMax,            DBL_MAX},
        {"negative rounds to max",-justAboveMax,           -DBL_MAX},
        {"denormal",              1e-320L,                 1e-320},
        {"underflows to zero",    1e-4000L,                0.0},
        {"zero",                  0.0L,                    0.0},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(StoreDouble(row.value), row.expected) << row.name;
    // A zero result keeps the sign of its input, including after underflow.
    EXPECT_TRUE(std::signbit(StoreDouble(-0.0L)));
    EXPECT_TRUE(std::signbit(StoreDouble(-1e-4000L)));
}

// Any value outside the double range is reported as overflow, infinities included. NaN is reported
// as an invalid operation.
TEST(StoreDouble, ReportsOverflowAndInvalidOperation)
{
    // At the exact midpoint, ties-to-even rounds away from DBL_MAX, whose significand is odd, up
    // to 2^1024, which is out of range.
    const long double midpointAboveMax = static_cast<long double>(DBL_MAX) + 0x1p970L;
    // clang-format off
    const struct { const char* name; long double value; MathError::Kind kind; std::string_view message; } rows[] = {
        {"typed 1e309",           1e309L,            MathError::Kind::Overflow,         kOverflowMessage},
        {"negative",              -1e309L,           MathError::Kind::Overflow,         kOverflowMessage},
        {"midpoint rounds up",    midpointAboveMax,  MathError::Kind::Overflow,         kOverflowMessage},
        {"long double max",       LDBL_MAX,          MathError::Kind::Overflow,         kOverflowMessage},
        {"parsed infinity",       ParseFloat("1e5000"), MathError::Kind::Overflow,      kOverflowMessage},
        {"negative infinity",     -std::numeric_limits<long double>::infinity(), MathError::Kind::Overflow, kOverflowMessage},
        {"not a number",          std::numeric_limits<long double>::quiet_NaN(), MathError::Kind::InvalidOperation, kInvalidOperationMessage},
    };
    // clang-format on
    for (const auto& row : rows)
        ExpectMathError([&] { StoreDouble(row.value); }, row.kind, row.message, row.name);
}

TEST(Divide, DividesAndReportsAZeroDivisor)
{
    // The quotient must equal plain long double division exactly.
    EXPECT_EQ(Divide(1.296L, 10.368L), 1.296L / 10.368L);
    EXPECT_EQ(Divide(0.0L, 5.0L), 0.0L);
    EXPECT_EQ(Divide(-3.0L, 2.0L), -1.5L);
    // clang-format off
    const struct { const char* name; long double a; long double b; MathError::Kind kind; std::string_view message; } rows[] = {
        {"by zero",               1.296L, 0.0L,  MathError::Kind::DivisionByZero,   kDivisionByZeroMessage},
        {"by negative zero",      1.296L, -0.0L, MathError::Kind::DivisionByZero,   kDivisionByZeroMessage},
        {"negative by zero",      -2.0L,  0.0L,  MathError::Kind::DivisionByZero,   kDivisionByZeroMessage},
        {"zero by zero",          0.0L,   0.0L,  MathError::Kind::InvalidOperation, kInvalidOperationMessage},
        {"negative zero by zero", -0.0L,  0.0L,  MathError::Kind::InvalidOperation, kInvalidOperationMessage},
    };
    // clang-format on
    for (const auto& row : rows)
        ExpectMathError([&] { Divide(row.a, row.b); }, row.kind, row.message, row.name);
}

}  // namespace
}  // namespace halvane
