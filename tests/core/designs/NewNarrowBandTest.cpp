/*
 * Checks the narrow-band design in its new layout. ComputeDimensions turns a frequency factor and
 * a corrected factor into RP, loop and position sizes, and AppendTexts turns those sizes into the
 * window's value labels in millimetres or inches. The helpers build the scaling data, flatten a
 * Dimensions into named values and collect the label texts. With them each test can compare two
 * runs field by field. The tests pin the reference figures, which fields each factor scales,
 * overflow on absurd factors, and the rounding, order and count of the labels.
 */
#include "core/designs/NewNarrowBand.hpp"

#include "core/Errors.hpp"
#include "core/designs/DesignTexts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace halvane::NewNarrowResults {
namespace {

using testing::TextOf;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// Only the two factors are set; anything else in TScalingData stays default-constructed for every
// test.
Dimensions Scale(double frequencySF, double correctedSF)
{
    TScalingData data;
    data.FrequencySF = frequencySF;
    data.CorrectedSF = correctedSF;
    return ComputeDimensions(data);
}

struct Named {
    std::string name;
    double value;
};

// Scalars come first, then every cumulative position, always in the same order. This lets the
// lists from two Dimensions line up index by index, with names matching the strings IsLoopLength
// checks.
std::vector<Named> Fields(const Dimensions& d)
{
    std::vector<Named> fields{{"RPWidth", d.RPWidth},
                              {"RPHeight", d.RPHeight},
                              {"DELength", d.DELength},
                              {"ElementLength", d.ElementLength}};
    for (std::size_t i = 0; i < d.CumulativeSpacings.size(); ++i)
        fields.push_back(
            {"CumulativeSpacings[" + std::to_string(i) + "]", d.CumulativeSpacings[i]});
    return fields;
}

// The loops follow the corrected factor; the RP and the positions do not.
bool IsLoopLength(const std::string& name)
{
    // Matching is by exact name, so a field renamed in Fields but not here would be expected to
    // follow the frequency factor instead.
    return name == "DELength" || name == "ElementLength";
}

LabelTexts Texts(const Dimensions& d, bool inches)
{
    LabelTexts texts;
    AppendTexts(d, inches, '.', texts);
    return texts;
}

TEST(NewNarrowDimensions, ReferenceFactorsGiveTheReferenceDesignInMillimetres)
{
    const Dimensions d = Scale(1.0, 1.0);
    struct Row {
        const char* name;
        double actual;
        double expected;
    };
    // clang-format off
    const Row rows[] = {
        {"RPWidth",       d.RPWidth,       115.316},
        {"RPHeight",      d.RPHeight,      93.98},
        {"DELength",      d.DELength,      231.4972732758},
        {"ElementLength", d.ElementLength, 209.804},
    };
    // Fourteen positions start at the origin 0.0, and each is the running sum of the steps checked
    // in the next test, e.g. 52.07 + 20.828 = 72.898.
    const double positions[] = {0.0,     52.07,  72.898,  120.142, 179.07,  252.222, 330.962,
                                421.386, 511.81, 602.234, 692.658, 783.082, 873.506, 963.93};
    // clang-format on
    for (const Row& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
    // ASSERT stops the test on a count mismatch, so the loop below never reads past either array.
    ASSERT_EQ(d.CumulativeSpacings.size(), std::size(positions));
    for (std::size_t i = 0; i < std::size(positions); ++i)
        EXPECT_NEAR(d.CumulativeSpacings[i], positions[i], kTolerance) << "entry " << i;
}

TEST(NewNarrowDimensions, StepsFollowTheTableThenRepeatItsLastEntrySixTimes)
{
    // Entry 7 is used once and entry 8 six times; they hold the same value.
    EXPECT_EQ(RefSpacings[7], RefSpacings[8]);
    // The differences of consecutive positions give seven table steps, then 90.424 six more times,
    // e.g. 783.082 + 90.424 = 873.506.
    const Dimensions d = Scale(1.0, 1.0);
    // clang-format off
    const double steps[] = {52.07,  20.828, 47.244, 58.928, 73.152, 78.74, 90.424,
                            90.424, 90.424, 90.424, 90.424, 90.424, 90.424};
    // clang-format on
    for (std::size_t i = 1; i < d.CumulativeSpacings.size(); ++i)
        EXPECT_NEAR(d.CumulativeSpacings[i] - d.CumulativeSpacings[i - 1], steps[i - 1], kTolerance)
            << "entry " << i;
}

TEST(NewNarrowDimensions, CorrectedFactorScalesOnlyTheLoops)
{
    const auto base = Fields(Scale(1.0, 1.0));
    // A 5% rise must change both loop lengths and leave the RP and every position bit-identical;
    // e.g. 209.804 × 1.05 = 220.2942.
    const Dimensions d = Scale(1.0, 1.05);
    const auto corrected = Fields(d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (IsLoopLength(base[i].name)) {
            EXPECT_NE(corrected[i].value, base[i].value) << base[i].name;
        } else {
            EXPECT_EQ(corrected[i].value, base[i].value) << base[i].name;
        }
    }
    EXPECT_NEAR(d.DELength, 243.07213693959, kTolerance);
    EXPECT_NEAR(d.ElementLength, 220.2942, kTolerance);
}

TEST(NewNarrowDimensions, DoubleFrequencyFactorDoublesTheRPAndEveryPosition)
{
    const auto base = Fields(Scale(1.0, 1.0));
    const Dimensions d = Scale(2.0, 1.0);
    const auto doubled = Fields(d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (IsLoopLength(base[i].name)) {
            EXPECT_EQ(doubled[i].value, base[i].value) << base[i].name;
        } else {
            // Multiplying by 2 is exact in binary floating point, so EXPECT_EQ can be used instead
            // of a tolerance.
            EXPECT_EQ(doubled[i].value, 2 * base[i].value) << base[i].name;
        }
    }
    EXPECT_EQ(d.CumulativeSpacings[0], 0.0);
    // 963.93 × 2; the origin stays 0.0 under any factor.
    EXPECT_NEAR(d.CumulativeSpacings[13], 1927.86, kTolerance);
}

TEST(NewNarrowDimensions, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    // 1e307 times a size such as 93.98 gives about 9.4e308, past the largest double (about
    // 1.8e308); a negative factor must be reported as overflow too.
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A normal return reaches ADD_FAILURE; any exception other than MathError escapes the
        // catch and gtest counts it as a failure.
        try {
            Scale(row.fsf, row.csf);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << row.name;
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << row.name;
        }
    }
}

// Millimetres keep one decimal and inches two: 115.316 reads 115.3 and 115.316 / 25.4 = 4.54,
// while 93.98 rounds to 94.0 with its zero kept.
TEST(NewNarrowTexts, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    const Dimensions d = Scale(1.0, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"RPWidthValue",    "115.3", "4.54"},
        {"RPHeightValue",   "94.0",  "3.70"},
        {"DELengthValue",   "231.5", "9.11"},
        {"D01toD12Value",   "209.8", "8.26"},
        {"DESpacingValue",  "52.1",  "2.05"},
        {"D01SpacingValue", "72.9",  "2.87"},
        {"D02SpacingValue", "120.1", "4.73"},
        {"D03SpacingValue", "179.1", "7.05"},
        {"D04SpacingValue", "252.2", "9.93"},
        {"D05SpacingValue", "331.0", "13.03"},
        {"D06SpacingValue", "421.4", "16.59"},
        {"D07SpacingValue", "511.8", "20.15"},
        {"D08SpacingValue", "602.2", "23.71"},
        {"D09SpacingValue", "692.7", "27.27"},
        {"D10SpacingValue", "783.1", "30.83"},
        {"D11SpacingValue", "873.5", "34.39"},
        {"D12SpacingValue", "963.9", "37.95"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

TEST(NewNarrowTexts, EveryValueLabelOnceInWindowOrderAndNoneForTheOrigin)
{
    const LabelTexts texts = Texts(Scale(1.0, 1.0), false);
    // There are two RP sizes, two loop lengths, then one label per position from DESpacing (entry
    // 1) to D12Spacing (entry 13); entry 0, the origin, gets no label, hence no RLSpacingValue.
    ASSERT_EQ(texts.size(), 17u);
    std::set<std::string> names;
    for (const auto& t : texts)
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    // clang-format off
    struct Row { std::size_t index; const char* label; };
    const Row rows[] = {
        {0,  "RPWidthValue"},
        {2,  "DELengthValue"},
        {3,  "D01toD12Value"},
        {4,  "DESpacingValue"},
        {5,  "D01SpacingValue"},
        {16, "D12SpacingValue"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(texts[row.index].name, row.label) << row.index;
    EXPECT_EQ(names.count("RLSpacingValue"), 0u);
}

TEST(NewNarrowTexts, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
    // Producing inch texts in between must not change a later millimetre run. Recomputing from the
    // same factors must also give an equal Dimensions.
    const Dimensions d = Scale(0.125, 0.1664);
    const LabelTexts first = Texts(d, false);
    Texts(d, true);
    const Dimensions again = Scale(0.125, 0.1664);
    EXPECT_EQ(again, d);
    const LabelTexts second = Texts(again, false);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].text, first[i].text) << first[i].name;
}

TEST(NewNarrowTexts, PositionsOfTenMetresOrMoreKeepOneDecimal)
{
    // D11 becomes 873.506 × 12.96 = 11320.64 mm, expected as 11321.0, i.e. five significant
    // figures with a trailing .0, while inches keep two decimals: 11320.64 / 25.4 = 445.69.
    const Dimensions d = Scale(12.96, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"D11SpacingValue", "11321.0", "445.69"},
        {"D12SpacingValue", "12493.0", "491.83"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

}  // namespace
}  // namespace halvane::NewNarrowResults
