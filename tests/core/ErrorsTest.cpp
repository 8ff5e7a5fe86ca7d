/*
 * Checks the error texts. ErrorBoxText adds a closing period only after some last characters.
 * ConversionError and MathError carry exact messages through both message() and what(). A
 * conversion message built from text holding NUL bytes keeps every byte. Whole strings are
 * compared, so any changed word or punctuation mark fails its row.
 */
#include "core/Errors.hpp"

#include <gtest/gtest.h>

#include <string>

namespace halvane {
namespace {

using namespace std::string_literals;

// The last byte is compared as unsigned against '.' (0x2E). A period is added only when that byte
// is greater, so '/' 0x2F, ':' and '?' get one, while '!' 0x21, ',' 0x2C, '-' 0x2D, ')' and NUL do
// not. A UTF-8 letter's last byte is above 0x7F, so it gets a period too. A text that already ends
// in '.' is equal, not greater, and is left as it is.
TEST(ErrorBoxText, AppendsAPeriodOnlyAfterACharacterThatSortsAfterIt)
{
    // clang-format off
    const struct { const char* name; std::string message; std::string expected; } rows[] = {
        {"empty stays empty",     "",                 ""},
        {"letter",                "Overflow",         "Overflow."},
        {"digit",                 "Error 42",         "Error 42."},
        {"slash sorts after",     "a/",               "a/."},
        {"question mark",         "Why?",             "Why?."},
        {"colon",                 "Value:",           "Value:."},
        {"period",                "Done.",            "Done."},
        {"exclamation mark",      "Stop!",            "Stop!"},
        {"apostrophe",            "'abc'",            "'abc'"},
        {"blank",                 "trailing ",        "trailing "},
        {"comma",                 "a,",               "a,"},
        {"minus",                 "a-",               "a-"},
        {"closing parenthesis",   "(a)",              "(a)"},
        {"NUL",                   "a\0"s,             "a\0"s},
        {"non-ASCII letter",      "Gr\xc3\xbc\xc3\x9f", "Gr\xc3\xbc\xc3\x9f."},
        {"single letter",         "x",                "x."},
        {"single period",         ".",                "."},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(ErrorBoxText(row.message), row.expected) << row.name;
}

// The conversion message quotes the rejected text in single quotes, even when it is empty. Every
// message here ends in a letter, so each box text adds a period.
TEST(Errors, CarryTheExactTexts)
{
    // clang-format off
    const struct { const char* name; Error error; const char* message; const char* box; } rows[] = {
        {"conversion",        ConversionError("1,5"), "'1,5' is not a valid floating point value",
                                                       "'1,5' is not a valid floating point value."},
        {"conversion, empty", ConversionError(""),    "'' is not a valid floating point value",
                                                       "'' is not a valid floating point value."},
        {"division by zero",  MathError(MathError::Kind::DivisionByZero),   "Floating point division by zero",
                                                                             "Floating point division by zero."},
        {"overflow",          MathError(MathError::Kind::Overflow),         "Floating point overflow",
                                                                             "Floating point overflow."},
        {"invalid operation", MathError(MathError::Kind::InvalidOperation), "Invalid floating point operation",
                                                                             "Invalid floating point operation."},
    };
    // clang-format on
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.message(), row.message) << row.name;
        // what() must give the same text as message().
        EXPECT_STREQ(row.error.what(), row.message) << row.name;
        EXPECT_EQ(ErrorBoxText(row.error.message()), row.box) << row.name;
    }
}

TEST(Errors, ConversionMessageKeepsTextWithNulBytesWhole)
{
    // "\000" is an octal NUL, so the text is three bytes: 1, NUL, 2. The s suffix keeps all three
    // in the std::string.
    const ConversionError error("1\0002"s);
    EXPECT_EQ(error.message(), "'1\0002' is not a valid floating point value"s);
    // The copy is made into the base type Error, whose message() must still give the whole text.
    const Error copy = error;  // the message survives a copy
    EXPECT_EQ(copy.message(), error.message());
}

}  // namespace
}  // namespace halvane
