// Paper sizes and names, the default paper and the document date.
#include "core/paper/Paper.hpp"

#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace halvane::paper {
namespace {

using std::chrono::sys_seconds;
using std::chrono::system_clock;

// Sizes are in millimetres and portrait. Landscape swaps width and height, and each name parses
// back to its paper.
TEST(Paper, SizesNamesAndOrientation)
{
    // clang-format off
    const struct { Paper paper; const char* name; Size portrait; } rows[] = {
        {Paper::A4,     "a4",     {210.0, 297.0}},
        {Paper::Letter, "letter", {215.9, 279.4}},
        {Paper::A3,     "a3",     {297.0, 420.0}},
        {Paper::Legal,  "legal",  {215.9, 355.6}},
    };
    // clang-format on
    for (const auto& row : rows) {
        EXPECT_EQ(PaperSize(row.paper), row.portrait) << row.name;
        EXPECT_EQ(PaperSize(row.paper, Orientation::Landscape),
                  (Size{row.portrait.height, row.portrait.width}))
            << row.name;
        EXPECT_EQ(PaperName(row.paper), row.name);
        EXPECT_EQ(ParsePaper(row.name), row.paper) << row.name;
    }
}

TEST(ParsePaper, IgnoresCaseAndRefusesEverythingElse)
{
    // clang-format off
    const struct { const char* text; std::optional<Paper> paper; } rows[] = {
        {"A4",      Paper::A4},
        {"Letter",  Paper::Letter},
        {"LEGAL",   Paper::Legal},
        {"a3",      Paper::A3},
        {"a5",      std::nullopt},
        {"",        std::nullopt},
        {"a4 ",     std::nullopt},
        {"letterx", std::nullopt},
        {"lette",   std::nullopt},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Matching ignores case but needs the whole name. A trailing blank, an extra letter or a
        // missing one is refused, as are an empty text and an unlisted paper.
        EXPECT_EQ(ParsePaper(row.text), row.paper) << '"' << row.text << '"';
    }
}

TEST(DefaultPaper, VariableThenFileThenA4)
{
    const testing::ScratchFolder folder;
    const std::filesystem::path missing = folder / "missing";
    // Writes the content to a named file in the scratch folder and returns its path.
    const auto file = [&](const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << content;
        return path;
    };
    // A comment line and a blank line come before the name, which has blanks around it.
    const auto letterFile = file("letter", "# written by paperconfig\n\n  letter  \n");
    const auto legalFile = file("legal", "Legal\na3\n");
    const auto unknownFile = file("unknown", "# comment\nb5\n");
    const auto commentsFile = file("comments", "#a3\n   # a3\n");
    // clang-format off
    const struct { const char* name; std::optional<std::string> variable; std::filesystem::path file; Paper paper; } rows[] = {
        {"variable wins",            "letter",    legalFile,   Paper::Letter},
        {"variable in capitals",     "A3",        missing,     Paper::A3},
        {"variable with blanks",     " legal\n",  missing,     Paper::Legal},
        {"unknown variable",         "b5",        letterFile,  Paper::Letter},
        {"empty variable",           "",          legalFile,   Paper::Legal},
        {"file after comment",       std::nullopt, letterFile, Paper::Letter},
        {"file's first word only",   std::nullopt, legalFile,  Paper::Legal},
        {"unknown in file",          std::nullopt, unknownFile, Paper::A4},
        {"only comments in file",    "tabloid",   commentsFile, Paper::A4},
        {"neither",                  std::nullopt, missing,    Paper::A4},
        {"file is a folder",         std::nullopt, folder.path(), Paper::A4},
    };
    // clang-format on
    for (const auto& row : rows) {
        // A variable that names a paper, in any case and after trimming blanks, wins. An unknown
        // or empty variable falls through to the file, whose first word outside a comment gives
        // the paper. A4 stands when neither yields one: an unknown name in the file, a file of
        // only comments, a missing file or a folder.
        EXPECT_EQ(DefaultPaper(row.variable, row.file), row.paper) << row.name;
    }
}

TEST(DocumentDate, TakesSourceDateEpochWhenItIsAPlainCount)
{
    // The current time lies 750 ms past a whole second, and the expected fallback drops those
    // milliseconds.
    const auto now = system_clock::time_point{std::chrono::milliseconds{1'700'000'000'750}};
    const sys_seconds nowSeconds{std::chrono::seconds{1'700'000'000}};
    // clang-format off
    const struct { const char* name; std::optional<std::string> variable; sys_seconds date; } rows[] = {
        {"unset",                 std::nullopt,          nowSeconds},
        {"epoch",                 "0",                   sys_seconds{}},
        {"a date",                "1715000000",          sys_seconds{std::chrono::seconds{1715000000}}},
        {"last second of 9999",   "253402300799",        sys_seconds{std::chrono::seconds{253402300799}}},
        {"year 10000",            "253402300800",        nowSeconds},
        {"empty",                 "",                    nowSeconds},
        {"negative",              "-1",                  nowSeconds},
        {"plus sign",             "+5",                  nowSeconds},
        {"blank after",           "5 ",                  nowSeconds},
        {"not a number",          "yesterday",           nowSeconds},
        {"fraction",              "1.5",                 nowSeconds},
        {"beyond 64 bits",        "99999999999999999999999", nowSeconds},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Only a plain run of decimal digits is taken, from 0 up to the last second of the year
        // 9999. A sign, a blank, a fraction, other text, an empty value, or a count past that
        // second or beyond 64 bits falls back to now, truncated to seconds.
        EXPECT_EQ(DocumentDate(row.variable, now), row.date) << row.name;
    }
}

}  // namespace
}  // namespace halvane::paper
