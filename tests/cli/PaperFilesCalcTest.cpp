// halvane-calc --sheet and --drawing as a user runs them: quiet on success,
// one line of error and exit 1 on failure, and no half-written or destroyed
// file whatever happens.
#include "cli/RunCalc.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace halvane {
namespace {

using paper::testing::ScratchFolder;
using testing::ReadWholeFile;
using testing::RunCalc;

const std::vector<std::string> kDated{"SOURCE_DATE_EPOCH=1715000000"};

TEST(CalcPaperFiles, WritesTheSheetAndTheDrawingQuietlyAndReproducibly)
{
    const ScratchFolder folder;
    const std::string sheet = (folder / "sheet.pdf").string();
    const std::string drawing = (folder / "drawing.SVG").string();
    const auto run = RunCalc(
        {"--frequency", "2.32", "--sheet", sheet, "--drawing", drawing, "--paper", "Letter"},
        {.environment = kDated, .stdoutPath = {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string bytes = ReadWholeFile(sheet);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0U);
    EXPECT_NE(ReadWholeFile(drawing).find("<svg"), std::string::npos);

    struct stat status {};
    ASSERT_EQ(::stat(sheet.c_str(), &status), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // The same request on the same date gives the same bytes.
    ASSERT_EQ(RunCalc({"--frequency", "2.32", "--sheet", sheet, "--paper", "letter"},
                      {.environment = kDated, .stdoutPath = {}})
                  .status,
              0);
    EXPECT_EQ(ReadWholeFile(sheet), bytes);
}

TEST(CalcPaperFiles, WithoutThemThePrintedResultsStayAsTheyWere)
{
    const auto plain = RunCalc({"--frequency", "3.4"});
    const auto withPaper = RunCalc({"--frequency", "3.4", "--paper", "a3"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(withPaper.out, plain.out);
    EXPECT_NE(plain.out.find("Cumulative Spacings"), std::string::npos);
}

TEST(CalcPaperFiles, RefusesWhatItCannotWriteAndLeavesExistingFilesAlone)
{
    const ScratchFolder folder;
    const std::string kept = (folder / "kept.pdf").string();
    {
        std::ofstream(kept) << "the builder's own file";
    }
    const std::string notAFolder = kept + "/sheet.pdf";
    const std::string missing = (folder / "missing" / "sheet.pdf").string();
    std::filesystem::create_directory(folder / "folder.pdf");

    // clang-format off
    const struct { const char* name; std::vector<std::string> args; int status; std::string message; } rows[] = {
        {"MissingFolder",      {"--sheet", missing},                             1, "cannot write '" + missing + "': No such file or directory"},
        {"ParentIsAFile",      {"--drawing", notAFolder},                         1, "cannot write '" + notAFolder + "': Not a directory"},
        {"TargetIsAFolder",    {"--sheet", (folder / "folder.pdf").string()},    1, "cannot write '" + (folder / "folder.pdf").string() + "'"},
        {"NegativeFrequency",  {"--frequency", "-1.296", "--sheet", kept},        1, "frequency must be above 0 GHz"},
        {"NegativeDrawing",    {"--frequency", "-5", "--drawing", kept},          1, "frequency must be above 0 GHz"},
        {"ZeroFrequency",      {"--frequency", "0", "--drawing", kept},           1, "halvane-calc: Floating point division by zero."},
        {"DrawingAsPng",       {"--drawing", (folder / "d.png").string()},        2, "ending in .pdf or .svg"},
        {"SheetAsSvg",         {"--sheet", (folder / "s.svg").string()},          2, "ending in .pdf"},
        {"UnknownPaper",       {"--sheet", kept, "--paper", "a5"},                2, "--paper"},
        {"SameFileTwice",      {"--sheet", kept, "--drawing", kept},              2, "name the same file"},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = RunCalc(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("halvane-calc: ", 0), 0U) << run.err;
        EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(row.message), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadWholeFile(kept), "the builder's own file");
    }
    // Nothing else was left behind: no temporary file, no stray output.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.pdf", "kept.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.pdf"));
}

TEST(CalcPaperFiles, AFolderWithoutWritePermissionIsNamedWithTheReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const ScratchFolder folder;
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string path = (folder / "sheet.pdf").string();
    const auto run = RunCalc({"--sheet", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "halvane-calc: cannot write '" + path + "': Permission denied\n");
}

}  // namespace
}  // namespace halvane
