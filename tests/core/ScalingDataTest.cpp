// Calculate: the worked examples field by field, the rounding of the width
// factor, which fields are read and in what order, and what a failure leaves.
#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace halvane {
namespace {

using Texts = std::map<Field, std::string>;

// The input window's start texts.
Texts StartTexts()
{
    // Each text parses to the matching FieldNumbers default, which
    // NumbersOverloadMatchesTheTextReading relies on.
    return {{Field::Frequency, "1.296"},   {Field::RodDiameter, "2.4"},
            {Field::ElementWidth, "5.0"},  {Field::ElementThickness, "0.5"},
            {Field::BoomDiameter, "12.7"}, {Field::BoomWidth, "12.7"}};
}

// Reads fields from texts as the window does, and remembers what it read.
struct TextReader {
    Texts texts;
    // Every field Calculate asks for is recorded in call order, including a field whose text then
    // fails to parse.
    std::vector<Field> reads;

    FieldReader Reader()
    {
        // The lambda captures this, so the TextReader must outlive every call to it; the helpers
        // below keep the reader as a local for the whole Calculate call.
        return [this](Field field) {
            reads.push_back(field);
            // texts.at throws std::out_of_range for a field missing from the map, so a read of a
            // field the test left out escapes the Error handler in FailureOf.
            return ParseFloat(texts.at(field));
        };
    }
};

// A record whose every field shows whether a calculation wrote it.
TScalingData Earlier()
{
    // Distinct values unlike any result, so a field that Calculate does not write still holds its
    // 10xx value afterwards; for example, BoomWidth stays 1005 in the rod tests.
    return {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};
}

TScalingData CalculateTexts(const Texts& texts, ModeFlags flags, TScalingData data = Earlier())
{
    TextReader reader{texts, {}};
    // Calculate fills data in place, and the copy holding the result is returned.
    Calculate(data, reader.Reader(), flags);
    return data;
}

// The message of the failure that Calculate reports; empty when it succeeds.
std::string FailureOf(TScalingData& data, const Texts& texts, ModeFlags flags)
{
    TextReader reader{texts, {}};
    try {
        // data is taken by reference so the caller can inspect the fields written before a
        // failure. Reaching the return below means no Error was thrown.
        Calculate(data, reader.Reader(), flags);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

struct FieldRow {
    const char* name;
    // A pointer to a member, so one table can name any double field of the record.
    double TScalingData::*field;
    double expected;
    double tolerance;  // half a unit of the last digit given; 0 where it is exact
};

void ExpectFields(const TScalingData& data, const std::vector<FieldRow>& rows)
{
    for (const FieldRow& row : rows) {
        // Exact comparison for values that are copied or computed without rounding, and a
        // tolerance check otherwise.
        if (row.tolerance == 0)
            EXPECT_EQ(data.*row.field, row.expected) << row.name;
        else
            EXPECT_NEAR(data.*row.field, row.expected, row.tolerance) << row.name;
    }
}

using D = TScalingData;

TEST(Calculate, DefaultsRodAndRoundBoomInMillimetres)
{
    // Rod mode derives the element width from the diameter, 2.4 × 0.82 = 1.968, and sets the
    // thickness equal to it. The totals add the factors as percents, 0.8384128 + 0.46 = 1.2984128,
    // and CorrectedSF is 1.0 × (1 + 1.2984128 / 100).
    const TScalingData data = CalculateTexts(StartTexts(), {false, false, false});
    // clang-format off
    ExpectFields(data, {
        {"Frequency",        &D::Frequency,        1.296,       0},
        {"FrequencySF",      &D::FrequencySF,      1.0,         0},
        {"ElementWidth",     &D::ElementWidth,     1.968,       5e-4},
        {"ElementThickness", &D::ElementThickness, data.ElementWidth, 0},
        {"RodDiameter",      &D::RodDiameter,      2.4,         0},
        {"BoomDiameter",     &D::BoomDiameter,     12.7,        0},
        {"RefBoomDiameter",  &D::RefBoomDiameter,  12.7,        0},
        {"BoomCF",           &D::BoomCF,           2.88e-13,    5e-16},
        {"ThicknessCF",      &D::ThicknessCF,      0.008384128, 5e-10},
        {"WidthCF",          &D::WidthCF,          0.46,        0},
        {"TotalCF",          &D::TotalCF,          1.2984128,   5e-8},
        {"CorrectedSF",      &D::CorrectedSF,      1.012984128, 5e-10},
        {"BoomWidth kept",   &D::BoomWidth,        1005,        0},
    });
    // clang-format on
}

TEST(Calculate, StripAndSquareBoomInMillimetres)
{
    Texts texts = StartTexts();
    texts[Field::Frequency] = "10.368";
    // FrequencySF = 1.296 / 10.368 = 0.125. The square boom's width becomes a diameter of 12.7 ×
    // 1.18 = 14.986, and RefBoomDiameter = 14.986 / 0.125 = 119.888. TotalCF = 39.39792 + 2.19396
    // − 8.51 = 33.08188, and CorrectedSF = 0.125 × 1.3308188.
    const TScalingData data = CalculateTexts(texts, {true, true, false});
    // clang-format off
    ExpectFields(data, {
        {"Frequency",        &D::Frequency,        10.368,      0},
        {"FrequencySF",      &D::FrequencySF,      0.125,       5e-4},
        {"ElementWidth",     &D::ElementWidth,     5.0,         0},
        {"ElementThickness", &D::ElementThickness, 0.5,         0},
        {"RodDiameter kept", &D::RodDiameter,      1003,        0},
        {"BoomWidth",        &D::BoomWidth,        12.7,        0},
        {"BoomDiameter",     &D::BoomDiameter,     14.986,      5e-4},
        {"RefBoomDiameter",  &D::RefBoomDiameter,  119.888,     5e-4},
        {"BoomCF",           &D::BoomCF,           0.3939792,   5e-8},
        {"ThicknessCF",      &D::ThicknessCF,      0.0219396,   5e-8},
        {"WidthCF",          &D::WidthCF,          -8.51,       0},
        {"TotalCF",          &D::TotalCF,          33.08188,    5e-6},
        {"CorrectedSF",      &D::CorrectedSF,      0.16635235,  5e-9},
    });
    // clang-format on
}

TEST(Calculate, RodAndRoundBoomInInches)
{
    Texts texts = StartTexts();
    texts[Field::Frequency] = "2.32";
    texts[Field::RodDiameter] = "0.1";
    texts[Field::BoomDiameter] = "0.5";
    // RodDiameter keeps the typed 0.1, while the derived sizes are in millimetres: the 0.1 in rod
    // is 2.54 mm, which gives 2.54 × 0.82 = 2.0828, and the 0.5 in boom is 12.7 mm.
    // RefBoomDiameter = 12.7 / (1.296 / 2.32) ≈ 22.73457.
    const TScalingData data = CalculateTexts(texts, {false, false, true});
    // clang-format off
    ExpectFields(data, {
        {"Frequency",        &D::Frequency,        2.32,        0},
        {"RodDiameter",      &D::RodDiameter,      0.1,         0},
        {"ElementWidth",     &D::ElementWidth,     2.0828,      5e-5},
        {"ElementThickness", &D::ElementThickness, data.ElementWidth, 0},
        {"BoomDiameter",     &D::BoomDiameter,     12.7,        0},
        {"BoomWidth kept",   &D::BoomWidth,        1005,        0},
        {"FrequencySF",      &D::FrequencySF,      0.5586207,   5e-8},
        {"RefBoomDiameter",  &D::RefBoomDiameter,  22.73457,    5e-6},
        {"BoomCF",           &D::BoomCF,           0.0096834,   5e-8},
        {"ThicknessCF",      &D::ThicknessCF,      0.0201282,   5e-8},
        {"WidthCF",          &D::WidthCF,          0.19,        0},
        {"TotalCF",          &D::TotalCF,          3.171162,    5e-7},
        {"CorrectedSF",      &D::CorrectedSF,      0.5763355,   5e-8},
    });
    // clang-format on
}

// All eight combinations of the positional flags are compared, in the order strip, square boom,
// inches.
TEST(Calculate, NumbersOverloadMatchesTheTextReading)
{
    // clang-format off
    const ModeFlags modes[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {true, true, false},
        {false, false, true},  {true, false, true},  {false, true, true},  {true, true, true},
    };
    // clang-format on
    for (const ModeFlags flags : modes) {
        TScalingData fromTexts;
        TextReader reader{StartTexts(), {}};
        Calculate(fromTexts, reader.Reader(), flags);
        // The two overloads must produce equal records for the same inputs; the stream output
        // names the flags of any failing mode.
        EXPECT_EQ(Calculate(FieldNumbers{}, flags), fromTexts)
            << flags.IsStrip << flags.IsSquareBoom << flags.IsInches;
    }
}

TEST(Calculate, WidthFactorRoundsAnExactHalfToEven)
{
    // Element widths (mm, at 1.296 GHz) for which the width polynomial p is
    // exactly j/8 with j odd, so 100 x p ends in .5. Found by searching the
    // doubles next to each root.
    // clang-format off
    const struct { const char* name; long double width; double widthCF; } rows[] = {
        {"37.5 up to 38",         0x1.4678c3e090015p+1L, 0.38},
        {"62.5 down to 62",       0x1.594e42dc507afp-1L, 0.62},
        {"-62.5 up to -62",       0x1.f945744bdf22cp+2L, -0.62},
        {"-837.5 down to -838",   0x1.37642f89cc5eep+5L, -8.38},
        {"-862.5 up to -862",     0x1.48c9633fd39abp+5L, -8.62},
    };
    // clang-format on
    for (const auto& row : rows) {
        FieldNumbers numbers;
        numbers.ElementWidth = row.width;
        // Strip mode at the default 1.296 GHz makes FrequencySF exactly 1, so WidthCF depends only
        // on the given width. The expected values show a tie going to the even hundredth, for
        // example 37.5 to 38 and −862.5 to −862.
        const TScalingData data = Calculate(numbers, {true, false, false});
        EXPECT_EQ(data.FrequencySF, 1.0) << row.name;
        EXPECT_EQ(data.WidthCF, row.widthCF) << row.name;
    }
}

TEST(Calculate, ReadsOnlyTheSelectedFieldsInStepOrder)
{
    using F = Field;
    // clang-format off
    const struct { const char* name; ModeFlags flags; std::vector<Field> reads; } rows[] = {
        {"rod, round",            {false, false, false}, {F::Frequency, F::RodDiameter, F::BoomDiameter}},
        {"rod, square",           {false, true,  false}, {F::Frequency, F::RodDiameter, F::BoomWidth}},
        {"strip, round",          {true,  false, false}, {F::Frequency, F::ElementWidth, F::ElementThickness, F::BoomDiameter}},
        {"strip, square",         {true,  true,  false}, {F::Frequency, F::ElementWidth, F::ElementThickness, F::BoomWidth}},
        {"rod, round, inches",    {false, false, true},  {F::Frequency, F::RodDiameter, F::BoomDiameter}},
        {"strip, square, inches", {true,  true,  true},  {F::Frequency, F::ElementWidth, F::ElementThickness, F::BoomWidth}},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The start texts hold a valid number for every field, so the recorded reads depend only
        // on which fields the flags select. The inches flag does not change the order.
        TextReader reader{StartTexts(), {}};
        TScalingData data;
        Calculate(data, reader.Reader(), row.flags);
        EXPECT_EQ(reader.reads, row.reads) << row.name;

        // Hidden fields holding no number do not stop the calculation.
        Texts texts;
        // try_emplace leaves the read fields as they are and fills only the other fields with text
        // that cannot parse, so any read of a field the mode does not use would become an error.
        for (const Field field : row.reads)
            texts[field] = StartTexts().at(field);
        for (Field field :
             {F::RodDiameter, F::ElementWidth, F::ElementThickness, F::BoomDiameter, F::BoomWidth})
            texts.try_emplace(field, "not read");
        TScalingData fromHidden;
        EXPECT_EQ(FailureOf(fromHidden, texts, row.flags), "") << row.name;
        // The unread fields must not change the result either.
        EXPECT_EQ(fromHidden, data) << row.name;
    }
}

TEST(Calculate, ReportsTheFirstFailureInStepOrder)
{
    // The three numeric error texts, plus the parse message built around the offending text,
    // exactly as Error::message() returns them.
    const std::string zeroDivide(kDivisionByZeroMessage);
    const std::string overflow(kOverflowMessage);
    const std::string invalid(kInvalidOperationMessage);
    const auto notANumber = [](const std::string& text) {
        return "'" + text + "' is not a valid floating point value";
    };
    // clang-format off
    const struct { const char* name; ModeFlags flags; Texts changes; std::string message; } rows[] = {
        {"frequency no number",       {}, {{Field::Frequency, "1,296"}, {Field::RodDiameter, "x"}}, notANumber("1,296")},
        {"zero frequency before rod", {}, {{Field::Frequency, "0"}, {Field::RodDiameter, "x"}},     zeroDivide},
        {"zero frequency",            {}, {{Field::Frequency, " 0 "}},                             zeroDivide},
        {"negative zero frequency",   {}, {{Field::Frequency, "-0"}},                              zeroDivide},
        {"rod before boom",           {}, {{Field::RodDiameter, "2.4mm"}, {Field::BoomDiameter, "?"}}, notANumber("2.4mm")},
        {"width before thickness",    {true, false, false}, {{Field::ElementWidth, "a"}, {Field::ElementThickness, "b"}}, notANumber("a")},
        {"thickness before boom",     {true, false, false}, {{Field::ElementThickness, "b"}, {Field::BoomDiameter, "c"}}, notANumber("b")},
        {"boom width",                {false, true, false}, {{Field::BoomWidth, " 12 7 "}},       notANumber(" 12 7 ")},
        {"typed frequency too big",   {}, {{Field::Frequency, "1e309"}},                          overflow},
        {"tiny frequency",            {}, {{Field::Frequency, "1e-320"}},                         overflow},
        {"typed rod too big",         {}, {{Field::RodDiameter, "1e309"}},                        overflow},
        {"typed width too big",       {true, false, false}, {{Field::ElementWidth, "-1e309"}},    overflow},
        {"typed boom width too big",  {false, true, false}, {{Field::BoomWidth, "2e308"}},        overflow},
        {"boom width times 1.18",     {false, true, false}, {{Field::BoomWidth, "1.7e308"}},      overflow},
        {"inch conversion",           {false, false, true}, {{Field::BoomDiameter, "1e307"}},     overflow},
        {"boom at reference",         {}, {{Field::Frequency, "12.96"}, {Field::BoomDiameter, "1e308"}}, overflow},
        {"boom polynomial",           {}, {{Field::BoomDiameter, "1e200"}},                       overflow},
        {"thickness at reference",    {true, false, false}, {{Field::Frequency, "12.96"}, {Field::ElementThickness, "1e308"}}, overflow},
        {"width polynomial",          {true, false, false}, {{Field::ElementWidth, "1e110"}},     overflow},
        {"width factor beyond int64", {true, false, false}, {{Field::ElementWidth, "1e7"}},       invalid},
        {"negative beyond int64",     {true, false, false}, {{Field::ElementWidth, "-1e7"}},      invalid},
        {"width factor within int64", {true, false, false}, {{Field::ElementWidth, "1e6"}},       ""},
        {"negative frequency",        {}, {{Field::Frequency, "-1.296"}},                         ""},
        {"negative sizes",            {true, true, true}, {{Field::ElementWidth, "-1"}, {Field::BoomWidth, "-1"}}, ""},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Each row pairs a faulty field with a faulty later field, so the message shows which step
        // ran first; frequency "0" with rod "x" reports division by zero, not the rod's parse
        // error. Spaces around a number parse (" 0 ") but spaces inside one do not (" 12 7 "). A
        // frequency of 1e-320 overflows because 1.296 / 1e-320 exceeds the largest double. An
        // empty message means the calculation must succeed, as it does for negative sizes and for
        // a width of 1e6.
        Texts texts = StartTexts();
        for (const auto& [field, text] : row.changes)
            texts[field] = text;
        // Every row starts from the Earlier() record and the full start texts, with only its own
        // changes applied.
        TScalingData data = Earlier();
        EXPECT_EQ(FailureOf(data, texts, row.flags), row.message) << row.name;
    }
}

TEST(Calculate, FailureKeepsTheFieldsWrittenBeforeIt)
{
    // A failing Calculate is not rolled back: fields written by earlier steps keep their new
    // values, and the rest keep their Earlier() values. For example, at 2.592 GHz FrequencySF is
    // already 0.5 and the width already 5.0 when the thickness text fails.
    const TScalingData earlier = Earlier();
    const auto with = [&](auto change) {
        TScalingData expected = earlier;
        change(expected);
        return expected;
    };
    // Strip 5.0 x 0.5 mm on a 12.7 mm round boom at 1.296 GHz.
    const TScalingData strip = Calculate(FieldNumbers{}, {true, false, false});
    // Full runs whose factors equal what a failing run writes before its failing step.
    const TScalingData rod = Calculate(FieldNumbers{}, {false, false, false});
    // clang-format off
    const struct { const char* name; ModeFlags flags; Texts changes; TScalingData expected; } rows[] = {
        {"zero frequency", {}, {{Field::Frequency, "0"}},
            with([](D& d) { d.Frequency = 0; })},
        {"tiny frequency", {}, {{Field::Frequency, "1e-320"}},
            with([](D& d) { d.Frequency = 1e-320; })},
        {"thickness no number", {true, false, false}, {{Field::Frequency, "2.592"}, {Field::ElementThickness, "x"}},
            with([](D& d) { d.Frequency = 2.592; d.FrequencySF = 0.5; d.ElementWidth = 5.0; })},
        {"boom no number", {false, true, true}, {{Field::BoomWidth, "x"}},
            with([&](D& d) { d.Frequency = 1.296; d.FrequencySF = 1; d.RodDiameter = 2.4;
                             d.ElementWidth = rod.ElementWidth; d.ElementThickness = rod.ElementWidth; })},
        {"width factor", {true, false, false}, {{Field::ElementWidth, "1e7"}},
            with([&](D& d) { d.Frequency = 1.296; d.FrequencySF = 1; d.ElementWidth = 1e7;
                             // With a width of 1e7, the boom and thickness factors are already
                             // written when the width factor step fails, so WidthCF, TotalCF and
                             // CorrectedSF keep their Earlier() values.
                             d.ElementThickness = 0.5; d.BoomDiameter = 12.7; d.RefBoomDiameter = 12.7;
                             d.BoomCF = strip.BoomCF; d.ThicknessCF = strip.ThicknessCF; })},
    };
    // clang-format on
    for (const auto& row : rows) {
        Texts texts = StartTexts();
        for (const auto& [field, text] : row.changes)
            texts[field] = text;
        TScalingData data = earlier;
        // The failure must be reported, and then the whole record is compared with the expected
        // mix of old and new fields.
        EXPECT_NE(FailureOf(data, texts, row.flags), "") << row.name;
        EXPECT_EQ(data, row.expected) << row.name;
    }
}

TEST(Calculate, NegativeReferenceFrequencyScalesByMinusOne)
{
    Texts texts = StartTexts();
    texts[Field::Frequency] = "-1.296";
    const TScalingData data = CalculateTexts(texts, {});
    // 1.296 / −1.296 gives −1, which carries through to RefBoomDiameter = 12.7 / −1; the sign
    // alone raises no error.
    EXPECT_EQ(data.FrequencySF, -1.0);
    EXPECT_EQ(data.RefBoomDiameter, -12.7);
    EXPECT_LT(data.CorrectedSF, 0.0);
}

TEST(Calculate, RoundBoomOfHalfAnInchIsTwelvePointSevenMillimetres)
{
    Texts millimetres = StartTexts();
    Texts inches = StartTexts();
    inches[Field::BoomDiameter] = "0.5";
    const TScalingData a = CalculateTexts(millimetres, {false, false, false});
    const TScalingData b = CalculateTexts(inches, {false, false, true});
    // The converted half inch must equal the typed 12.7 exactly, so the derived boom values match
    // exactly rather than within a tolerance.
    EXPECT_EQ(b.BoomDiameter, 12.7);
    EXPECT_EQ(b.BoomDiameter, a.BoomDiameter);
    EXPECT_EQ(b.RefBoomDiameter, a.RefBoomDiameter);
    EXPECT_EQ(b.BoomCF, a.BoomCF);
}

TEST(Calculate, KeepsRodDiameterAndBoomWidthOfAnEarlierCalculation)
{
    Texts texts = StartTexts();
    texts[Field::RodDiameter] = "0.1";
    texts[Field::BoomWidth] = "0.75";
    // Rod and square boom in inches: both stay in inches.
    const TScalingData first = CalculateTexts(texts, {false, true, true}, TScalingData{});
    EXPECT_EQ(first.RodDiameter, 0.1);
    EXPECT_EQ(first.BoomWidth, 0.75);

    // Strip and round boom in millimetres write neither.
    const TScalingData second = CalculateTexts(StartTexts(), {true, false, false}, first);
    // The second run selects neither field, so both carry over from the first run's record.
    EXPECT_EQ(second.RodDiameter, 0.1);
    EXPECT_EQ(second.BoomWidth, 0.75);
    EXPECT_EQ(second.ElementWidth, 5.0);
    EXPECT_EQ(second.BoomDiameter, 12.7);

    // A fresh record from numbers starts them at zero.
    const TScalingData fresh = Calculate(FieldNumbers{}, {true, false, false});
    // The numbers overload starts from a fresh record, so fields the mode skips are zero rather
    // than carried over.
    EXPECT_EQ(fresh.RodDiameter, 0.0);
    EXPECT_EQ(fresh.BoomWidth, 0.0);
}

}  // namespace
}  // namespace halvane
