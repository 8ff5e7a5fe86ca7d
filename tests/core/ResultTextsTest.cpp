/*
 * Checks the label texts that ResultTexts builds for each design in millimetres and in inches: a
 * fixed block of common rows comes first, then the design's own rows in the order DesignTexts
 * gives them, with each label name appearing once. A parameterised suite runs four checks on every
 * design, starting from scaling data calculated from the default field numbers and flags. A second
 * suite compares chosen common rows with worked examples for three input sets. TextOf finds rows
 * by name, so that suite does not depend on where a row sits.
 */
#include "core/ResultRows.hpp"

#include "core/DesignRegistry.hpp"
#include "core/Errors.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace halvane {
namespace {

// CommonTexts must return exactly this many rows. ResultTexts entries below this index are
// compared with the common rows, and the rest with the design's own rows.
constexpr std::size_t kCommonRows = 15;

// Searches by label name. On a miss it records a non-fatal failure and returns an empty string, so
// the caller's EXPECT_EQ fails as well but the test goes on to check the remaining rows.
std::string TextOf(const LabelTexts& texts, const std::string& name)
{
    for (const auto& t : texts)
        if (t.name == name)
            return t.text;
    ADD_FAILURE() << "no value label " << name;
    return {};
}

struct DesignCase {
    const char* name;
    Design design;
    std::size_t labels;  // common rows included
};

// Lets GoogleTest print a case by its name alone rather than by the raw bytes of the struct.
void PrintTo(const DesignCase& c, std::ostream* os)
{
    *os << c.name;
}

// The design's own texts, from its model as the design computes it.
LabelTexts TextsOfDesign(Design design, const TScalingData& data, bool inches)
{
    // The model is built with the unit flag set to match the texts, so the expected design rows
    // are in the same units as those ResultTexts produces.
    return DesignTexts(ComputeModel(design, data, {.IsInches = inches}), inches, '.');
}

class ResultTextsForDesign : public testing::TestWithParam<DesignCase> {
protected:
    // Scaling data from the default field numbers and flags, which every check in this suite
    // starts from.
    const TScalingData defaults_ = Calculate(FieldNumbers{}, ModeFlags{});
};

TEST_P(ResultTextsForDesign, CommonRowsThenTheDesignRowsEachLabelOnce)
{
    // Both units are checked because sizes print differently in each: one decimal in millimetres
    // and two in inches, as the worked examples below show.
    for (const bool inches : {false, true}) {
        const LabelTexts texts = ResultTexts(GetParam().design, defaults_, inches, '.');
        ASSERT_EQ(texts.size(), GetParam().labels);
        std::set<std::string> names;
        // insert returns false in second for a name already seen, so each repeated label is
        // reported by name.
        for (const auto& t : texts)
            EXPECT_TRUE(names.insert(t.name).second) << "twice: " << t.name;

        const LabelTexts common = CommonTexts(defaults_, inches, '.');
        ASSERT_EQ(common.size(), kCommonRows);
        const LabelTexts design = TextsOfDesign(GetParam().design, defaults_, inches);
        // Once both counts agree, the split at kCommonRows lines the two lists up exactly; for
        // OldWide that is 15 common rows and 108 design rows out of 123.
        ASSERT_EQ(common.size() + design.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const LabelText& expected = i < kCommonRows ? common[i] : design[i - kCommonRows];
            EXPECT_EQ(texts[i].name, expected.name) << i;
            EXPECT_EQ(texts[i].text, expected.text) << expected.name;
        }
    }
}

TEST_P(ResultTextsForDesign, InchesInBetweenLeaveTheMillimetreTextsUnchanged)
{
    const LabelTexts first = ResultTexts(GetParam().design, defaults_, false, '.');
    // The result is discarded; the test only checks whether this inch call changes a later
    // millimetre call.
    ResultTexts(GetParam().design, defaults_, true, '.');
    const LabelTexts second = ResultTexts(GetParam().design, defaults_, false, '.');
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].text, first[i].text) << first[i].name;
}

TEST_P(ResultTextsForDesign, DesignRowsUseTheGivenDecimalSeparator)
{
    const LabelTexts texts = ResultTexts(GetParam().design, defaults_, false, ',');
    // Only the design rows are scanned for a '.'. FrequencyValue is a common row, so the check on
    // it below shows the separator applies to the common rows too.
    for (std::size_t i = kCommonRows; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].text.find('.'), std::string::npos) << texts[i].name;
    EXPECT_EQ(TextOf(texts, "FrequencyValue"), "1,2960");
    EXPECT_EQ(TextOf(texts, "D01toD12Value"), "212,5");
}

TEST_P(ResultTextsForDesign, AbsurdScalingFactorOverflowsBeforeAnyText)
{
    TScalingData data = defaults_;
    // The default frequency multiplied by a factor this large overflows, so ResultTexts must throw
    // a MathError instead of returning rows. ADD_FAILURE flags a normal return, and an exception
    // of any other type escapes and fails the test.
    data.FrequencySF = 1e307;
    try {
        ResultTexts(GetParam().design, data, false, '.');
        ADD_FAILURE() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(e.kind(), MathError::Kind::Overflow);
        // Checks both the error kind and that the message is the shared overflow text.
        EXPECT_EQ(std::string(e.what()), kOverflowMessage);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AllDesigns, ResultTextsForDesign, testing::Values(
    DesignCase{"OldWide",   Design::OldWide,   123},
    DesignCase{"OldNarrow", Design::OldNarrow, 120},
    DesignCase{"NewWide",   Design::NewWide,   37},
    DesignCase{"NewNarrow", Design::NewNarrow, 32}),
    [](const testing::TestParamInfo<DesignCase>& info) { return std::string(info.param.name); });
// clang-format on

struct CommonRowsCase {
    const char* name;
    FieldNumbers numbers;
    ModeFlags flags;
    // Only the listed labels are checked, each found by name, so the order of this list does not
    // matter.
    std::vector<LabelText> expected;
};

void PrintTo(const CommonRowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommonRows : public testing::TestWithParam<CommonRowsCase> {};

TEST_P(CommonRows, ShowTheFactorsAndSizesOfTheWorkedExample)
{
    const CommonRowsCase& c = GetParam();
    // Factors print with four decimals, and each percent row is its factor times 100; for example,
    // a BoomCF of 0.3939792 shows as 0.3940 and 39.3979.
    const TScalingData data = Calculate(c.numbers, c.flags);
    // OldWide is enough here because the common rows come from CommonTexts, which takes no design,
    // as the first suite checks.
    const LabelTexts texts = ResultTexts(Design::OldWide, data, c.flags.IsInches, '.');
    for (const LabelText& row : c.expected)
        EXPECT_EQ(TextOf(texts, row.name), row.text) << row.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedExamples, CommonRows, testing::Values(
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

}  // namespace
}  // namespace halvane
