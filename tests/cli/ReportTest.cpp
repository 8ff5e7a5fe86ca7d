/*
 * Checks the command-line report helpers by comparing whole output strings. The helpers are the
 * starting text of each input field in either unit, the quoting of CSV fields, the escaping of a
 * message onto one line, and the CSV report's layout. The JSON report is checked byte for byte
 * against what nlohmann::ordered_json writes for the same document. Every case is a table row fed
 * to one helper, so a changed separator, quote, escape or key order shows up as a mismatch in the
 * row that hits it.
 */
#include "cli/Report.hpp"
#include "core/DesignRegistry.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include <string>

namespace halvane::cli {
namespace {

// The inch texts are the millimetre texts divided by 25.4 and shown with four decimals. For
// example, 2.4 / 25.4 = 0.09448… gives "0.0945", and 12.7 / 25.4 gives exactly "0.5000". The
// frequency is not a length, so it reads the same in both units.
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
        // The second argument picks the unit: false is millimetres, true is inches.
        EXPECT_EQ(StartText(row.field, false), row.millimetres);
        EXPECT_EQ(StartText(row.field, true), row.inches);
    }
}

// Only a comma, a double quote, a line feed or a carriage return makes a field quoted. Inside the
// quotes each double quote is doubled, so `say "hi"` becomes `"say ""hi"""`. Blanks, percent signs
// and parentheses are left bare, and an empty field stays empty rather than becoming a pair of
// quotes.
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

// Line feed, carriage return and tab become backslash-letter pairs. Other bytes below 0x20, and
// 0x7F, become \x with two upper-case hex digits. A backslash itself is not doubled, and bytes
// above 0x7F pass through unchanged, so multi-byte UTF-8 text survives.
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
    // A ResultRow holds five texts: section, caption, object name, shown text and unit.
    const std::vector<ResultRow> rows{{"Scaling", "Frequency", "FrequencyValue", "1,2960", "GHz"}};
    // The header comes first and each line ends in a newline. The object name is not written, and
    // only the field holding a comma is quoted.
    EXPECT_EQ(CsvReport(rows), "section,caption,value,unit\nScaling,Frequency,\"1,2960\",GHz\n");
}

// The report is written directly; a JSON library, given the same document,
// must write the same bytes: escapes, numbers and order.
TEST(JsonReport, IsWhatAJsonLibraryWritesForTheSameDocument)
{
    // The values cover several awkward cases for writing numbers. 1/3 needs 17 significant digits,
    // 1e-7 and 1e22 need exponent form, and -0.0 keeps its sign. The next one is an integer beyond
    // 2^53, followed by NaN, infinity, the smallest denormal, and the double just above 1.
    TScalingData data{};
    data.ElementWidth = 5.0;
    data.ElementThickness = 0.1;
    data.RodDiameter = 1.0 / 3.0;
    data.BoomDiameter = 1e-7;
    data.BoomWidth = 1e22;
    data.RefBoomDiameter = -0.0;
    data.BoomCF = 123456789012345678.0;
    // nlohmann writes NaN and infinity as null, so the report has to write null for them as well.
    data.ThicknessCF = std::numeric_limits<double>::quiet_NaN();
    data.WidthCF = std::numeric_limits<double>::infinity();
    data.TotalCF = 0.0001;
    data.Frequency = 1.296;
    data.FrequencySF = 4.9406564584124654e-324;
    data.CorrectedSF = std::nextafter(1.0, 2.0);
    // The texts carry quotes, backslashes and every kind of control byte, including NUL, 0x1F and
    // DEL. They also hold multi-byte UTF-8 and runs of blanks. The library escapes bytes below
    // 0x20 but leaves DEL and non-ASCII bytes raw, and the report must match it byte for byte.
    const std::vector<ResultRow> rows{
        {"S", "A", "Quote\"Back\\slash", "tab\tnew\nline\r\b\f", "mm"},
        {"S", "B", "Control", std::string("nul\0\x01\x1f\x7f", 6), ""},
        {"S", "C", "Unicode", "caf\xc3\xa9 \xc3\x97 \xe2\x80\x89", ""},
        {"S", "D", "Spaces", " two  blanks ", ""},
        {"S", "E", "Plain", "12.3456", "mm"},
    };
    // Builds the expected text. ordered_json keeps insertion order, so the keys appear as design,
    // units, scaling (in the listed field order), labels. dump(2) indents by two spaces, and a
    // trailing newline is added.
    const auto written = [&](bool inches, const std::vector<ResultRow>& shown) {
        nlohmann::ordered_json json;
        json["design"] = DesignInfo(Design::NewNarrow).id;
        json["units"] = inches ? "inches" : "mm";
        json["scaling"] = {
            {"ElementWidth", data.ElementWidth},
            {"ElementThickness", data.ElementThickness},
            {"RodDiameter", data.RodDiameter},
            {"BoomDiameter", data.BoomDiameter},
            {"BoomWidth", data.BoomWidth},
            {"RefBoomDiameter", data.RefBoomDiameter},
            {"BoomCF", data.BoomCF},
            {"ThicknessCF", data.ThicknessCF},
            {"WidthCF", data.WidthCF},
            {"TotalCF", data.TotalCF},
            {"Frequency", data.Frequency},
            {"FrequencySF", data.FrequencySF},
            {"CorrectedSF", data.CorrectedSF},
        };
        // The explicit empty object makes a report with no rows dump as {} rather than null.
        nlohmann::ordered_json& labels = json["labels"] = nlohmann::ordered_json::object();
        for (const ResultRow& row : shown)
            labels[row.objectName] = row.text;
        return json.dump(2) + '\n';
    };
    // Both units are checked, each with the rows and with an empty row list.
    for (const bool inches : {false, true}) {
        const ModeFlags flags{.IsStrip = false, .IsSquareBoom = false, .IsInches = inches};
        EXPECT_EQ(JsonReport(Design::NewNarrow, data, flags, rows), written(inches, rows));
        EXPECT_EQ(JsonReport(Design::NewNarrow, data, flags, {}), written(inches, {}));
    }
}

}  // namespace
}  // namespace halvane::cli
