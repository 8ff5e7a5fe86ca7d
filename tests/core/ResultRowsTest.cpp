/*
 * Tests the rows that show a calculation's results for the four designs. Each test runs Calculate
 * to get a TScalingData, passes it to ComputeModel to get the design's model, and checks what
 * ResultRows, CommonRows, DesignRows and IsValueShown make of them. The checks cover which labels
 * appear and in what order, their sections, captions, texts, units and decimal separator, director
 * positions, and which rows sit beside the row before them. Helpers at the top list the designs
 * and every flag combination and find rows by value label. Parameterized suites pin the exact
 * texts of the worked examples, and the last tests cover the overflow error and the tab-separated
 * export.
 */
#include "core/ResultRows.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace halvane {
namespace {

// CommonRows yields this many rows whatever the flags. The label-count test asserts it before
// appending the design rows, so each per-design total in that test includes these 15.
constexpr std::size_t kCommonLabels = 15;

// The designs that every per-design loop visits; DesignName's switch covers the same four
// enumerators.
constexpr Design kDesigns[]{Design::OldWide, Design::OldNarrow, Design::NewWide, Design::NewNarrow};

// Readable names used only in SCOPED_TRACE and failure messages, so a failure inside a loop says
// which design it was checking.
const char* DesignName(Design design)
{
    switch (design) {
        case Design::OldWide: return "old wide-band";
        case Design::OldNarrow: return "old narrow-band";
        case Design::NewWide: return "new wide-band";
        case Design::NewNarrow: return "new narrow-band";
    }
    // Reached only when design holds a value outside the four enumerators, so the function still
    // returns a string on every path.
    return "";
}

// Builds every combination of the three mode flags, 2 × 2 × 2 = 8 of them. Strip varies slowest
// and inches fastest, so the first entry has all flags false and the last has all true.
std::vector<ModeFlags> AllFlags()
{
    std::vector<ModeFlags> all;
    // The positional braces fill ModeFlags members in declaration order, so the order of the three
    // nested loops must match that order.
    for (const bool strip : {false, true})
        for (const bool square : {false, true})
            for (const bool inches : {false, true})
                all.push_back({strip, square, inches});
    return all;
}

// Labels one loop iteration for SCOPED_TRACE. For example, OldWide with all flags false gives "old
// wide-band, rod, round boom, mm".
std::string Describe(Design design, ModeFlags flags)
{
    return std::string(DesignName(design)) + (flags.IsStrip ? ", strip" : ", rod") +
           (flags.IsSquareBoom ? ", square boom" : ", round boom") +
           (flags.IsInches ? ", inches" : ", mm");
}

// Linear search that returns the first row whose objectName matches, or nullptr. The pointer
// points into rows and stays valid only while that vector lives unchanged.
const ResultRow* RowNamed(const std::vector<ResultRow>& rows, const std::string& name)
{
    for (const ResultRow& row : rows)
        if (row.objectName == name)
            return &row;
    return nullptr;
}

// The text of the row of one value label, or a failure naming the label.
std::string TextOf(const std::vector<ResultRow>& rows, const std::string& name)
{
    if (const ResultRow* row = RowNamed(rows, name))
        return row->text;
    // ADD_FAILURE records a failure without stopping the test, and the empty string returned makes
    // the caller's EXPECT_EQ fail as well, while the remaining labels are still checked.
    ADD_FAILURE() << "no value label " << name;
    return {};
}

// The rows as the windows and the text front end make them: the design's
// model of the calculation, then the rows of that model.
std::vector<ResultRow> RowsOf(Design design, const TScalingData& data, ModeFlags flags,
                              char separator = '.')
{
    // The same data goes to ComputeModel and to ResultRows, so the model rows and the common rows
    // come from one calculation. The '.' default matches what most tests expect.
    return ResultRows(ComputeModel(design, data, flags), data, flags, separator);
}

// Each table entry is checked with inches both off and on, so the test also shows that the unit
// flag never changes whether these labels are shown.
TEST(IsValueShown, OnlyTheSizeAlternativesFollowTheFlags)
{
    // clang-format off
    struct Row { const char* name; bool strip; bool square; bool shown; };
    // Element width and thickness are shown only for strip and element diameter only for rod; boom
    // diameter is shown only for a round boom and boom width only for a square one.
    // FrequencyValue, D90SpacingValue and RLSpacingValue are shown under the flags listed here.
    const Row rows[] = {
        {"ElementWidthValue",     false, false, false},
        {"ElementWidthValue",     true,  false, true},
        {"ElementThicknessValue", false, true,  false},
        {"ElementThicknessValue", true,  true,  true},
        {"ElementDiameterValue",  false, false, true},
        {"ElementDiameterValue",  true,  false, false},
        {"BoomDiameterValue",     false, false, true},
        {"BoomDiameterValue",     false, true,  false},
        {"BoomWidthValue",        true,  false, false},
        {"BoomWidthValue",        true,  true,  true},
        {"FrequencyValue",        true,  true,  true},
        {"D90SpacingValue",       true,  true,  true},
        {"RLSpacingValue",        false, false, true},
    };
    // clang-format on
    for (const Row& row : rows)
        for (const bool inches : {false, true})
            EXPECT_EQ(IsValueShown(row.name, {row.strip, row.square, inches}), row.shown)
                << row.name << " strip " << row.strip << " square " << row.square;
}

// Rebuilds the window's own label list, CommonRows then DesignRows, keeps the labels IsValueShown
// accepts, and requires ResultRows to give exactly those names and texts in the same order.
TEST(ResultRows, AreTheShownWindowLabelsInWindowOrderEachOnceWithASectionAndACaption)
{
    // Every value label of the design's window, hidden alternatives included.
    // clang-format off
    struct Row { Design design; std::size_t labels; };
    // For example, OldWide's 123 labels are the 15 common ones plus 108 from DesignRows. The
    // totals are the same for all eight flag combinations because hidden alternatives are counted
    // too.
    const Row designs[] = {
        {Design::OldWide,   123},
        {Design::OldNarrow, 120},
        {Design::NewWide,   37},
        {Design::NewNarrow, 32},
    };
    // clang-format on
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    // One default calculation serves every design and flag combination; only the model and the
    // rows built from it change with the flags.
    for (const Row& d : designs)
        for (const ModeFlags flags : AllFlags()) {
            SCOPED_TRACE(Describe(d.design, flags));
            // The window's labels as it fills them: the common rows, then the
            // design's from the model.
            const AntennaModel model = ComputeModel(d.design, data, flags);
            // CommonRows receives only the inches flag and the separator, so its rows include the
            // strip, rod, square and round alternatives alike.
            std::vector<ResultRow> labels = CommonRows(data, flags.IsInches, '.');
            ASSERT_EQ(labels.size(), kCommonLabels);
            for (ResultRow& row : DesignRows(model, flags.IsInches, '.'))
                labels.push_back(std::move(row));
            ASSERT_EQ(labels.size(), d.labels);
            // A set insert returns false for a name already present, which catches a label
            // produced twice across the common and design rows.
            std::set<std::string> names;
            for (const ResultRow& label : labels)
                EXPECT_TRUE(names.insert(label.objectName).second) << "twice: " << label.objectName;

            // The labels the window would actually show, paired with their texts, in window order.
            std::vector<std::pair<std::string, std::string>> shown;
            for (const ResultRow& label : labels)
                if (IsValueShown(label.objectName, flags))
                    shown.emplace_back(label.objectName, label.text);
            std::vector<std::pair<std::string, std::string>> fromRows;
            // Every row also needs a non-empty section and caption, which the text front end uses
            // as heading and label.
            for (const ResultRow& row : ResultRows(model, data, flags, '.')) {
                fromRows.emplace_back(row.objectName, row.text);
                EXPECT_FALSE(row.section.empty()) << row.objectName;
                EXPECT_FALSE(row.caption.empty()) << row.objectName;
            }
            // Comparing the vectors of pairs checks order, count, names and texts in one
            // assertion.
            EXPECT_EQ(fromRows, shown);
        }
}

// Makes millimetre rows, then inches rows, then millimetre rows again. Equal texts show that
// formatting in inches leaves nothing behind that changes a later millimetre call.
TEST(ResultRows, InchesInBetweenLeaveTheMillimetreTextsUnchanged)
{
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    for (const Design design : kDesigns) {
        SCOPED_TRACE(DesignName(design));
        const std::vector<ResultRow> first = RowsOf(design, data, ModeFlags{});
        // The result is not kept; the call only puts inches formatting between the two millimetre
        // calls.
        RowsOf(design, data, {.IsInches = true});
        const std::vector<ResultRow> second = RowsOf(design, data, ModeFlags{});
        ASSERT_EQ(second.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(second[i].text, first[i].text) << first[i].objectName;
    }
}

// With ',' as separator, the default frequency 1.2960 must read "1,2960" and the 212.5 element
// length "212,5".
TEST(ResultRows, UseTheGivenDecimalSeparator)
{
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    for (const Design design : kDesigns) {
        SCOPED_TRACE(DesignName(design));
        const std::vector<ResultRow> rows = RowsOf(design, data, ModeFlags{}, ',');
        for (const ResultRow& row : rows)
            EXPECT_EQ(row.text.find('.'), std::string::npos) << row.objectName;
        EXPECT_EQ(TextOf(rows, "FrequencyValue"), "1,2960");
        EXPECT_EQ(TextOf(rows, "D01toD12Value"), "212,5");
    }
    // Only the new wide-band design is checked for this label, here with the value 997.7.
    EXPECT_EQ(TextOf(RowsOf(Design::NewWide, data, ModeFlags{}, ','), "D12SpacingValue"), "997,7");
}

// One worked example. name becomes the test name through PrintTo and the naming lambda.
struct RowsCase {
    const char* name;
    Design design;
    FieldNumbers numbers;
    // The leading rows leave objectName empty because they are matched by position, while later
    // rows are matched by objectName alone.
    ModeFlags flags;
    // The first rows, in order, as section, caption, text, unit.
    std::vector<ResultRow> leading;
    // Some later rows, found by objectName.
    std::vector<ResultRow> later;
};

// GoogleTest calls this overload to print a parameter in messages; printing only the name keeps
// the output short instead of dumping the expected vectors.
void PrintTo(const RowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowsOfTheWorkedExamples : public testing::TestWithParam<RowsCase> {};

// Compares the first rows by index and then looks up the later rows by name, checking section,
// caption, text and unit for each.
TEST_P(RowsOfTheWorkedExamples, ReadTopToBottomWithCaptionsAndUnits)
{
    const RowsCase& c = GetParam();
    // The case's flags drive both Calculate and the rows, so an inches case gets texts like "0.50"
    // with the unit "inches".
    const std::vector<ResultRow> rows = RowsOf(c.design, Calculate(c.numbers, c.flags), c.flags);
    // Stops before indexing past the end when fewer rows than expected come back.
    ASSERT_GE(rows.size(), c.leading.size());
    for (std::size_t i = 0; i < c.leading.size(); ++i) {
        const ResultRow& want = c.leading[i];
        const ResultRow& got = rows[i];
        EXPECT_EQ(got.section, want.section) << i;
        EXPECT_EQ(got.caption, want.caption) << i;
        EXPECT_EQ(got.text, want.text) << i << " " << want.caption;
        EXPECT_EQ(got.unit, want.unit) << i << " " << want.caption;
    }
    for (const ResultRow& want : c.later) {
        const ResultRow* got = RowNamed(rows, want.objectName);
        // Stops before dereferencing when the label is missing.
        ASSERT_NE(got, nullptr) << want.objectName;
        EXPECT_EQ(got->section, want.section) << want.objectName;
        EXPECT_EQ(got->caption, want.caption) << want.objectName;
        EXPECT_EQ(got->text, want.text) << want.objectName;
        EXPECT_EQ(got->unit, want.unit) << want.objectName;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Designs, RowsOfTheWorkedExamples, testing::Values(
    RowsCase{"DefaultsOldWideBand", Design::OldWide, FieldNumbers{}, ModeFlags{}, {
        {"Scaling",          "Frequency",                            "", "1.2960", "GHz"},
        {"Scaling",          "Boom CF",                              "", "0.0000", ""},
        {"Scaling",          "Boom CF percent",                      "", "0.0000", "%"},
        {"Scaling",          "Thickness CF",                         "", "0.0084", ""},
        {"Scaling",          "Thickness CF percent",                 "", "0.8384", "%"},
        {"Scaling",          "Width CF",                             "", "0.4600", "%"},
        {"Scaling",          "Width CF percent",                     "", "0.4600", "%"},
        {"Scaling",          "The total CF therefore is",            "", "1.2984", "%"},
        {"Scaling",          "Frequency Scaling Factor",             "", "1.0000", ""},
        {"Scaling",          "Frequency Scaling Factor (corrected)", "", "1.0130", ""},
        {"Boom and Element", "Boom Diameter",                        "", "12.7",   "mm"},
        {"Boom and Element", "Element Diameter",                     "", "2.4",    "mm"},
        {"RP",               "RP Width",                             "", "139.7",  "mm"},
        {"RP",               "RP Height",                            "", "114.3",  "mm"},
        {"Wide-band Driven Element Dimensions", "DE1 Length",        "", "250.0",  "mm"},
      }, {
        {"Wide-band Driven Element Dimensions", "End to DE1", "EndtoDE1Value",   "10.0",   "mm"},
        {"Element Lengths",     "D01 to D12",     "D01toD12Value",   "212.5",  "mm"},
        {"Element Lengths",     "D13 to D20",     "D13toD20Value",   "205.8",  "mm"},
        {"Cumulative Spacings", "Driven Element", "DESpacingValue",  "112.0",  "mm"},
        {"Cumulative Spacings", "D01",            "D01SpacingValue", "130.6",  "mm"},
        {"Cumulative Spacings", "D90",            "D90SpacingValue", "7928.1", "mm"},
      }},
    RowsCase{"StripSquareBoomOldNarrowBand", Design::OldNarrow,
        FieldNumbers{.Frequency = 10.368L, .ElementWidth = 5.0L, .ElementThickness = 0.5L,
                     .BoomWidth = 12.7L},
        ModeFlags{.IsStrip = true, .IsSquareBoom = true}, {
        {"Scaling",          "Frequency",                            "", "10.3680", "GHz"},
        {"Scaling",          "Boom CF",                              "", "0.3940",  ""},
        {"Scaling",          "Boom CF percent",                      "", "39.3979", "%"},
        {"Scaling",          "Thickness CF",                         "", "0.0219",  ""},
        {"Scaling",          "Thickness CF percent",                 "", "2.1940",  "%"},
        {"Scaling",          "Width CF",                             "", "-8.5100", "%"},
        {"Scaling",          "Width CF percent",                     "", "-8.5100", "%"},
        {"Scaling",          "The total CF therefore is",            "", "33.0819", "%"},
        {"Scaling",          "Frequency Scaling Factor",             "", "0.1250",  ""},
        {"Scaling",          "Frequency Scaling Factor (corrected)", "", "0.1664",  ""},
        {"Boom and Element", "Boom Width",                           "", "12.7",    "mm"},
        {"Boom and Element", "Element width",                        "", "5.0",     "mm"},
        {"Boom and Element", "Element thickness",                    "", "0.5",     "mm"},
        {"RP",               "RP Width",                             "", "17.5",    "mm"},
        {"RP",               "RP Height",                            "", "14.3",    "mm"},
        {"Loop Lengths",     "RL Length",                            "", "41.3",    "mm"},
        {"Loop Lengths",     "DE Length",                            "", "38.6",    "mm"},
        {"Element Lengths",  "D01 to D12",                           "", "34.9",    "mm"},
      }, {
        {"Element Lengths", "D81 to D90", "D81toD90Value", "30.7", "mm"},
      }},
    RowsCase{"DefaultsOldNarrowBand", Design::OldNarrow, FieldNumbers{}, ModeFlags{}, {}, {
        {"Cumulative Spacings", "Reflector Loop", "RLSpacingValue", "78.7",  "mm"},
        {"Cumulative Spacings", "Driven Element", "DESpacingValue", "102.9", "mm"},
      }},
    RowsCase{"RodRoundBoomInchesNewWideBand", Design::NewWide,
        FieldNumbers{.Frequency = 2.32L, .RodDiameter = 0.1L, .BoomDiameter = 0.5L},
        ModeFlags{.IsInches = true}, {
        {"Scaling",          "Frequency",                            "", "2.3200", "GHz"},
        {"Scaling",          "Boom CF",                              "", "0.0097", ""},
        {"Scaling",          "Boom CF percent",                      "", "0.9683", "%"},
        {"Scaling",          "Thickness CF",                         "", "0.0201", ""},
        {"Scaling",          "Thickness CF percent",                 "", "2.0128", "%"},
        {"Scaling",          "Width CF",                             "", "0.1900", "%"},
        {"Scaling",          "Width CF percent",                     "", "0.1900", "%"},
        {"Scaling",          "The total CF therefore is",            "", "3.1712", "%"},
        {"Scaling",          "Frequency Scaling Factor",             "", "0.5586", ""},
        {"Scaling",          "Frequency Scaling Factor (corrected)", "", "0.5763", ""},
        {"Boom and Element", "Boom Diameter",                        "", "0.50",   "inches"},
        {"Boom and Element", "Element Diameter",                     "", "0.10",   "inches"},
        {"RP",               "RP Width",                             "", "2.54",   "inches"},
      }, {
        {"Wide-band Driven Element Dimensions", "DE2 to DE3", "DE2toDE3Value", "0.44", "inches"},
        {"Cumulative Spacings", "D12", "D12SpacingValue", "21.94", "inches"},
      }},
    RowsCase{"DefaultsNewNarrowBand", Design::NewNarrow, FieldNumbers{}, ModeFlags{}, {}, {
        {"Loop Lengths",        "DE Length",  "DELengthValue",   "234.5", "mm"},
        {"Element Lengths",     "D01 to D12", "D01toD12Value",   "212.5", "mm"},
        {"Cumulative Spacings", "D12",        "D12SpacingValue", "963.9", "mm"},
      }}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ResultRows, PositionsFollowTheSpacingHeadingDirectorByDirector)
{
    // Each design's rows must carry director numbers 1 to N in order, only in the Cumulative
    // Spacings section, where N is 90 for the old designs and 12 for the new ones.
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    // clang-format off
    struct Row { Design design; int directors; int columns; };
    // columns is DesignInfo's positionsPerRow. For example, 90 directors at 10 per row fill 9
    // rows, while 12 directors at 5 per row leave 2 in the last row.
    const Row designs[] = {
        {Design::OldWide,   90, 10},
        {Design::OldNarrow, 90, 10},
        {Design::NewWide,   12, 5},
        {Design::NewNarrow, 12, 5},
    };
    // clang-format on
    for (const Row& d : designs) {
        SCOPED_TRACE(DesignName(d.design));
        EXPECT_EQ(DesignInfo(d.design).positionsPerRow, d.columns);
        const std::vector<ResultRow> rows = RowsOf(d.design, data, ModeFlags{});
        std::vector<int> directors;
        for (const ResultRow& row : rows)
            if (const int n = row.director; n != 0) {
                directors.push_back(n);
                EXPECT_EQ(row.section, "Cumulative Spacings");
            }
        // Asserted first so the indexing below cannot go past the end.
        ASSERT_EQ(directors.size(), static_cast<std::size_t>(d.directors));
        for (int n = 1; n <= d.directors; ++n)
            EXPECT_EQ(directors[static_cast<std::size_t>(n - 1)], n);
        // The grid is the last thing in the window.
        EXPECT_EQ(rows.back().director, d.directors);
        EXPECT_EQ(RowNamed(rows, "DESpacingValue")->director, 0);
    }
}

// For every design and flag combination, exactly the three percentage rows are marked
// besidePrevious. Each must come right after its own factor and share that factor's section.
TEST(ResultRows, OnlyEachPercentageStandsBesideItsFactor)
{
    // The text front end puts a row that stands beside the one before it on
    // that row's line, under the factor's caption.
    // clang-format off
    const std::map<std::string, std::string> besideFactor{
        {"BoomCFPercentValue",  "BoomCFValue"},
        {"ThickCFPercentValue", "ThicknessCFValue"},
        {"WidthCFPercentValue", "WidthCFValue"},
    };
    // clang-format on
    const TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    for (const Design design : kDesigns)
        for (const ModeFlags flags : AllFlags()) {
            SCOPED_TRACE(Describe(design, flags));
            const std::vector<ResultRow> rows = RowsOf(design, data, flags);
            ASSERT_FALSE(rows.empty());
            // The first row has no row before it to stand beside.
            EXPECT_FALSE(rows.front().besidePrevious);
            std::size_t beside = 0;
            // Starting at 1 keeps rows[i - 1] in range.
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const auto factor = besideFactor.find(rows[i].objectName);
                EXPECT_EQ(rows[i].besidePrevious, factor != besideFactor.end())
                    << rows[i].objectName;
                if (factor == besideFactor.end())
                    continue;
                ++beside;
                EXPECT_EQ(rows[i - 1].objectName, factor->second);
                EXPECT_EQ(rows[i].section, rows[i - 1].section);
            }
            // All three map keys must be met. Together with the one-name-per-row check above, this
            // means each percentage appears exactly once.
            EXPECT_EQ(beside, besideFactor.size());
        }
}

// Sets a huge FrequencySF directly on the data, without going through Calculate. Each design must
// then throw a MathError of kind Overflow whose message is kOverflowMessage. Reaching ADD_FAILURE
// means nothing was thrown, and any other exception type escapes the catch and fails the test.
TEST(ResultRows, FailWithTheOverflowOfAnAbsurdScalingFactor)
{
    TScalingData data = Calculate(FieldNumbers{}, ModeFlags{});
    data.FrequencySF = 1e307;
    for (const Design design : kDesigns) {
        try {
            // RowsOf both computes the model and builds the rows, so the test accepts the error
            // from either step.
            RowsOf(design, data, ModeFlags{});
            ADD_FAILURE() << DesignName(design) << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << DesignName(design);
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << DesignName(design);
        }
    }
}

// The expected texts of the common rows for one set of input numbers and flags.
struct CommonRowsCase {
    const char* name;
    FieldNumbers numbers;
    ModeFlags flags;
    // Pairs of value label and expected text, looked up by label, so their order does not matter.
    std::vector<std::pair<const char*, const char*>> expected;  // value label, text
};

void PrintTo(const CommonRowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommonRowsOfTheWorkedExamples : public testing::TestWithParam<CommonRowsCase> {};

// Takes the rows from the full ResultRows of the old wide-band design. A label hidden under the
// case's flags is not among them, so TextOf fails for it.
TEST_P(CommonRowsOfTheWorkedExamples, ShowTheFactorsAndSizes)
{
    const CommonRowsCase& c = GetParam();
    const std::vector<ResultRow> rows =
        RowsOf(Design::OldWide, Calculate(c.numbers, c.flags), c.flags);
    for (const auto& [name, text] : c.expected)
        EXPECT_EQ(TextOf(rows, name), text) << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedExamples, CommonRowsOfTheWorkedExamples, testing::Values(
    CommonRowsCase{"DefaultsRodRoundBoomMillimetres", FieldNumbers{}, ModeFlags{}, {
        {"FrequencyValue",       "1.2960"},
        {"BoomCFValue",          "0.0000"},
        {"BoomCFPercentValue",   "0.0000"},
        {"ThicknessCFValue",     "0.0084"},
        {"ThickCFPercentValue",  "0.8384"},
        {"WidthCFValue",         "0.4600"},
        {"WidthCFPercentValue",  "0.4600"},
        {"TotalCFValue",         "1.2984"},
        {"FrequencySFValue",     "1.0000"},
        {"CorrectedFreqSFValue", "1.0130"},
        {"BoomDiameterValue",    "12.7"},
        {"ElementDiameterValue", "2.4"}}},
    CommonRowsCase{"StripSquareBoomMillimetres",
        FieldNumbers{.Frequency = 10.368L, .ElementWidth = 5.0L, .ElementThickness = 0.5L,
                     .BoomWidth = 12.7L},
        ModeFlags{.IsStrip = true, .IsSquareBoom = true}, {
        {"FrequencyValue",        "10.3680"},
        {"BoomCFValue",           "0.3940"},
        {"BoomCFPercentValue",    "39.3979"},
        {"ThicknessCFValue",      "0.0219"},
        {"ThickCFPercentValue",   "2.1940"},
        {"WidthCFValue",          "-8.5100"},
        {"WidthCFPercentValue",   "-8.5100"},
        {"TotalCFValue",          "33.0819"},
        {"FrequencySFValue",      "0.1250"},
        {"CorrectedFreqSFValue",  "0.1664"},
        {"BoomWidthValue",        "12.7"},
        {"ElementWidthValue",     "5.0"},
        {"ElementThicknessValue", "0.5"}}},
    CommonRowsCase{"RodRoundBoomInches",
        FieldNumbers{.Frequency = 2.32L, .RodDiameter = 0.1L, .BoomDiameter = 0.5L},
        ModeFlags{.IsInches = true}, {
        {"FrequencyValue",       "2.3200"},
        {"BoomCFValue",          "0.0097"},
        {"BoomCFPercentValue",   "0.9683"},
        {"ThicknessCFValue",     "0.0201"},
        {"ThickCFPercentValue",  "2.0128"},
        {"WidthCFValue",         "0.1900"},
        {"WidthCFPercentValue",  "0.1900"},
        {"TotalCFValue",         "3.1712"},
        {"FrequencySFValue",     "0.5586"},
        {"CorrectedFreqSFValue", "0.5763"},
        {"BoomDiameterValue",    "0.50"},
        {"ElementDiameterValue", "0.10"}}}),
    [](const testing::TestParamInfo<CommonRowsCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TabSeparatedRows, GiveOneLineOfCaptionValueAndUnitPerRow)
{
    // The first row's empty unit checks that the line still ends with a tab before the newline.
    const std::vector<ResultRow> rows{
        {"Scaling", "Frequency Scaling Factor", "FrequencySFValue", "1.0000", ""},
        {"RP", "RP Width", "RPWidthValue", "139.7", "mm"},
    };
    // Each row becomes caption, tab, text, tab, unit, newline; section and objectName do not
    // appear in the output.
    EXPECT_EQ(TabSeparatedRows(rows), "Frequency Scaling Factor\t1.0000\t\nRP Width\t139.7\tmm\n");
    // No rows give an empty string, not a lone newline.
    EXPECT_EQ(TabSeparatedRows({}), "");
}

}  // namespace
}  // namespace halvane
