/*
 * Checks the narrow-band design in its old layout. ComputeDimensions scales fixed RP,
 * reflector-loop, driven-element and nine grouped element lengths, and 92 positions from a
 * frequency factor and a corrected factor. AppendTexts renders the results as window labels in
 * millimetres or inches. Here the reflector loop has a real position (78.74 at reference) instead
 * of an origin at zero, so every position including the first gets a label. The helpers build
 * scaling data, flatten a Dimensions into ordered named values and gather texts. Tests compare
 * runs index by index, pin reference and scaled figures, and follow text rounding into exponent
 * notation on very long booms.
 */
#include "core/designs/OldNarrowBand.hpp"

#include "core/Errors.hpp"
#include "core/designs/DesignTexts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace halvane::OldNarrowResults {
namespace {

using testing::TextOf;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// Only the two factors are set; anything else in TScalingData stays default-constructed.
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

// Four scalars, then each grouped element length, then every position, in a fixed order. The
// comparison tests pair two calls by index and classify entries by these names.
std::vector<Named> Fields(const Dimensions& d)
{
    std::vector<Named> fields{{"RPWidth", d.RPWidth},
                              {"RPHeight", d.RPHeight},
                              {"RLLength", d.RLLength},
                              {"DELength", d.DELength}};
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k)
        fields.push_back({"ElementLengths[" + std::to_string(k) + "]", d.ElementLengths[k]});
    for (std::size_t i = 0; i < d.CumulativeSpacings.size(); ++i)
        fields.push_back(
            {"CumulativeSpacings[" + std::to_string(i) + "]", d.CumulativeSpacings[i]});
    return fields;
}

// The loops follow the corrected factor; the RP and the positions do not.
bool IsLoopLength(const std::string& name)
{
    // rfind from position 0 can only match at the start, so this is a prefix test that takes in
    // every ElementLengths[k] entry added by Fields.
    return name == "RLLength" || name == "DELength" || name.rfind("ElementLengths", 0) == 0;
}

LabelTexts Texts(const Dimensions& d, bool inches)
{
    // Each call starts from an empty list, so unit runs never mix.
    LabelTexts texts;
    AppendTexts(d, inches, '.', texts);
    return texts;
}

// Shared by tests that check several computed values against decimal figures within kTolerance.
struct ValueRow {
    const char* name;
    double actual;
    double expected;
};

TEST(OldNarrowDimensions, ReferenceFactorsGiveTheReferenceDesignInMillimetres)
{
    // Positions 0 to 8 are irregular, and position 91 checks the far end: 423.672 + 83 × 90.424 =
    // 7928.864. The DE length 231.9999817954 is not a round figure.
    const Dimensions d = Scale(1.0, 1.0);
    // clang-format off
    const ValueRow rows[] = {
        {"RPWidth",                d.RPWidth,                139.7},
        {"RPHeight",               d.RPHeight,               114.3},
        {"RLLength",               d.RLLength,               248.158},
        {"DELength",               d.DELength,               231.9999817954},
        {"ElementLengths[0]",      d.ElementLengths[0],      209.804},
        {"ElementLengths[1]",      d.ElementLengths[1],      203.2},
        {"ElementLengths[2]",      d.ElementLengths[2],      195.58},
        {"ElementLengths[3]",      d.ElementLengths[3],      190.5},
        {"ElementLengths[4]",      d.ElementLengths[4],      187.96},
        {"ElementLengths[5]",      d.ElementLengths[5],      186.69},
        {"ElementLengths[6]",      d.ElementLengths[6],      185.674},
        {"ElementLengths[7]",      d.ElementLengths[7],      184.912},
        {"ElementLengths[8]",      d.ElementLengths[8],      184.404},
        {"CumulativeSpacings[0]",  d.CumulativeSpacings[0],  78.74},
        {"CumulativeSpacings[1]",  d.CumulativeSpacings[1],  102.87},
        {"CumulativeSpacings[2]",  d.CumulativeSpacings[2],  131.318},
        {"CumulativeSpacings[3]",  d.CumulativeSpacings[3],  152.4},
        {"CumulativeSpacings[4]",  d.CumulativeSpacings[4],  197.612},
        {"CumulativeSpacings[5]",  d.CumulativeSpacings[5],  242.824},
        {"CumulativeSpacings[6]",  d.CumulativeSpacings[6],  274.574},
        {"CumulativeSpacings[7]",  d.CumulativeSpacings[7],  333.248},
        {"CumulativeSpacings[8]",  d.CumulativeSpacings[8],  423.672},
        {"CumulativeSpacings[91]", d.CumulativeSpacings[91], 7928.864},
    };
    // clang-format on
    for (const ValueRow& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
}

TEST(OldNarrowDimensions, ReflectorLoopMovesWithTheFrequencyLikeEveryOtherPosition)
{
    // Every position, the reflector loop's included, scales by the frequency factor: 78.74 ×
    // 0.1296 = 10.204704 and 139.7 × 0.1296 = 18.10512.
    const Dimensions d = Scale(0.1296, 1.0);
    // clang-format off
    const ValueRow rows[] = {
        {"CumulativeSpacings[0]",  d.CumulativeSpacings[0],  10.204704},
        {"CumulativeSpacings[1]",  d.CumulativeSpacings[1],  13.331952},
        {"CumulativeSpacings[2]",  d.CumulativeSpacings[2],  17.0188128},
        {"CumulativeSpacings[91]", d.CumulativeSpacings[91], 1027.5807744},
        {"RPWidth",                d.RPWidth,                18.10512},
    };
    // clang-format on
    for (const ValueRow& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
}

TEST(OldNarrowDimensions, HalfTheFrequencyFactorHalvesTheRPAndEveryPosition)
{
    const auto reference = Fields(Scale(1.0, 1.0));
    // Halving is exact in binary floating point for these magnitudes, so sizes and running sums
    // must equal reference / 2 exactly.
    const auto half = Fields(Scale(0.5, 1.0));
    // Both lists come from Fields, so equal sizes also mean the same names at the same indices.
    ASSERT_EQ(half.size(), reference.size());
    for (std::size_t i = 0; i < half.size(); ++i) {
        if (IsLoopLength(half[i].name)) {
            EXPECT_EQ(half[i].value, reference[i].value) << half[i].name;
        } else {
            EXPECT_EQ(half[i].value, reference[i].value / 2) << half[i].name;
        }
    }
}

TEST(OldNarrowDimensions, CorrectedFactorScalesTheLoopsAndNothingElse)
{
    const auto base = Fields(Scale(1.0, 1.0));
    // A 1% rise must move the RL, DE and every grouped element length and nothing else, e.g.
    // 248.158 × 1.01 = 250.63958.
    const Dimensions d = Scale(1.0, 1.01);
    const auto corrected = Fields(d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (IsLoopLength(base[i].name)) {
            EXPECT_NE(corrected[i].value, base[i].value) << base[i].name;
        } else {
            EXPECT_EQ(corrected[i].value, base[i].value) << base[i].name;
        }
    }
    // clang-format off
    const ValueRow rows[] = {
        {"RLLength",          d.RLLength,          250.63958},
        {"DELength",          d.DELength,          234.319981613354},
        {"ElementLengths[0]", d.ElementLengths[0], 211.90204},
    };
    // clang-format on
    for (const ValueRow& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
}

TEST(OldNarrowDimensions, NinetyTwoPositionsStepUniformlyFromTheSeventhDirector)
{
    // The checks run at reference, small and large frequency factors, so the uniform step has to
    // scale with the factor.
    for (const double fsf : {1.0, 0.1296, 12.96}) {
        const Dimensions d = Scale(fsf, 1.0);
        EXPECT_EQ(d.CumulativeSpacings.size(), 92u);
        // From entry 8 (D07) onward each step is 90.424 × factor, e.g. 423.672 − 333.248 = 90.424.
        // Entries 0 to 7 have uneven steps and are skipped.
        for (std::size_t i = 8; i < d.CumulativeSpacings.size(); ++i)
            EXPECT_NEAR(d.CumulativeSpacings[i] - d.CumulativeSpacings[i - 1], 90.424 * fsf,
                        kTolerance)
                << "FrequencySF " << fsf << ", entry " << i;
    }
}

TEST(OldNarrowDimensions, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    // 1e307 times a size such as 114.3 is about 1.1e309, past the largest double (about 1.8e308).
    // Each row, including a negative factor, must therefore raise an overflow MathError.
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A normal return reaches ADD_FAILURE; other exception types escape the catch and gtest
        // reports them as failures.
        try {
            Scale(row.fsf, row.csf);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << row.name;
            // The message is compared in full against kOverflowMessage.
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << row.name;
        }
    }
}

TEST(OldNarrowTexts, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    // Millimetres show one decimal and inches two, e.g. 248.158 reads 248.2 and 248.158 / 25.4 =
    // 9.77. DELength 231.99998 rounds to 232.0.
    const Dimensions d = Scale(1.0, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"RPWidthValue",    "139.7",  "5.50"},
        {"RPHeightValue",   "114.3",  "4.50"},
        {"RLLengthValue",   "248.2",  "9.77"},
        {"DELengthValue",   "232.0",  "9.13"},
        {"D01toD12Value",   "209.8",  "8.26"},
        {"D13toD20Value",   "203.2",  "8.00"},
        {"D21toD30Value",   "195.6",  "7.70"},
        {"D31toD40Value",   "190.5",  "7.50"},
        {"D41toD50Value",   "188.0",  "7.40"},
        {"D51toD60Value",   "186.7",  "7.35"},
        {"D61toD70Value",   "185.7",  "7.31"},
        {"D71toD80Value",   "184.9",  "7.28"},
        {"D81toD90Value",   "184.4",  "7.26"},
        {"RLSpacingValue",  "78.7",   "3.10"},
        {"DESpacingValue",  "102.9",  "4.05"},
        {"D01SpacingValue", "131.3",  "5.17"},
        {"D02SpacingValue", "152.4",  "6.00"},
        {"D03SpacingValue", "197.6",  "7.78"},
        {"D04SpacingValue", "242.8",  "9.56"},
        {"D05SpacingValue", "274.6",  "10.81"},
        {"D06SpacingValue", "333.2",  "13.12"},
        {"D07SpacingValue", "423.7",  "16.68"},
        {"D08SpacingValue", "514.1",  "20.24"},
        {"D90SpacingValue", "7928.9", "312.16"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

TEST(OldNarrowTexts, ReflectorLoopReadsItsScaledPositionAtTenGigahertz)
{
    // The scaled reflector-loop position 10.204704 mm reads 10.2, and in inches 10.204704 / 25.4 =
    // 0.40. D90 is 1027.58 mm, or 40.46 in.
    const Dimensions d = Scale(0.1296, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"RLSpacingValue",  "10.2",   "0.40"},
        {"DESpacingValue",  "13.3",   "0.52"},
        {"D01SpacingValue", "17.0",   "0.67"},
        {"D90SpacingValue", "1027.6", "40.46"},
        {"RPWidthValue",    "18.1",   "0.71"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

TEST(OldNarrowTexts, EveryValueLabelOnceInWindowOrder)
{
    const LabelTexts texts = Texts(Scale(1.0, 1.0), false);
    // The count is four scalars and nine grouped element lengths, then all 92 positions from
    // RLSpacing (index 13) to D90Spacing (index 104). Unlike the new layouts, the first position
    // has a label too.
    ASSERT_EQ(texts.size(), 105u);
    std::set<std::string> names;
    // insert leaves .second false for a name already seen, which flags a duplicate label.
    for (const auto& t : texts)
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    // clang-format off
    struct Row { std::size_t index; const char* label; };
    const Row rows[] = {
        {0,   "RPWidthValue"},
        {2,   "RLLengthValue"},
        {3,   "DELengthValue"},
        {4,   "D01toD12Value"},
        {12,  "D81toD90Value"},
        {13,  "RLSpacingValue"},
        {14,  "DESpacingValue"},
        {15,  "D01SpacingValue"},
        {104, "D90SpacingValue"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(texts[row.index].name, row.label) << row.index;
}

TEST(OldNarrowTexts, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
    // Inch texts produced in between must not change a later millimetre run. Recomputing from the
    // same factors must give an equal Dimensions.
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

TEST(OldNarrowTexts, LongBoomsKeepOneDecimalUntilTheyNeedAnExponent)
{
    // clang-format off
    struct Row { const char* name; double fsf; bool inches; const char* label; const char* text; };
    // At 1.296, D88 is 7748.016 × 1.296 = 10041.43 mm, expected as 10041.0. At 12.96, D87 is
    // 7657.592 × 12.96 = 99242.39, still 99242.0. D88 then reaches 100414.3 and is expected as
    // 1.0041E5, keeping five significant figures in exponent form. The same D90 in inches,
    // 102758.1 / 25.4, stays plain as 4045.59.
    const Row rows[] = {
        {"1 GHz, D88",             1.296, false, "D88SpacingValue", "10041.0"},
        {"1 GHz, D89",             1.296, false, "D89SpacingValue", "10159.0"},
        {"1 GHz, D90",             1.296, false, "D90SpacingValue", "10276.0"},
        {"0.1 GHz, D87",           12.96, false, "D87SpacingValue", "99242.0"},
        {"0.1 GHz, D88",           12.96, false, "D88SpacingValue", "1.0041E5"},
        {"0.1 GHz, D89",           12.96, false, "D89SpacingValue", "1.0159E5"},
        {"0.1 GHz, D90",           12.96, false, "D90SpacingValue", "1.0276E5"},
        {"0.1 GHz, D90 in inches", 12.96, true,  "D90SpacingValue", "4045.59"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(TextOf(Texts(Scale(row.fsf, 1.0), row.inches), row.label), row.text) << row.name;
}

}  // namespace
}  // namespace halvane::OldNarrowResults
