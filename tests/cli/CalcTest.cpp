// halvane-calc as a user meets it: the built program run with tables of
// arguments, its output read back, every failure and its exit status.
#include "cli/RunCalc.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

using testing::CalcRun;
using testing::ReadWholeFile;
using testing::RunCalc;

using Json = nlohmann::ordered_json;

// Splits on newline. `getline` yields no empty last element for a trailing newline, so "a\nb\n"
// gives two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits on any run of whitespace, so column widths in the text output do not matter to
// comparisons.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Runs with --format json and fails the test unless the run succeeded.
Json RunJson(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--format", "json"});
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Parsing into `ordered_json` keeps the program's key order, which CalcScaling, CalcJson and
    // CalcCsv rely on.
    return Json::parse(run.out);
}

// Joins with single spaces. Google Test uses it to print a case's arguments.
std::string Joined(const std::vector<std::string>& args)
{
    std::string out;
    for (const std::string& arg : args)
        out += (out.empty() ? "" : " ") + arg;
    return out;
}

// `labels` must each be present with exactly that text, and `absent` must not appear. Labels named
// in neither list go unchecked.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    const char* design;
    const char* units;
    std::vector<std::pair<std::string, std::string>> labels;
    // Names the program must leave out for the chosen types, as a strip element hides
    // ElementDiameterValue.
    std::vector<std::string> absent;
};

void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << Joined(c.args);
}

class CalcOptions : public ::testing::TestWithParam<OptionsCase> {};

// Each case checks the design, the units, and a chosen sample of label texts from one JSON run.
TEST_P(CalcOptions, MirrorTheInputWindow)
{
    const OptionsCase& c = GetParam();
    const Json json = RunJson(c.args);
    EXPECT_EQ(json["design"], c.design);
    EXPECT_EQ(json["units"], c.units);
    const Json& labels = json["labels"];
    for (const auto& [name, text] : c.labels) {
        ASSERT_TRUE(labels.contains(name)) << name;
        EXPECT_EQ(labels[name], text) << name;
    }
    for (const std::string& name : c.absent)
        EXPECT_FALSE(labels.contains(name)) << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalcOptions, ::testing::Values(
    OptionsCase{"NoOptionsIsTheStartState", {}, "old-wide-band", "mm",
        {{"FrequencyValue", "1.2960"}, {"ThickCFPercentValue", "0.8384"},
         {"WidthCFValue", "0.4600"}, {"TotalCFValue", "1.2984"},
         {"CorrectedFreqSFValue", "1.0130"}, {"BoomDiameterValue", "12.7"},
         {"ElementDiameterValue", "2.4"}, {"D90SpacingValue", "7928.1"}},
        {"ElementWidthValue", "ElementThicknessValue", "BoomWidthValue"}},
    OptionsCase{"StripOnASquareBoomAt10GHz",
        {"--frequency", "10.368", "--element", "strip", "--boom", "square"},
        "old-wide-band", "mm",
        {{"FrequencyValue", "10.3680"}, {"BoomCFValue", "0.3940"},
         {"BoomCFPercentValue", "39.3979"}, {"ThicknessCFValue", "0.0219"},
         {"ThickCFPercentValue", "2.1940"}, {"WidthCFValue", "-8.5100"},
         {"TotalCFValue", "33.0819"}, {"FrequencySFValue", "0.1250"},
         {"CorrectedFreqSFValue", "0.1664"}, {"BoomWidthValue", "12.7"},
         {"ElementWidthValue", "5.0"}, {"ElementThicknessValue", "0.5"}},
        {"ElementDiameterValue", "BoomDiameterValue"}},
    OptionsCase{"InchesAt2320MHz",
        {"--frequency", "2.32", "--rod-diameter", "0.1", "--boom-diameter", "0.5",
         "--units", "inches"},
        "old-wide-band", "inches",
        {{"FrequencyValue", "2.3200"}, {"BoomCFValue", "0.0097"},
         {"BoomCFPercentValue", "0.9683"}, {"ThickCFPercentValue", "2.0128"},
         {"WidthCFValue", "0.1900"}, {"TotalCFValue", "3.1712"},
         {"FrequencySFValue", "0.5586"}, {"CorrectedFreqSFValue", "0.5763"},
         {"BoomDiameterValue", "0.50"}, {"ElementDiameterValue", "0.10"}},
        {"ElementWidthValue", "BoomWidthValue"}},
    OptionsCase{"NarrowBand", {"--aerial", "narrow-band"}, "old-narrow-band", "mm",
        {{"RLSpacingValue", "78.7"}, {"DESpacingValue", "102.9"}, {"RLLengthValue", "251.4"}},
        {"DE1LengthValue"}},
    OptionsCase{"TwelveOrLess", {"--twelve-or-less"}, "new-wide-band", "mm",
        {{"DE1LengthValue", "250.0"}, {"D12SpacingValue", "997.7"}},
        {"D13SpacingValue", "RLSpacingValue"}},
    OptionsCase{"NarrowBandTwelveOrLess", {"--aerial", "narrow-band", "--twelve-or-less"},
        "new-narrow-band", "mm",
        {{"DELengthValue", "234.5"}, {"D12SpacingValue", "963.9"}},
        {"D13SpacingValue", "DE1LengthValue"}},
    OptionsCase{"StripAndSquareBoomSizes",
        {"--element", "strip", "--element-width", "10", "--element-thickness", "1",
         "--boom", "square", "--boom-width", "20"},
        "old-wide-band", "mm",
        {{"ElementWidthValue", "10.0"}, {"ElementThicknessValue", "1.0"},
         {"BoomWidthValue", "20.0"}},
        {}},
    OptionsCase{"SizesOfTheOtherTypesAreNotRead",
        {"--element", "strip", "--rod-diameter", "x", "--boom-width", "y"},
        "old-wide-band", "mm",
        {{"ElementWidthValue", "5.0"}, {"BoomDiameterValue", "12.7"}},
        {}},
    OptionsCase{"InchesWithoutSizes", {"--units", "inches", "--element", "strip"},
        "old-wide-band", "inches",
        {{"ElementWidthValue", "0.20"}, {"ElementThicknessValue", "0.02"},
         {"BoomDiameterValue", "0.50"}, {"RPWidthValue", "5.50"}},
        {}},
    OptionsCase{"NegativeNumberAsTheNextArgument", {"--frequency", "-1.296"},
        "old-wide-band", "mm", {{"FrequencySFValue", "-1.0000"}}, {}},
    OptionsCase{"ValueAfterAnEqualsSign", {"--frequency=2.32"},
        "old-wide-band", "mm", {{"FrequencyValue", "2.3200"}}, {}},
    OptionsCase{"BlanksAroundANumber", {"--frequency", "  2.32 "},
        "old-wide-band", "mm", {{"FrequencyValue", "2.3200"}}, {}},
    OptionsCase{"ExponentAndMissingDigits", {"--frequency", "12.96e-1", "--rod-diameter", ".5"},
        "old-wide-band", "mm", {{"FrequencyValue", "1.2960"}, {"ElementDiameterValue", "0.5"}},
        {}},
    OptionsCase{"PositionsOf100000MmAndMoreInExponentForm", {"--frequency", "0.1"},
        "old-wide-band", "mm", {{"D88SpacingValue", "1.004E5"}, {"D90SpacingValue", "1.0275E5"}}, {}}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });
// clang-format on

struct ScalingCase {
    // `args` is one program run, and `numbers` with `flags` are the same inputs for an in-process
    // `Calculate` to compare against.
    const char* name;
    std::vector<std::string> args;
    FieldNumbers numbers;
    ModeFlags flags;
};

void PrintTo(const ScalingCase& c, std::ostream* os)
{
    *os << Joined(c.args);
}

class CalcScaling : public ::testing::TestWithParam<ScalingCase> {};

// The program's scaling record must read back to exactly the doubles `Calculate` gives, so it has
// to write each double with enough digits to round-trip.
TEST_P(CalcScaling, RecordReadsBackToTheSameDoubles)
{
    const ScalingCase& c = GetParam();
    const TScalingData want = Calculate(c.numbers, c.flags);
    const Json scaling = RunJson(c.args)["scaling"];
    // clang-format off
    const std::pair<const char*, double> fields[] = {
        {"ElementWidth",    want.ElementWidth},    {"ElementThickness", want.ElementThickness},
        {"RodDiameter",     want.RodDiameter},     {"BoomDiameter",     want.BoomDiameter},
        {"BoomWidth",       want.BoomWidth},       {"RefBoomDiameter",  want.RefBoomDiameter},
        {"BoomCF",          want.BoomCF},          {"ThicknessCF",      want.ThicknessCF},
        {"WidthCF",         want.WidthCF},         {"TotalCF",          want.TotalCF},
        {"Frequency",       want.Frequency},       {"FrequencySF",      want.FrequencySF},
        {"CorrectedSF",     want.CorrectedSF},
    };
    // clang-format on
    ASSERT_EQ(scaling.size(), std::size(fields));
    // Keys are walked in the program's order, and `i` pairs each one with the table entry at the
    // same position, so order counts as well as names.
    std::size_t i = 0;
    for (const auto& [name, value] : scaling.items()) {
        EXPECT_EQ(name, fields[i].first) << "field " << i;
        // A number is required, not a string that merely looks like one.
        ASSERT_TRUE(value.is_number()) << name;
        // Exact equality on purpose: any loss of digits in the written text fails here.
        EXPECT_EQ(value.get<double>(), fields[i].second) << name;
        ++i;
    }
}

// The window's start texts as it shows them after switching to inches.
long double Inch(const char* text)
{
    // The program's own `ParseFloat` reads the four-decimal text, so the expected value is what
    // that text means. For example 2.4 mm becomes `Inch("0.0945")`, not the unrounded 2.4 / 25.4 =
    // 0.094488…
    return ParseFloat(text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalcScaling, ::testing::Values(
    ScalingCase{"StartState", {}, FieldNumbers{}, ModeFlags{}},
    ScalingCase{"StripSquareBoom",
        {"--frequency", "10.368", "--element", "strip", "--boom", "square"},
        FieldNumbers{.Frequency = 10.368L}, ModeFlags{.IsStrip = true, .IsSquareBoom = true}},
    ScalingCase{"InchesFromTheConvertedStartTexts", {"--units", "inches"},
        FieldNumbers{.RodDiameter = Inch("0.0945"), .BoomDiameter = Inch("0.5000")},
        ModeFlags{.IsInches = true}},
    ScalingCase{"InchesStripSquareBoomFromTheConvertedStartTexts",
        {"--units", "inches", "--element", "strip", "--boom", "square"},
        FieldNumbers{.ElementWidth = Inch("0.1969"), .ElementThickness = Inch("0.0197"),
                     .BoomWidth = Inch("0.5000")},
        ModeFlags{.IsStrip = true, .IsSquareBoom = true, .IsInches = true}},
    ScalingCase{"AwkwardDigits", {"--frequency", "2.3041", "--rod-diameter", "1.99"},
        FieldNumbers{.Frequency = 2.3041L, .RodDiameter = 1.99L}, ModeFlags{}}),
    [](const ::testing::TestParamInfo<ScalingCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CalcJson, HoldsDesignUnitsScalingAndLabelsOnly)
{
    // With no options this is the start state. Its top-level keys must be exactly these four, in
    // this order.
    const Json json = RunJson({});
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"design", "units", "scaling", "labels"}));
    // Labels hold formatted texts, never raw numbers.
    for (const auto& [name, text] : json["labels"].items())
        EXPECT_TRUE(text.is_string()) << name;
}

TEST(CalcCsv, HasAHeaderAndOneLineOfSectionCaptionValueAndUnitPerShownValue)
{
    // This is the same start-state run as the JSON below, so CSV rows and JSON labels can be
    // paired.
    const CalcRun run = RunCalc({"--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    const Json labels = RunJson({})["labels"];
    // One header line plus exactly one line per JSON label.
    ASSERT_EQ(lines.size(), labels.size() + 1);
    EXPECT_EQ(lines[0], "section,caption,value,unit");
    // clang-format off
    const std::pair<std::size_t, const char*> expected[] = {
        {1,  "Scaling,Frequency,1.2960,GHz"},
        {2,  "Scaling,Boom CF,0.0000,"},
        {3,  "Scaling,Boom CF percent,0.0000,%"},
        {4,  "Scaling,Thickness CF,0.0084,"},
        {5,  "Scaling,Thickness CF percent,0.8384,%"},
        {6,  "Scaling,Width CF,0.4600,%"},
        {7,  "Scaling,Width CF percent,0.4600,%"},
        {8,  "Scaling,The total CF therefore is,1.2984,%"},
        {9,  "Scaling,Frequency Scaling Factor,1.0000,"},
        {10, "Scaling,Frequency Scaling Factor (corrected),1.0130,"},
        {11, "Boom and Element,Boom Diameter,12.7,mm"},
        {12, "Boom and Element,Element Diameter,2.4,mm"},
        {13, "RP,RP Width,139.7,mm"},
        {21, "Element Lengths,D01 to D12,212.5,mm"},
        {30, "Cumulative Spacings,Driven Element,112.0,mm"},
        {31, "Cumulative Spacings,D01,130.6,mm"},
        {120, "Cumulative Spacings,D90,7928.1,mm"},
    };
    // clang-format on
    for (const auto& [index, line] : expected)
        EXPECT_EQ(lines[index], line) << "line " << index;
    // The values are the labels' texts, in the same order.
    std::size_t i = 1;
    // Line `i` must carry label number `i`'s text, which checks both the values and their order.
    for (const auto& [name, text] : labels.items()) {
        // The line is split on commas. Field 2 is the value as long as neither section nor caption
        // holds a comma, as none of the sampled lines does.
        const std::vector<std::string> line = [&] {
            std::vector<std::string> fields;
            std::istringstream in(lines[i]);
            for (std::string field; std::getline(in, field, ',');)
                fields.push_back(field);
            return fields;
        }();
        // At least three fields, not four: `getline` drops the empty field after a trailing comma,
        // as in "Scaling,Boom CF,0.0000," where the unit is empty.
        ASSERT_GE(line.size(), 3u) << lines[i];
        EXPECT_EQ(line[2], text.get<std::string>()) << name;
        ++i;
    }
}

TEST(CalcText, ShowsTheWindowWithThePositionsInItsGrid)
{
    // clang-format off
    struct Row {
        std::vector<std::string> args;
        const char* heading;
        const char* spacings;
        const char* lastGridRow;
        std::vector<std::string> lastPositions;
    };
    // The second row is the last grid row of a shorter design in inches. "D11 to D12" holds only
    // the two positions left over, where a full row such as "D81 to D90" holds ten.
    const Row rows[] = {
        {{}, "Old wide-band design, in millimetres", "Cumulative Spacings (mm)", "D81 to D90",
         {"7114.3", "7204.7", "7295.1", "7385.6", "7476.0", "7566.4", "7656.8", "7747.3",
          "7837.7", "7928.1"}},
        {{"--aerial", "narrow-band", "--twelve-or-less", "--units", "inches"},
         "New narrow-band design, in inches", "Cumulative Spacings (inches)", "D11 to D12",
         {"34.39", "37.95"}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(Joined(row.args));
        const CalcRun run = RunCalc(row.args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Brask Halvane Dimension Scaling Program");
        EXPECT_EQ(lines[1], row.heading);
        // The spacings heading must be a whole line of its own, with a newline on each side.
        EXPECT_NE(run.out.find(std::string("\n") + row.spacings + "\n"), std::string::npos);
        // The last printed line is the row caption's words followed by its positions, compared
        // word by word.
        std::vector<std::string> expected = Words(row.lastGridRow);
        expected.insert(expected.end(), row.lastPositions.begin(), row.lastPositions.end());
        EXPECT_EQ(Words(lines.back()), expected);
    }
}

TEST(CalcText, ShowsEachUnitBesideItsValueOrItsHeading)
{
    const CalcRun run = RunCalc({"--element", "strip", "--boom", "square"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // `rfind(start, 0) == 0` is a prefix test, and the first matching line wins. The two leading
    // spaces pick out value lines indented under a heading.
    const auto lineStartingWith = [&](const std::string& start) -> std::vector<std::string> {
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0)
                return Words(line);
        // This failure is non-fatal. The empty result also makes the comparison at the caller
        // fail.
        ADD_FAILURE() << "no line " << start;
        return {};
    };
    using Strings = std::vector<std::string>;
    // The trailing space keeps "Frequency Scaling Factor" lines from matching.
    EXPECT_EQ(lineStartingWith("  Frequency "), (Strings{"Frequency", "1.2960", "GHz"}));
    // Thickness CF shows its value, then its percent followed by a single "%".
    EXPECT_EQ(lineStartingWith("  Thickness CF"),
              (Strings{"Thickness", "CF", "-0.0014", "-0.1409", "%"}));
    EXPECT_EQ(lineStartingWith("  Width CF"),
              (Strings{"Width", "CF", "-0.0400", "%", "-0.0400", "%"}));
    // Boom and element sizes take their unit from the heading, so their own lines below carry
    // none.
    EXPECT_EQ(lineStartingWith("Boom and Element"), (Strings{"Boom", "and", "Element", "(mm)"}));
    EXPECT_EQ(lineStartingWith("  Element thickness"), (Strings{"Element", "thickness", "0.5"}));
    EXPECT_EQ(lineStartingWith("  Boom Width"), (Strings{"Boom", "Width", "12.7"}));
}

// `message` follows the "halvane-calc: " prefix. It may hold a second line that carries its own
// prefix, as the decimal-comma cases do.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << Joined(c.args);
}

class CalcFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CalcFailure, SaysWhatTheErrorBoxWouldOnOneLineAndExitsWith1)
{
    const FailureCase& c = GetParam();
    // Every output format must fail the same way. The format goes last, after the case's
    // arguments.
    for (const char* format : {"text", "csv", "json"}) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", format});
        const CalcRun run = RunCalc(args);
        EXPECT_EQ(run.status, 1) << format;
        // Nothing on standard output, not even a partial JSON or CSV document.
        EXPECT_EQ(run.out, "") << format;
        // Control characters in the offending text come back escaped, as `\n` and `\x1B`, so the
        // error stays one line and writes no raw escape to the terminal.
        EXPECT_EQ(run.err, std::string("halvane-calc: ") + c.message + "\n") << format;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalcFailure, ::testing::Values(
    FailureCase{"FrequencyNotANumber",     {"--frequency", "abc"},   "'abc' is not a valid floating point value."},
    FailureCase{"CommaAsSeparator",        {"--frequency", "1,296"}, "'1,296' is not a valid floating point value.\n"
                                                                     "halvane-calc: numbers use '.' as the decimal separator"},
    FailureCase{"CommaInASize",            {"--rod-diameter", "2,4"},"'2,4' is not a valid floating point value.\n"
                                                                     "halvane-calc: numbers use '.' as the decimal separator"},
    FailureCase{"EmptyText",               {"--frequency", ""},      "'' is not a valid floating point value."},
    FailureCase{"ThousandsSeparator",      {"--frequency", "1 296"}, "'1 296' is not a valid floating point value."},
    FailureCase{"ZeroFrequency",           {"--frequency", "0"},     "Floating point division by zero."},
    FailureCase{"FrequencyBeyondDoubles",  {"--frequency", "1e400"}, "Floating point overflow."},
    FailureCase{"FrequencyScalingOverflow",{"--frequency", "1e-320"},"Floating point overflow."},
    FailureCase{"DimensionOverflow",       {"--frequency", "1e-306"},"Floating point overflow."},
    FailureCase{"RodDiameterNotANumber",   {"--rod-diameter", "2.4mm"},
                                           "'2.4mm' is not a valid floating point value."},
    FailureCase{"ThicknessInInches",       {"--units", "inches", "--element", "strip",
                                            "--element-thickness", "x"},
                                           "'x' is not a valid floating point value."},
    FailureCase{"FrequencyIsReadBeforeTheSizes", {"--frequency", "0", "--boom-diameter", "x"},
                                           "Floating point division by zero."},
    FailureCase{"LineBreakInTheText",      {"--frequency", "1\n2"},
                                           "'1\\n2' is not a valid floating point value."},
    FailureCase{"TerminalEscapeInTheText", {"--frequency", "\x1b[2J"},
                                           "'\\x1B[2J' is not a valid floating point value."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });
// clang-format on

struct UsageCase {
    // A case the argument parser rejects before any calculation.
    const char* name;
    std::vector<std::string> args;
    const char* says;  // part of the parser's message
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << Joined(c.args);
}

class CalcUsage : public ::testing::TestWithParam<UsageCase> {};

// Usage errors exit with 2, kept apart from the 1 of a failed calculation.
TEST_P(CalcUsage, GivesTheParsersMessageAndAHintAndExitsWith2)
{
    const UsageCase& c = GetParam();
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = Lines(run.err);
    // Exactly the parser's message and the hint line.
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("halvane-calc: ", 0), 0u) << lines[0];
    // The message must quote the offending option or value; a line break in it appears escaped, as
    // `m\nm`.
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Run 'halvane-calc --help' for more information.");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CalcUsage, ::testing::Values(
    UsageCase{"UnknownElement",     {"--element", "wire"},                    "wire"},
    UsageCase{"UnknownBoom",        {"--boom", "oval"},                       "oval"},
    UsageCase{"UnknownUnit",        {"--units", "cm"},                        "cm"},
    UsageCase{"UnknownAerial",      {"--aerial", "broadband"},                "broadband"},
    UsageCase{"UnknownFormat",      {"--format", "xml"},                      "xml"},
    UsageCase{"UnitInOtherCase",    {"--units", "MM"},                        "MM"},
    UsageCase{"MissingValue",       {"--frequency"},                          "--frequency"},
    UsageCase{"UnknownOption",      {"--freq", "2.32"},                       "--freq"},
    UsageCase{"StrayArgument",      {"2.32"},                                 "2.32"},
    UsageCase{"OptionGivenTwice",   {"--frequency", "1", "--frequency", "2"}, "--frequency"},
    UsageCase{"FlagWithAValue",     {"--twelve-or-less=maybe"},               "maybe"},
    UsageCase{"LineBreakInAChoice", {"--units", "m\nm"},                      "m\\nm"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });
// clang-format on

// In the input window's order: each type before its sizes.
TEST(CalcHelp, ListsEveryOptionOnStandardOutput)
{
    const CalcRun run = RunCalc({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Starting at 0 with a strict comparison means even `--help` must not sit at the very start of
    // the output.
    std::size_t previous = 0;
    for (const char* option :
         {"--help", "--version", "--frequency", "--element", "--rod-diameter", "--element-width",
          "--element-thickness", "--boom", "--boom-diameter", "--boom-width", "--units", "--aerial",
          "--twelve-or-less", "--format"}) {
        // The trailing space keeps `--boom` from matching inside `--boom-diameter`.
        const std::size_t at = run.out.find(std::string(option) + ' ');
        ASSERT_NE(at, std::string::npos) << option;
        // Each option must come after the previous one, fixing the listed order.
        EXPECT_GT(at, previous) << option;
        previous = at;
    }
}

TEST(CalcHelp, VersionIsOneLine)
{
    // `--version` prints one line on standard output and nothing on standard error.
    const CalcRun run = RunCalc({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].rfind("halvane-calc ", 0), 0u) << lines[0];
}

// A locale generated from the system's sources into our own folder, so that
// the machine needs none installed: "" where it cannot be made.
std::string GeneratedLocales(const std::string& locale)
{
    // `HALVANE_TEST_LOCALES` names the folder the generated locales go into.
    const std::string folder = HALVANE_TEST_LOCALES;
    // Runs `locale` through `/usr/bin/env` with only LOCPATH and LC_ALL set. A zero exit with
    // nothing on standard error means the locale loaded from the folder.
    const auto works = [&folder, &locale] {
        // `locale` says on standard error when it cannot set one.
        const CalcRun run =
            RunCalc({"locale"}, {.environment = {"LOCPATH=" + folder, "LC_ALL=" + locale},
                                 .stdoutPath = {},
                                 .program = "/usr/bin/env"});
        return run.status == 0 && run.err.empty();
    };
    // A locale already made by an earlier run is reused once it proves to load.
    if (std::filesystem::exists(folder + "/" + locale) && works())
        return folder;
    // Made aside and moved into place, so that a run beside this one never
    // reads a half-written locale.
    std::filesystem::create_directories(folder);
    // The process id in the name keeps runs in parallel from sharing one aside folder.
    const std::string aside = folder + "/" + locale + ".new" + std::to_string(::getpid());
    // "de_DE.UTF-8" splits into the source name "de_DE" and the charset "UTF-8" for `localedef`.
    const std::string name = locale.substr(0, locale.find('.'));
    const std::string charset = locale.substr(locale.find('.') + 1);
    // The outcome of `localedef` is not inspected. The final `works()` call decides whether the
    // locale exists.
    RunCalc({"localedef", "-i", name, "-f", charset, aside},
            {.environment = {}, .stdoutPath = {}, .program = "/usr/bin/env"});
    std::error_code ignored;
    // If another run moved its copy into place first, the rename fails; that error is ignored and
    // the leftover aside folder is removed next.
    std::filesystem::rename(aside, folder + "/" + locale, ignored);
    std::filesystem::remove_all(aside, ignored);
    return works() ? folder : "";
}

// The program never reads the locale: numbers are read and written with "."
// whatever locale it runs in, whether the locale comes from LC_ALL or LANG.
// Each locale is one whose numbers a program that did follow it would write
// differently: a decimal comma, and a decimal mark of two bytes.
TEST(CalcOutput, IsTheSameInEveryLocale)
{
    std::vector<std::pair<std::string, std::string>> locales;  // name, its folder
    // One locale that cannot be made skips the whole test rather than comparing against only one.
    for (const std::string locale : {"de_DE.UTF-8", "ps_AF.UTF-8"}) {
        const std::string folder = GeneratedLocales(locale);
        if (folder.empty())
            GTEST_SKIP() << "the locale " << locale
                         << " cannot be generated (install the locales package)";
        locales.emplace_back(locale, folder);
    }
    // clang-format off
    struct Row { const char* name; std::vector<std::string> args; const char* file; };
    // The decimal-comma rows fail. Their error output must be equally the same in every locale.
    const Row rows[] = {
        {"text in inches",            {"--frequency", "2.32", "--element", "strip", "--boom", "square",
                                       "--units", "inches"}, ""},
        {"json",                      {"--frequency", "2.32", "--format", "json"}, ""},
        {"cut list as CSV",           {"--frequency", "10.368", "--cut-list", "--format", "csv",
                                       "--units", "inches", "--joint-allowance", "0.05"}, ""},
        {"drawing as SVG",            {"--frequency", "2.32", "--drawing"}, "locale-drawing.svg"},
        {"NEC-2 deck",                {"--frequency", "2.32", "--twelve-or-less", "--nec"},
                                      "locale-deck.nec"},
        {"a decimal comma",           {"--frequency", "2,32"}, ""},
        {"a setting's decimal comma", {"--cut-list", "--joint-allowance", "1,5"}, ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A file the run writes is read back after what it prints.
        const std::string file = *row.file ? ::testing::TempDir() + row.file : "";
        std::vector<std::string> args = row.args;
        // The path goes last, after the `--drawing` or `--nec` option that writes it.
        if (!file.empty())
            args.push_back(file);
        const auto run = [&args, &file](std::vector<std::string> environment) {
            // A fixed SOURCE_DATE_EPOCH keeps any time-dependent output the same across runs.
            environment.emplace_back("SOURCE_DATE_EPOCH=1700000000");
            // Removing the file before the run ensures an earlier run's file is never read back.
            // Removing it after leaves none behind.
            std::remove(file.c_str());
            CalcRun result =
                RunCalc(args, {.environment = environment, .stdoutPath = {}, .program = {}});
            if (!file.empty())
                result.out += ReadWholeFile(file);
            std::remove(file.c_str());
            return result;
        };
        // The C locale run is the baseline every locale run must match byte for byte.
        const CalcRun plain = run({"LC_ALL=C", "LANG=C"});
        // The baseline must print something, or matching it would prove nothing.
        EXPECT_FALSE(plain.out.empty() && plain.err.empty());
        for (const auto& [locale, folder] : locales) {
            // From LC_ALL, or from LANG with nothing set above it.
            for (const std::vector<std::string>& environment :
                 {std::vector<std::string>{"LC_ALL=" + locale, "LANG=C", "LOCPATH=" + folder},
                  std::vector<std::string>{"LANG=" + locale, "LC_ALL=", "LC_NUMERIC=", "LC_CTYPE=",
                                           "LC_MESSAGES=", "LC_TIME=", "LOCPATH=" + folder}}) {
                // The trace shows the first two variables, which tell the two environments apart.
                SCOPED_TRACE(environment[0] + " " + environment[1]);
                const CalcRun inLocale = run(environment);
                EXPECT_EQ(inLocale.status, plain.status);
                EXPECT_EQ(inLocale.out, plain.out);
                EXPECT_EQ(inLocale.err, plain.err);
            }
        }
    }
}

TEST(CalcOutput, AFailedWriteIsAFailure)
{
    // Covers plain text, JSON and the help text, three separate paths that write standard output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--format", "json"}, {"--help"}}) {
        const CalcRun run =
            RunCalc(args, {.environment = {}, .stdoutPath = "/dev/full", .program = {}});
        // A lost write must turn into exit status 1 and the system's error text, not a silent
        // success.
        EXPECT_EQ(run.status, 1) << Joined(args);
        EXPECT_EQ(run.err, "halvane-calc: cannot write the results: No space left on device\n")
            << Joined(args);
    }
}

}  // namespace
}  // namespace halvane
