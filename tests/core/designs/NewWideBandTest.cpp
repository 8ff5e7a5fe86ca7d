/*
 * Checks the wide-band design in its new layout: ComputeDimensions scales a reference design by
 * two factors, and AppendTexts renders the result as window labels. Unlike the narrow design, only
 * ElementLength follows the corrected factor. The three DE lengths and their gaps follow the
 * frequency factor along with the RP and positions. The helpers wrap the factors, flatten a
 * Dimensions into ordered named values, and collect texts for one unit. This lets tests compare
 * runs index by index and check label order, rounding and overflow.
 */
#include "core/designs/NewWideBand.hpp"

#include "core/Errors.hpp"
#include "core/designs/DesignTexts.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace halvane::NewWideResults {
namespace {

using testing::TextOf;

// Far below the 0.1 mm the window shows; running sums may differ from the
// decimal figures in the last bits.
constexpr double kTolerance = 1e-9;

// Only the two factors are set; the rest of TScalingData keeps its defaults in every test.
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

// Nine scalars, then every cumulative position, in a fixed order; the comparison tests pair
// entries from two calls by index and pick out ElementLength by this exact name.
std::vector<Named> Fields(const Dimensions& d)
{
    std::vector<Named> fields{
        {"RPWidth", d.RPWidth},     {"RPHeight", d.RPHeight},   {"DE1Length", d.DE1Length},
        {"DE2Length", d.DE2Length}, {"DE3Length", d.DE3Length}, {"EndtoDE1", d.EndtoDE1},
        {"DE1toDE2", d.DE1toDE2},   {"DE2toDE3", d.DE2toDE3},   {"ElementLength", d.ElementLength}};
    for (std::size_t i = 0; i < d.CumulativeSpacings.size(); ++i)
        fields.push_back(
            {"CumulativeSpacings[" + std::to_string(i) + "]", d.CumulativeSpacings[i]});
    return fields;
}

LabelTexts Texts(const Dimensions& d, bool inches)
{
    // A fresh list per call keeps millimetre and inch results apart.
    LabelTexts texts;
    AppendTexts(d, inches, '.', texts);
    return texts;
}

TEST(NewWideDimensions, ReferenceFactorsGiveTheReferenceDesignInMillimetres)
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
        {"DE1Length",     d.DE1Length,     250.0},
        {"DE2Length",     d.DE2Length,     235.0},
        {"DE3Length",     d.DE3Length,     215.0},
        {"EndtoDE1",      d.EndtoDE1,      10.0},
        {"DE1toDE2",      d.DE1toDE2,      40.0},
        {"DE2toDE3",      d.DE2toDE3,      20.0},
        {"ElementLength", d.ElementLength, 209.804},
    };
    // The positions start at the origin and then run through the same steps as the narrow design.
    // Only the first step is longer: 85.852 instead of 52.07, so every later position is 33.782
    // further out, e.g. 963.93 + 33.782 = 997.712.
    const double positions[] = {0.0,     85.852,  106.68,  153.924, 212.852, 286.004, 364.744,
                                455.168, 545.592, 636.016, 726.44,  816.864, 907.288, 997.712};
    // clang-format on
    for (const Row& row : rows)
        EXPECT_NEAR(row.actual, row.expected, kTolerance) << row.name;
    // ASSERT ends the test on a count mismatch so the loop cannot index past either array.
    ASSERT_EQ(d.CumulativeSpacings.size(), std::size(positions));
    for (std::size_t i = 0; i < std::size(positions); ++i)
        EXPECT_NEAR(d.CumulativeSpacings[i], positions[i], kTolerance) << "entry " << i;
}

TEST(NewWideDimensions, StepsFollowTheTableThenRepeatItsLastEntrySixTimes)
{
    // Entry 7 is used once and entry 8 six times; they hold the same value.
    EXPECT_EQ(RefSpacings[7], RefSpacings[8]);
    // Seven table steps come first, then the last one, 90.424, six more times; each step is the
    // difference of neighbouring positions.
    const Dimensions d = Scale(1.0, 1.0);
    // clang-format off
    const double steps[] = {85.852, 20.828, 47.244, 58.928, 73.152, 78.74, 90.424,
                            90.424, 90.424, 90.424, 90.424, 90.424, 90.424};
    // clang-format on
    for (std::size_t i = 1; i < d.CumulativeSpacings.size(); ++i)
        EXPECT_NEAR(d.CumulativeSpacings[i] - d.CumulativeSpacings[i - 1], steps[i - 1], kTolerance)
            << "entry " << i;
}

TEST(NewWideDimensions, CorrectedFactorScalesOnlyTheElementLength)
{
    const auto base = Fields(Scale(1.0, 1.0));
    // The DE lengths and gaps must stay bit-identical under a 5% corrected rise; only 209.804 ×
    // 1.05 = 220.2942 moves.
    const Dimensions d = Scale(1.0, 1.05);
    const auto corrected = Fields(d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (base[i].name == "ElementLength") {
            EXPECT_NE(corrected[i].value, base[i].value);
        } else {
            EXPECT_EQ(corrected[i].value, base[i].value) << base[i].name;
        }
    }
    EXPECT_NEAR(d.ElementLength, 220.2942, kTolerance);
}

TEST(NewWideDimensions, DoubleFrequencyFactorDoublesAllButTheElementLength)
{
    const auto base = Fields(Scale(1.0, 1.0));
    const Dimensions d = Scale(2.0, 1.0);
    const auto doubled = Fields(d);
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (base[i].name == "ElementLength") {
            EXPECT_EQ(doubled[i].value, base[i].value);
        } else {
            // Doubling is exact in binary floating point, so even the running sums must match 2 ×
            // base with no tolerance.
            EXPECT_EQ(doubled[i].value, 2 * base[i].value) << base[i].name;
        }
    }
    EXPECT_EQ(d.CumulativeSpacings[0], 0.0);
    // 997.712 × 2 = 1995.424, while the origin stays at 0.0.
    EXPECT_NEAR(d.CumulativeSpacings[13], 1995.424, kTolerance);
}

TEST(NewWideDimensions, AbsurdFactorsOverflow)
{
    // clang-format off
    struct Row { const char* name; double fsf; double csf; };
    // 1e307 times the smallest size here, EndtoDE1 at 10.0, already reaches 1e308. Larger sizes go
    // past the largest double (about 1.8e308), so ComputeDimensions must throw. A negative factor
    // counts as overflow as well.
    const Row rows[] = {
        {"huge frequency factor",          1e307,  1.0},
        {"huge negative frequency factor", -1e307, 1.0},
        {"huge corrected factor",          1.0,    1e307},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A normal return reaches ADD_FAILURE; an exception of another type escapes the catch and
        // fails the test through gtest.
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

// One decimal in millimetres and two in inches: 10.0 mm reads 0.39 in since 10 / 25.4 = 0.3937,
// and 250.0 keeps its trailing zero.
TEST(NewWideTexts, ReferenceDesignReadsAsTheDrawingInBothUnits)
{
    const Dimensions d = Scale(1.0, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"RPWidthValue",    "115.3", "4.54"},
        {"RPHeightValue",   "94.0",  "3.70"},
        {"DE1LengthValue",  "250.0", "9.84"},
        {"DE2LengthValue",  "235.0", "9.25"},
        {"DE3LengthValue",  "215.0", "8.46"},
        {"EndtoDE1Value",   "10.0",  "0.39"},
        {"DE1toDE2Value",   "40.0",  "1.57"},
        {"DE2toDE3Value",   "20.0",  "0.79"},
        {"D01toD12Value",   "209.8", "8.26"},
        {"DESpacingValue",  "85.9",  "3.38"},
        {"D01SpacingValue", "106.7", "4.20"},
        {"D02SpacingValue", "153.9", "6.06"},
        {"D03SpacingValue", "212.9", "8.38"},
        {"D04SpacingValue", "286.0", "11.26"},
        {"D05SpacingValue", "364.7", "14.36"},
        {"D06SpacingValue", "455.2", "17.92"},
        {"D07SpacingValue", "545.6", "21.48"},
        {"D08SpacingValue", "636.0", "25.04"},
        {"D09SpacingValue", "726.4", "28.60"},
        {"D10SpacingValue", "816.9", "32.16"},
        {"D11SpacingValue", "907.3", "35.72"},
        {"D12SpacingValue", "997.7", "39.28"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

TEST(NewWideTexts, EveryValueLabelOnceInWindowOrderAndNoneForTheOrigin)
{
    const LabelTexts texts = Texts(Scale(1.0, 1.0), false);
    // Eight scalars (RP, three DE lengths, three gaps) and D01toD12, then thirteen positions from
    // DESpacing to D12Spacing. Entry 0, the origin, has no label, so RLSpacingValue must not
    // appear.
    ASSERT_EQ(texts.size(), 22u);
    std::set<std::string> names;
    // insert reports false in .second for a name already present, flagging a duplicate label.
    for (const auto& t : texts)
        EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;
    // clang-format off
    struct Row { std::size_t index; const char* label; };
    const Row rows[] = {
        {0,  "RPWidthValue"},
        {7,  "DE2toDE3Value"},
        {8,  "D01toD12Value"},
        {9,  "DESpacingValue"},
        {10, "D01SpacingValue"},
        {21, "D12SpacingValue"},
    };
    // clang-format on
    for (const Row& row : rows)
        EXPECT_EQ(texts[row.index].name, row.label) << row.index;
    EXPECT_EQ(names.count("RLSpacingValue"), 0u);
}

TEST(NewWideTexts, InchesThenMillimetresGiveTheMillimetreTextsAgain)
{
    // Producing inch texts in between must leave the next millimetre run unchanged. The same
    // factors must also rebuild an equal Dimensions.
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

TEST(NewWideTexts, PositionsOfTenMetresOrMoreKeepOneDecimal)
{
    // D11 is 907.288 × 12.96 = 11758.45 mm, expected as 11758.0 (five significant figures plus
    // .0). In inches it is 11758.45 / 25.4 = 462.93; D12 reaches 997.712 × 12.96 = 12930.35.
    const Dimensions d = Scale(12.96, 1.0);
    const LabelTexts mm = Texts(d, false);
    const LabelTexts in = Texts(d, true);
    // clang-format off
    const testing::TextRow rows[] = {
        {"D11SpacingValue", "11758.0", "462.93"},
        {"D12SpacingValue", "12930.0", "509.07"},
    };
    // clang-format on
    testing::ExpectTexts(mm, in, rows);
}

}  // namespace
}  // namespace halvane::NewWideResults
