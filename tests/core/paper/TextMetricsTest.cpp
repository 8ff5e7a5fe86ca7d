// Helvetica's widths, the WinAnsi conversion, text boxes and wrapping. The
// expected widths are sums of the advances in the Nimbus Sans AFM files,
// written out by hand, so a wrong row or code in the generated table shows.
#include "core/paper/TextMetrics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvane::paper {
namespace {

using namespace std::string_literals;

// One point is 1/72 in, so this turns points into millimetres: 25.4 / 72 ≈ 0.3528 mm per point.
constexpr double kMm = 25.4 / 72.0;

// The AFM advances are in thousandths of the font size. Each row's expected width in mm is
// therefore units × points / 1000 × kMm. "Halvane" regular sums to 3668 units, which is 36.68 pt
// at 10 pt, or about 12.94 mm. The 7.5 pt row reuses that same sum. Characters outside the set and
// invalid bytes are measured as "?", at 556 units regular and 611 bold.
TEST(TextWidth, IsTheSumOfTheFontAdvances)
{
    // clang-format off
    const struct { const char* name; std::string text; Weight weight; double points; int units; } rows[] = {
        {"word regular",        "Halvane",        Weight::Regular, 10.0, 722 + 556 + 222 + 500 + 556 + 556 + 556},
        {"word bold",           "Halvane",        Weight::Bold,    10.0, 722 + 556 + 278 + 556 + 556 + 611 + 556},
        {"other size",          "Halvane",        Weight::Regular,  7.5, 3668},
        {"space",               "a a",            Weight::Regular, 10.0, 556 + 278 + 556},
        {"multiply sign",       "\u00D7",         Weight::Regular, 10.0, 584},
        {"degree sign",         "90\u00B0",       Weight::Regular, 10.0, 556 + 556 + 400},
        {"micro sign",          "\u00B5m",        Weight::Bold,    10.0, 611 + 889},
        {"plus-minus",          "\u00B1",         Weight::Regular, 10.0, 584},
        {"fractions",           "\u00BD\u00BC\u00BE", Weight::Regular, 10.0, 834 * 3},
        {"e acute",             "\u00E9",         Weight::Regular, 10.0, 556},
        {"en dash",             "\u2013",         Weight::Regular, 10.0, 556},
        {"curly quotes bold",   "\u201C\u201D",   Weight::Bold,    10.0, 500 + 500},
        {"outside the set",     "\u03BB",         Weight::Regular, 10.0, 556},  // as "?"
        {"invalid byte",        "\xFF"s,          Weight::Bold,    10.0, 611},  // as "?"
        {"empty",               "",               Weight::Regular, 10.0, 0},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The 1e-9 mm tolerance is far finer than one unit at 10 pt (0.01 pt ≈ 0.0035 mm), so a
        // single wrong advance in the table fails its row.
        EXPECT_NEAR(TextWidth(row.text, row.points, row.weight),
                    row.units * row.points / 1000.0 * kMm, 1e-9)
            << row.name;
    }
}

TEST(TextWidth, BoldIsWiderThanRegular)
{
    // The same text and size in both weights, so only the weight's advances differ.
    EXPECT_GT(TextWidth("Reflector plate", 10.0, Weight::Bold),
              TextWidth("Reflector plate", 10.0, Weight::Regular));
}

// A well-formed code point outside the set becomes a single "?" however many bytes it takes, as
// the four-byte one outside the BMP shows. An ill-formed sequence becomes one "?" per byte: the
// truncated "\xE2\x80" gives two, the overlong pair two, the encoded surrogate three, and the
// sequence beyond U+10FFFF four. Tab, newline, NUL and the C1 control are replaced as well.
TEST(ToWinAnsi, KeepsTheSetAndReplacesEverythingElseCharacterByCharacter)
{
    // clang-format off
    const struct { const char* name; std::string utf8; std::string winAnsi; } rows[] = {
        {"ascii",               "L = 12.5 mm",          "L = 12.5 mm"},
        {"latin-1 signs",       "\u00D7\u00B1\u00B0\u00B5\u00E9", "\xD7\xB1\xB0\xB5\xE9"},
        {"fractions",           "\u00BD\u00BC\u00BE",   "\xBD\xBC\xBE"},
        {"dashes",              "\u2013\u2014",         "\x96\x97"},
        {"quotes",              "\u2018\u2019\u201C\u201D", "\x91\x92\x93\x94"},
        {"euro",                "\u20AC",               "\x80"},
        {"outside the set",     "\u03BB/4",             "?/4"},
        {"outside the BMP",     "\U0001F4E1!",          "?!"},
        {"C1 control",          "\u0085",               "?"},
        {"control characters",  "a\tb\nc",              "a?b?c"},
        {"lone continuation",   "\x80" "a",             "?a"},
        {"truncated sequence",  "\xE2\x80" "a",         "??a"},
        {"truncated at end",    "a\xC3",                "a?"},
        {"overlong slash",      "\xC0\xAF",             "??"},
        {"encoded surrogate",   "\xED\xA0\x80",         "???"},
        {"beyond unicode",      "\xF4\x90\x80\x80",     "????"},
        {"NUL byte",            "a\0b"s,                "a?b"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The comparison is byte for byte. The NUL row needs the s suffix, because without it the
        // literal would end at the embedded NUL.
        EXPECT_EQ(ToWinAnsi(row.utf8), row.winAnsi) << row.name;
    }
}

TEST(ShownText, IsTheUtf8OfWhatThePageShows)
{
    // The multiply sign, en dash and degree sign come back as their own UTF-8, because ToWinAnsi
    // keeps them. Only the lambda turns into "?".
    EXPECT_EQ(ShownText("2\u00D7\u03BB \u2013 90\u00B0"), "2\u00D7? \u2013 90\u00B0");
    // A lone invalid byte comes back as exactly one "?".
    EXPECT_EQ(ShownText("\xFF"s), "?");
}

TEST(FontMetrics, ScaleWithTheSize)
{
    // At 10 pt the cap height and ascent are both 7.29 pt and the descent is 2.18 pt, each
    // converted to mm.
    const VerticalMetrics ten = FontMetrics(10.0);
    EXPECT_NEAR(ten.capHeight, 7.29 * kMm, 1e-9);
    EXPECT_NEAR(ten.ascent, 7.29 * kMm, 1e-9);
    EXPECT_NEAR(ten.descent, 2.18 * kMm, 1e-9);
    // Doubling the size doubles every metric, shown here on the descent.
    EXPECT_NEAR(FontMetrics(20.0).descent, 2 * ten.descent, 1e-9);
}

TEST(TextBox, PlacesTheAdvanceWidthByTheAnchor)
{
    // Measured with the default weight, which matches the Regular that the boxes below use.
    const double width = TextWidth("Boom 25\u00D725", 12.0);
    const VerticalMetrics metrics = FontMetrics(12.0);
    // clang-format off
    const struct { Anchor anchor; double left; } rows[] = {
        {Anchor::Start,  100.0},
        {Anchor::Middle, 100.0 - width / 2},
        {Anchor::End,    100.0 - width},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Only the anchor changes between rows; the baseline point stays at (100, 50).
        const Box box =
            TextBox(Text{{100.0, 50.0}, 12.0, row.anchor, Weight::Regular, "Boom 25\u00D725"});
        // Start puts the advance width to the right of x, Middle centres it on x, and End ends it
        // at x.
        EXPECT_NEAR(box.left, row.left, 1e-9);
        EXPECT_NEAR(box.right, row.left + width, 1e-9);
        // Vertically the box runs from ascent above the baseline to descent below it, whatever the
        // anchor.
        EXPECT_NEAR(box.top, 50.0 - metrics.ascent, 1e-9);
        EXPECT_NEAR(box.bottom, 50.0 + metrics.descent, 1e-9);
    }
}

TEST(Overlaps, NeedsSharedAreaNotJustATouchingEdge)
{
    // Every row needs shared area. Edges that meet, such as x = 20 in "touching right", do not
    // count. Neither does overlap along one axis alone.
    const Box a{10, 10, 20, 20};
    // clang-format off
    const struct { const char* name; Box b; bool overlaps; } rows[] = {
        {"same box",          {10, 10, 20, 20}, true},
        {"inside",            {12, 12, 18, 18}, true},
        {"surrounding",       { 0,  0, 30, 30}, true},
        {"corner overlap",    {19, 19, 25, 25}, true},
        {"touching right",    {20, 10, 30, 20}, false},
        {"touching below",    {10, 20, 20, 30}, false},
        {"apart left",        { 0, 10,  5, 20}, false},
        {"beside, overlapping rows", {25, 12, 30, 18}, false},
        {"above, overlapping columns", {12, 0, 18, 5}, false},
    };
    // clang-format on
    for (const auto& row : rows) {
        EXPECT_EQ(Overlaps(a, row.b), row.overlaps) << row.name;
        // Each row is checked in both argument orders, so Overlaps must be symmetric.
        EXPECT_EQ(Overlaps(row.b, a), row.overlaps) << row.name << " (swapped)";
    }
}

TEST(WrapText, BreaksAtSpacesWithinTheWidth)
{
    // The limit is the width of "12345" at 10 pt, the same size the wrap call uses. A line exactly
    // this wide still fits.
    const double lineOfFiveDigits = TextWidth("12345", 10.0);
    // clang-format off
    const struct { const char* name; std::string text; double width; std::vector<std::string> lines; } rows[] = {
        {"fits on one line",    "12 45",          lineOfFiveDigits, {"12 45"}},
        {"exactly the width",   "12345",          lineOfFiveDigits, {"12345"}},
        {"breaks at a space",   "123 456 78 9",   lineOfFiveDigits, {"123", "456", "78 9"}},
        {"runs of spaces",      "12   34    5678", lineOfFiveDigits, {"12 34", "5678"}},
        {"leading spaces",      "   12",          lineOfFiveDigits, {"12"}},
        {"long word is cut",    "1234567890123",  lineOfFiveDigits, {"12345", "67890", "123"}},
        {"cut after a line",    "1 2345678",      lineOfFiveDigits, {"1", "23456", "78"}},
        {"multibyte kept whole","\u00D7\u00D7\u00D7\u00D7\u00D7\u00D7", TextWidth("\u00D7\u00D7\u00D7", 10.0), {"\u00D7\u00D7\u00D7", "\u00D7\u00D7\u00D7"}},
        {"forced breaks",       "12\n\n34",       lineOfFiveDigits, {"12", "", "34"}},
        {"CRLF breaks",         "12\r\n34",       lineOfFiveDigits, {"12", "34"}},
        {"trailing break",      "12\n",           lineOfFiveDigits, {"12"}},
        {"spaces only",         "   ",            lineOfFiveDigits, {""}},
        {"empty",               "",               lineOfFiveDigits, {}},
        {"zero width",          "ab c",           0.0,              {"a", "b", "c"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The rows show runs of spaces folding to one and leading spaces dropped. A word wider
        // than the limit is cut between whole characters, a multibyte one never split. Each "\n"
        // ends a line and CRLF counts once. A trailing break adds no line. Spaces alone give one
        // empty line, while empty text gives none. Zero width puts every character on its own
        // line.
        EXPECT_EQ(WrapText(row.text, row.width, 10.0), row.lines) << row.name;
    }
}

TEST(WrapText, NoLineIsWiderThanAskedUnlessItIsOneCharacter)
{
    const std::string text =
        "Drill the boom at every mark; the reflector plate sits 12.5 mm behind the "
        "first mark, and the driven element's feed point faces the reflector.";
    // Several widths and both weights, at 9 pt, so breaks fall in different places.
    for (const double width : {20.0, 35.5, 60.0, 120.0}) {
        for (const Weight weight : {Weight::Regular, Weight::Bold}) {
            std::string joined;
            for (const std::string& line : WrapText(text, width, 9.0, weight)) {
                // The limit holds for every line.
                EXPECT_LE(TextWidth(line, 9.0, weight), width) << line;
                // The lines are rejoined with single spaces. This rebuilds the text only while no
                // word is cut, so every word must fit the narrowest width.
                joined += (joined.empty() ? "" : " ") + line;
            }
            EXPECT_EQ(joined, text) << width;
        }
    }
}

}  // namespace
}  // namespace halvane::paper
