// halvane-calc --template as a user runs it: what it writes, what it says,
// and how it ends.
#include "cli/RunCalc.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace halvane {
namespace {

using paper::testing::RunTool;
using paper::testing::ScratchFolder;
using testing::RunCalc;

// Puts "--template" and the path in front of the other options. The vector is taken by value, so
// the caller's row is left as it is.
std::vector<std::string> With(std::vector<std::string> args, const std::string& path)
{
    args.insert(args.begin(), {"--template", path});
    return args;
}

// Each row runs the program with its output PDF in a fresh folder. SOURCE_DATE_EPOCH is set so the
// printed date does not follow the clock. The file is then read back with pdfinfo for its page
// count and page size in points, and with pdftotext for its words. The default run is A4 landscape
// across five pages. The letter rows fit on one landscape page.
TEST(CalcTemplate, WritesTheTemplateAndPrintsNothing)
{
    HALVANE_REQUIRE_TOOL(pdfinfo, "pdfinfo");
    HALVANE_REQUIRE_TOOL(pdftotext, "pdftotext");
    struct Row {
        std::vector<std::string> args;
        std::string pages;
        std::string size;
        std::vector<std::string> words;
    };
    // clang-format off
    const std::vector<Row> rows{
        {{}, "5", "841.89 x 595.276",
         {"segment 4 of 31", "segment 7 of 31", "continues on page 2", "continued from page 1",
          "page 2 of 5", "Print at actual size (100 %). Measure both bars before you mark.",
          "100 mm", "4 in", "Old wide-band design, 1.296 GHz", "rod 2.4 mm, round boom 12.7 mm",
          "Halvane 0.1.0", "2023-11-14", "boom start", "boom end", "D90", "7928.1", "A30"}},
        {{"--paper", "letter", "--units", "inches", "--overhang-start", "1", "--overhang-end",
          "0.5", "--datum", "boom-start", "--frequency", "10.368", "--twelve-or-less",
          "--aerial", "narrow-band"}, "1", "792 x 612",
         {"segment 1 of 1", "New narrow-band design, 10.368 GHz", "overhangs 1 in before RP",
          "0.5 in after D12", "positions from the boom's start in inches", "1.000\"", "1\"",
          "page 1 of 1", "Warning: the boom (round 0.500 in) is wider"}},
        // The cut list's fraction step, as the Build window passes it.
        {{"--units", "inches", "--frequency", "10.368", "--twelve-or-less", "--aerial",
          "narrow-band", "--fraction", "64", "--paper", "letter"}, "1", "792 x 612",
         {"23/64\"", "1 15/64\"", "3 55/64\""}},
    };
    // clang-format on
    for (const Row& row : rows) {
        const ScratchFolder folder;
        const std::string path = (folder / "boom.pdf").string();
        // Standard output goes to a temporary file and is read back into run.out. The given
        // variable replaces any of the same name in this process's environment.
        const auto run = RunCalc(
            With(row.args, path),
            {.environment = {"SOURCE_DATE_EPOCH=1700000000"}, .stdoutPath = {}, .program = {}});
        // ASSERT stops the row here, because a failed run leaves no PDF for the tools to read.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        // The start sizes at 10.368 GHz are warned of, at 1.296 GHz not.
        EXPECT_EQ(run.err.empty(), row.args.empty()) << run.err;
        const std::string info = RunTool(pdfinfo, {path}).output;
        // pdfinfo pads the label to a column. The newline after the count makes "5" match only a
        // count of exactly 5, not 50.
        EXPECT_NE(info.find("Pages:           " + row.pages + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find(row.size), std::string::npos) << info;
        // -raw keeps the text in the order it was drawn, and "-" sends it to standard output.
        const std::string text = RunTool(pdftotext, {"-raw", path, "-"}).output;
        for (const std::string& word : row.words)
            EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

// Option errors end with status 2; failures found while working end with 1. In every case nothing
// goes to standard output, and the folder is left empty, so no partial file is created.
TEST(CalcTemplate, RefusalsSayWhyAndWriteNothing)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string file;
        int status;
        std::string says;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"not a PDF",            {},                             "boom.svg", 2, "give a name ending in .pdf"},
        {"negative overhang",    {"--overhang-end", "-1"},      "boom.pdf", 2, "plain decimal number of 0 or more"},
        {"overhang not a number",{"--overhang-start", "x"},     "boom.pdf", 2, "plain decimal number of 0 or more"},
        {"unknown paper",        {"--paper", "a5"},             "boom.pdf", 2, "--paper"},
        {"unknown datum",        {"--datum", "de"},             "boom.pdf", 2, "--datum"},
        {"fraction not offered", {"--fraction", "10"},          "boom.pdf", 2, "--fraction"},
        {"negative frequency",   {"--frequency", "-1.296"},     "boom.pdf", 1,
         "halvane-calc: the positions do not increase along the boom from the datum"},
        {"over a hundred pages", {"--frequency", "0.05"},       "boom.pdf", 1,
         "halvane-calc: the template would need 115 pages on a4; at most 100 are made."},
        {"missing folder",       {},                            "no/such/boom.pdf", 1,
         "halvane-calc: cannot write '"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const ScratchFolder folder;
        const std::string path = (folder / row.file).string();
        const auto run = RunCalc(With(row.args, path));
        EXPECT_EQ(run.status, row.status) << row.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << row.name;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << row.name << ": " << run.err;
        // A status-1 failure is one line: its only newline is the last character.
        if (row.status == 1) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << row.name << ": one line";
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << row.name;
    }
}

// The folder is made readable and searchable but not writable, so a new file cannot be put in
// place of the old one. The message must name the path and the system's reason, and the file must
// still hold "old".
TEST(CalcTemplate, AnUnwritableFolderIsNamedAndTheOldFileKept)
{
    // Root is not bound by the missing write permission, so the refusal could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    const ScratchFolder folder;
    const auto path = folder / "boom.pdf";
    std::ofstream(path) << "old";
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto run = RunCalc({"--template", path.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write '" + path.string() + "': Permission denied"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(testing::ReadWholeFile(path.string()), "old");
}

}  // namespace
}  // namespace halvane
