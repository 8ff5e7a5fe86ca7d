// The words several outputs share: the stock, the groups of directors, the
// dates and the round numbers, each as a builder reads it wherever it stands.
#include "core/DesignRegistry.hpp"
#include "core/Wording.hpp"
#include "core/workshop/CutList.hpp"
#include "core/workshop/Documents.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>
#include <vector>

namespace halvane {
namespace {

// A fixed instant handed to the title block and the template, so the day they print does not
// depend on when the test runs.
const std::chrono::sys_seconds kDate{std::chrono::seconds{1700000000}};

// Gathers the words a page shows: each Text primitive's string followed by a newline, with lines,
// shapes and any other primitives skipped. A page without text gives an empty string, which no
// footer can be found in.
std::string PageText(const paper::Page& page)
{
    std::string all;
    for (const paper::Primitive& primitive : page.primitives)
        if (const auto* text = std::get_if<paper::Text>(&primitive))
            all += text->text + "\n";
    return all;
}

TEST(StockWording, TheCutListTheTitleBlockAndTheTemplateNameTheStockAlike)
{
    // Each output writes the numbers its own way: the cut list to 0.01 mm or
    // 0.001 in, the title block as typed, the template's footer without
    // trailing zeros. The words around them are the same.
    // clang-format off
    const struct {
        // The typed numbers and flags go through Calculate and ComputeModel as a builder's entry
        // would, so the materials carry the stock as given.
        const char* name; ModeFlags flags; FieldNumbers numbers;
        // Fixed decimals per unit: a 2.4 mm rod prints as 2.40 mm, and a 0.0945 in rod rounds at
        // three decimals to 0.095 in.
        const char* cutElement; const char* cutBoom;
        // The title block keeps the figure as typed, so 0.0945 inches stays 0.0945 and a width of
        // 5 stays 5, with the unit written out as "inches".
        const char* titleElement; const char* titleBoom;
        // Searched for as a substring of the template's first page, not matched against a whole
        // line.
        const char* footer;
    } rows[]{
        {"rod, round boom, mm", {},
         {.Frequency = 2.32L, .RodDiameter = 2.4L, .BoomDiameter = 12.7L},
         "rod 2.40 mm", "round 12.70 mm", "rod 2.4 mm", "round 12.7 mm",
         "rod 2.4 mm, round boom 12.7 mm"},
        {"strip, square boom, mm", {.IsStrip = true, .IsSquareBoom = true},
         {.Frequency = 2.32L, .ElementWidth = 5L, .ElementThickness = 0.5L, .BoomWidth = 15L},
         "strip 5.00 \u00d7 0.50 mm", "square 15.00 mm", "strip 5 \u00d7 0.5 mm", "square 15 mm",
         "strip 5 \u00d7 0.5 mm, square boom 15 mm"},
        {"strip, round boom, inches", {.IsStrip = true, .IsInches = true},
         {.Frequency = 2.32L, .ElementWidth = 0.25L, .ElementThickness = 0.02L, .BoomDiameter = 0.5L},
         "strip 0.250 \u00d7 0.020 in", "round 0.500 in", "strip 0.25 \u00d7 0.02 inches",
         "round 0.5 inches", "strip 0.25 \u00d7 0.02 in, round boom 0.5 in"},
        {"rod, square boom, inches", {.IsSquareBoom = true, .IsInches = true},
         {.Frequency = 2.32L, .RodDiameter = 0.0945L, .BoomWidth = 0.75L},
         "rod 0.095 in", "square 0.750 in", "rod 0.0945 inches", "square 0.75 inches",
         "rod 0.0945 in, square boom 0.75 in"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Names the row in any failure, since the four rows run the same checks.
        SCOPED_TRACE(row.name);
        const TScalingData data = Calculate(row.numbers, row.flags);
        // The wide new design only supplies a model; the stock words under test come from the
        // materials the flags and numbers produce.
        const WorkshopCase c{ComputeModel(Design::NewWide, data, row.flags), data, row.flags};
        // Chooses the cut list's unit and with it its decimals: two for millimetres, three for
        // inches.
        const bool inches = row.flags.IsInches;
        EXPECT_EQ(ElementStockText(c.model.materials, inches), row.cutElement);
        EXPECT_EQ(BoomStockText(c.model.materials, inches), row.cutBoom);

        const TitleBlock block = MakeTitleBlock(c.model, c.data, c.flags, kDate);
        // Looks a title-block field up by its caption and returns "(no field)" when none matches,
        // so a missing field fails as a readable mismatch instead of dereferencing the end
        // iterator.
        const auto field = [&](const std::string& caption) {
            const auto found =
                std::find_if(block.fields.begin(), block.fields.end(),
                             [&](const TitleField& f) { return f.caption == caption; });
            return found == block.fields.end() ? std::string("(no field)") : found->value;
        };
        EXPECT_EQ(field("Element"), row.titleElement);
        EXPECT_EQ(field("Boom"), row.titleBoom);

        // Default template options; the footer is expected on the first page.
        const BoomTemplate boomTemplate = TemplateOf(c, {}, kDate);
        // Stops the row before front() is taken from an empty page list.
        ASSERT_FALSE(boomTemplate.document.pages.empty());
        // find gives npos when the footer is missing, and the streamed page text shows in the
        // failure what the page said instead.
        EXPECT_NE(PageText(boomTemplate.document.pages.front()).find(row.footer), std::string::npos)
            << PageText(boomTemplate.document.pages.front());
    }
}

// Code numbering pads to two digits (D07, D01), Counted does not (D1). A range whose first and
// last are the same director reads as that one code, not as "D07 to D07".
TEST(DirectorWording, RangesInEitherNumbering)
{
    // clang-format off
    const struct { int first; int last; DirectorNumbering numbering; const char* text; } rows[]{
        {1,  12, DirectorNumbering::Code,    "D01 to D12"},
        {13, 20, DirectorNumbering::Code,    "D13 to D20"},
        {7,  7,  DirectorNumbering::Code,    "D07"},
        {1,  10, DirectorNumbering::Counted, "D1 to D10"},
        {81, 90, DirectorNumbering::Counted, "D81 to D90"},
        {11, 11, DirectorNumbering::Counted, "D11"},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(DirectorRange(row.first, row.last, row.numbering), row.text)
            << row.first << " to " << row.last;
}

// Rounds to the given decimals, then drops trailing zeros and a separator left with nothing behind
// it: 5.0 at 2 decimals is 5.00, then 5; 0.09449 at 4 decimals rounds to 0.0945. A large value
// such as 1000000 gets no exponent, and the comma rows show the separator replacing the point.
TEST(RoundNumbers, LoseTheirTrailingZerosAndKeepTheSeparator)
{
    // clang-format off
    const struct { double value; int decimals; char separator; const char* text; } rows[]{
        {2.4,       2, '.', "2.4"},
        {5.0,       2, '.', "5"},
        {0.0945,    4, '.', "0.0945"},
        {0.09449,   4, '.', "0.0945"},
        {2.5,       4, '.', "2.5"},
        {1000000.0, 4, '.', "1000000"},
        {100.0,     0, '.', "100"},
        {12.5,      2, ',', "12,5"},
        {40.0,      2, ',', "40"},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(PlainNumber(row.value, row.decimals, row.separator), row.text) << row.value;
}

// The seconds count from the epoch in UTC. The pair one second apart checks the change of day at
// midnight, and -1 checks that a time before the epoch falls on the day before it.
TEST(DayWording, TheUtcDayOfTheDate)
{
    using std::chrono::seconds;
    // clang-format off
    const struct { long long seconds; const char* text; } rows[]{
        {0,          "1970-01-01"},
        {1700000000, "2023-11-14"},
        {1714953599, "2024-05-05"},  // the last second of the day
        {1714953600, "2024-05-06"},
        {-1,         "1969-12-31"},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(DayText(std::chrono::sys_seconds{seconds{row.seconds}}), row.text) << row.seconds;
}

}  // namespace
}  // namespace halvane
