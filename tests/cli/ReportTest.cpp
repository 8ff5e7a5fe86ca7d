#include "cli/Report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace halvane::cli {
namespace {

TEST(StartText, IsTheInputWindowsTextInEitherUnit)
{
    // clang-format off
    struct Row { Field field; const char* millimetres; const char* inches; };
    const Row rows[] = {
        {Field::Frequency,        "1.296", "1.296"},
        {Field::RodDiameter,      "2.4",   "0.0945"},
        {Field::ElementWidth,     "5.0",   "0.1969"},
        {Field::ElementThickness, "0.5",   "0.0197"},
        {Field::BoomDiameter,     "12.7",  "0.5000"},
        {Field::BoomWidth,        "12.7",  "0.5000"},
    };
    // clang-format on
    for (const Row& row : rows) {
        EXPECT_EQ(StartText(row.field, false), row.millimetres);
        EXPECT_EQ(StartText(row.field, true), row.inches);
    }
}

TEST(CsvField, IsQuotedOnlyWhenItHoldsACommaAQuoteOrALineBreak)
{
    // clang-format off
    struct Row { const char* field; const char* written; };
    const Row rows[] = {
        {"",                "" },
        {"RP Width",        "RP Width"},
        {"1.2960",          "1.2960"},
        {"% (corrected)",   "% (corrected)"},
        {"1,2960",          "\"1,2960\""},
        {"say \"hi\"",      "\"say \"\"hi\"\"\""},
        {"\"",              "\"\"\"\""},
        {"two\nlines",      "\"two\nlines\""},
        {"carriage\rreturn","\"carriage\rreturn\""},
        {" blanks ",        " blanks "},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(CsvField(row.field), row.written) << row.field;
}

TEST(OneLine, EscapesControlCharactersAndKeepsTheRest)
{
    // clang-format off
    struct Row { std::string message; const char* line; };
    const Row rows[] = {
        {"'abc' is not a valid floating point value.", "'abc' is not a valid floating point value."},
        {"a\nb",                                        "a\\nb"},
        {"a\r\nb",                                      "a\\r\\nb"},
        {"tab\there",                                   "tab\\there"},
        {"\x1b[31mred",                                 "\\x1B[31mred"},
        {std::string("nul\0byte", 8),                   "nul\\x00byte"},
        {"delete\x7f",                                  "delete\\x7F"},
        {"caf\xc3\xa9 back\\slash",                     "caf\xc3\xa9 back\\slash"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(OneLine(row.message), row.line) << row.line;
}

TEST(CsvReport, QuotesEachFieldOfARow)
{
    const std::vector<ResultRow> rows{{"Scaling", "Frequency", "FrequencyValue", "1,2960", "GHz"}};
    EXPECT_EQ(CsvReport(rows), "section,caption,value,unit\nScaling,Frequency,\"1,2960\",GHz\n");
}

}  // namespace
}  // namespace halvane::cli
