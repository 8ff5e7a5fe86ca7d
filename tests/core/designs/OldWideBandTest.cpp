/*
 * Checks that the old wide-band design's dimensions and label texts follow its two scale factors.
 * Scale fills a TScalingData with only the frequency and corrected factors and passes it to
 * ComputeDimensions. Fields flattens a Dimensions into named values in a fixed order: the eight
 * single dimensions, then the element lengths, then the cumulative spacings. Because that order is
 * fixed, two results can be compared entry by entry by index. Texts runs AppendTexts with a '.'
 * decimal point into a fresh LabelTexts, and the text tests read it by label name or by position.
 */
#include "core/designs/OldWideBand.hpp"

#include "core/Errors.hpp"
#include "core/designs/DesignTexts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace halvane::OldWideResults {
namespace {

using testing::TextOf;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// Every other TScalingData field keeps its default, so only these two factors differ between the
// runs the tests compare.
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

// The tests pair the entries of two Fields results by index, so this order must be the same for
// every Dimensions they compare.
std::vector<Named> Fields(const Dimensions& d)
{
    std::vector<Named> fields{{"RPWidth", d.RPWidth},     {"RPHeight", d.RPHeight},
                              {"DE1Length", d.DE1Length}, {"DE2Length", d.DE2Length},
                              {"DE3Length", d.DE3Length}, {"EndtoDE1", d.EndtoDE1},
                              {"DE1toDE2", d.DE1toDE2},   {"DE2toDE3", d.DE2toDE3}};
    for (std::size_t k = 0; k < d.ElementLengths.size(); ++k)
        fields.push_back({"ElementLengths[" + std::to_string(k) + "]", d.ElementLengths[k]});
    for (std::size_t i = 0; i < d.CumulativeSpacings.size(); ++i)
        fields.push_back(
            {"CumulativeSpacings[" + std::to_string(i) + "]", d.CumulativeSpacings[i]});
    return fields;
}

bool IsElementLength(const std::string& name)
{
    // An rfind starting at position 0 can only match at the start, so this is a prefix test:
    // "ElementLengths[3]" passes, "DE1Length" does not.
    return name.rfind("ElementLengths", 0) == 0;
}

LabelTexts Texts(const Dimensions& d, bool inches)
{
    LabelTexts texts;
    // The '.' passed here is the decimal separator, which is why every expected text below uses a
    // point.
    AppendTexts(d, inches, '.', texts);
    return texts;
}

TEST(OldWideDimensions, ReferenceFactorsGiveTheReferenceDesignInMillimetres)
{
    // Factors of 1.0 give the reference design. Beyond index 8 the spacings step by 90.424, so
    // entry 91 is 422.91 + 83 × 90.424 = 7928.102.
    const Dimensions d = Scale(1.0, 1.0);
    struct Row {
        const char* name;
        double actual;
        double expected;
    };
    // clang-format off
    const Row rows[] = {
        {"RPWidth",               d.RPWidth,                139.7},
        {"RPHeight",              d.RPHeight,               114.3},
        {"DE1Length",             d.DE1Length,              250.0},
        {"DE2Length",             d.DE2Length,              235.0},
        {"DE3Length",             d.DE3Length,              215.0},
        {"EndtoDE1",              d.EndtoDE1,               10.0},
        {"DE1toDE2",              d.DE1toDE2,               40.0},
        {"DE2toDE3",              d.DE2toDE3,               20.0},
        {"ElementLengths[0]",     d.ElementLengths[0],      209.804},
        {"ElementLengths[1]",     d.ElementLengths[1],      203.2},
        {"ElementLengths[2]",     d.ElementLengths[2],      195.58},
        {"ElementLengths[3]",     d.ElementLengths[3],      190.5},
        {"ElementLengths[4]",     d.ElementLengths[4],      187.96},
        {"ElementLengths[5]",     d.ElementLengths[5],      186.69},
        {"ElementLengths[6]",     d.ElementLengths[6],      185.674},
        {"ElementLengths[7]",     d.ElementLengths[7],      184.912},
        {"ElementLengths[8]",     d.ElementLengths[8],      184.404},
        {"CumulativeSpacings[0]", d.CumulativeSpacings[0],  0.0},
        {"CumulativeSpacings[1]", d.CumulativeSpacings[1],  112.014},
        {"CumulativeSpacings[2]", d.CumulativeSpacings[2],  130.556},
        {"CumulativeSpacings[7]", d.CumulativeSpacings[7],  332.486},
        {"CumulativeSpacings[8]", d.CumulativeSpacings[8],  422.91},
        {"CumulativeSpacings[91]", d.CumulativeSpacings[91], 7928.102},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
}

// The element lengths follow CorrectedSF rather than FrequencySF. With 0.505 the first one is
// 209.804 × 0.505 = 105.95102, while the spacing 7928.102 halves to 3964.051.
TEST(OldWideDimensions, HalfTheFrequencyFactorHalvesAllButTheElementLengths)
{
    const auto reference = Fields(Scale(1.0, 1.0));
    const Dimensions d = Scale(0.5, 0.505);
    const auto half = Fields(d);
    ASSERT_EQ(half.size(), reference.size());
    for (std::size_t i = 0; i < half.size(); ++i) {
        if (!IsElementLength(half[i].name)) {
            // This uses exact equality, not a tolerance. Dividing a double by 2 loses no bits, so
            // the halved run must match the reference bit for bit.
            EXPECT_EQ(half[i].value, reference[i].value / 2) << half[i].name;
        }
    }
    EXPECT_NEAR(d.DE1Length, 125.0, kTolerance);
    EXPECT_NEAR(d.CumulativeSpacings[91], 3964.051, kTolerance);
    EXPECT_NEAR(d.ElementLengths[0], 105.95102, kTolerance);
}

// Each element length must move with CorrectedSF and ignore FrequencySF, and every other field
// must do the reverse.
TEST(OldWideDimensions, CorrectedFactorScalesTheElementLengthsAndNothingElse)
{
    const auto base = Fields(Scale(1.0, 1.0));
    const auto corrected = Fields(Scale(1.0, 1.05));
    const auto scaled = Fields(Scale(1.05, 1.0));
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::string& name = base[i].name;
        if (IsElementLength(name)) {
            EXPECT_NE(corrected[i].value, base[i].value) << name;
            EXPECT_EQ(scaled[i].value, base[i].value) << name;
        } else {
            EXPECT_EQ(corrected[i].value, base[i].value) << name;
            // CumulativeSpacings[0] is 0 at any frequency factor, as the next test shows, so it
            // cannot differ.
            if (name != "CumulativeSpacings[0]") {
                EXPECT_NE(scaled[i].value, base[i].value) << name;
            }
        }
    }
}

TEST(OldWideDimensions, ReflectorStaysAtTheOriginAndLaterDirectorsStepUniformly)
{
    // The factors include a negative one. At -0.5 the expected step is 90.424 × -0.5 = -45.212,
    // and entry 0 must still be exactly 0.
    for (const double fsf : {1.0, 0.1296, 12.96, -0.5}) {
        const Dimensions d = Scale(fsf, 1.0);
        EXPECT_EQ(d.CumulativeSpacings.size(), 92u);
        EXPECT_EQ(d.CumulativeSpacings[0], 0.0) << fsf;
        // The check starts at 8 because entries 1 to 7 have their own spacings (for example
        // 112.014 and 130.556); only from entry 8 on is the step uniform.
        for (std::size_t i = 8; i < d.CumulativeSpacings.size(); ++i)
            EXPECT_NEAR(d.CumulativeSpacings[i] - d.CumulativeSpacings[i - 1], 90.424 * fsf,
                        kTolerance)
                << "FrequencySF " << fsf << ", entry " << i;
    }
}

TEST(OldWideDimensions, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    // 1e307 times any figure above about 18 mm, such as DE1Length's 250, exceeds the largest
    // double. Each row therefore expects a MathError rather than an infinite result.
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        try {
            Scale(row.fsf, row.csf);
            // This line is reached only if Scale returned normally. An exception of any other type
            // escapes the loop and fails the test on its own.
            ADD_FAILURE() << row.name << ": no error";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::Overflow) << row.name;
            EXPECT_EQ(std::string(e.what()), kOverflowMessage) << row.name;
        }
    }
}

// Millimetre texts have one decimal and inch texts two: 139.7 / 25.4 = 5.50. D10SpacingValue comes
// from entry 11, 422.91 + 3 × 90.424 = 694.182, which reads "694.2".
TEST(OldWideTexts, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    const Dimensions d = Scale(1.0, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"RPWidthValue",    "139.7",  "5.50"},
        {"RPHeightValue",   "114.3",  "4.50"},
        {"DE1LengthValue",  "250.0",  "9.84"},
        {"DE2LengthValue",  "235.0",  "9.25"},
        {"DE3LengthValue",  "215.0",  "8.46"},
        {"EndtoDE1Value",   "10.0",   "0.39"},
        {"DE1toDE2Value",   "40.0",   "1.57"},
        {"DE2toDE3Value",   "20.0",   "0.79"},
        {"D01toD12Value",   "209.8",  "8.26"},
        {"D13toD20Value",   "203.2",  "8.00"},
        {"D21toD30Value",   "195.6",  "7.70"},
        {"D41toD50Value",   "188.0",  "7.40"},
        {"D81toD90Value",   "184.4",  "7.26"},
        {"DESpacingValue",  "112.0",  "4.41"},
        {"D01SpacingValue", "130.6",  "5.14"},
        {"D06SpacingValue", "332.5",  "13.09"},
        {"D07SpacingValue", "422.9",  "16.65"},
        {"D10SpacingValue", "694.2",  "27.33"},
        {"D11SpacingValue", "784.6",  "30.89"},
        {"D90SpacingValue", "7928.1", "312.13"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

// There are 108 labels. Indices 0–7 are the single dimensions, 8–16 the element-length groups, 17
// DESpacing, and 18–107 D01 to D90. The reflector's spacing at the origin gets none.
TEST(OldWideTexts, EveryValueLabelOnceInWindowOrderAndNoneForTheReflector)
{
    const LabelTexts texts = Texts(Scale(1.0, 1.0), false);
    ASSERT_EQ(texts.size(), 108u);
    std::set<std::string> names;
    // set::insert returns false in .second when the name is already present, so a repeated label
    // fails here.
    for (const auto& t : texts)
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    // clang-format off
    struct Row { std::size_t index; const char* label; };
    const Row rows[] = {
        {0,   "RPWidthValue"},
        {7,   "DE2toDE3Value"},
        {8,   "D01toD12Value"},
        {16,  "D81toD90Value"},
        {17,  "DESpacingValue"},
        {18,  "D01SpacingValue"},
        {107, "D90SpacingValue"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(texts[row.index].name, row.label) << row.index;
    EXPECT_EQ(names.count("RLSpacingValue"), 0u);
}

// The inch run sits between two millimetre runs and its result is thrown away. The test passes
// only if neither a fresh ComputeDimensions nor the second millimetre run differs from the first.
TEST(OldWideTexts, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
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

// The expected millimetre texts hold five significant figures. 7928.102 × 1.296 ≈ 10274.8 reads
// "10275.0", and 7928.102 × 12.6133 ≈ 99999.5 rounds to 1E5, where the exponent form begins with
// trailing zeros dropped. Inch texts hold six figures: 102748.2 / 25.4 reads "4045.20".
TEST(OldWideTexts, LongBoomsKeepOneDecimalUntilTheyNeedAnExponent)
{
    // clang-format off
    struct Row { const char* name; double fsf; bool inches; const char* label; const char* text; };
    const Row rows[] = {
        {"1 GHz, D90",                 1.296,   false, "D90SpacingValue", "10275.0"},
        {"just below 100000 mm",       12.6132, false, "D90SpacingValue", "99999.0"},
        {"rounds up to 100000 mm",     12.6133, false, "D90SpacingValue", "1E5"},
        {"0.1 GHz, D87",               12.96,   false, "D87SpacingValue", "99233.0"},
        {"0.1 GHz, D88",               12.96,   false, "D88SpacingValue", "1.004E5"},
        {"0.1 GHz, D89",               12.96,   false, "D89SpacingValue", "1.0158E5"},
        {"0.1 GHz, D90",               12.96,   false, "D90SpacingValue", "1.0275E5"},
        {"0.1 GHz, D90 in inches",     12.96,   true,  "D90SpacingValue", "4045.20"},
        {"a million inches",           3204.0,  true,  "D90SpacingValue", "1.00006E6"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(TextOf(Texts(Scale(row.fsf, 1.0), row.inches), row.label), row.text) << row.name;
}

}  // namespace
}  // namespace halvane::OldWideResults
