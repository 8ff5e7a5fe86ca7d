// halvane-calc --sheet and --drawing as a user runs them: quiet on success,
// one line of error and exit 1 on failure, and no half-written or destroyed
// file whatever happens.
#include "cli/RunCalc.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace halvane {
namespace {

using paper::testing::ScratchFolder;
using testing::ReadWholeFile;
using testing::RunCalc;

// A fixed SOURCE_DATE_EPOCH in the child's environment pins the date written into the files, so
// two runs can be compared byte for byte.
const std::vector<std::string> kDated{"SOURCE_DATE_EPOCH=1715000000"};

// A successful run prints nothing on either stream and writes both files; the drawing's upper-case
// .SVG and the paper name's case are both accepted.
TEST(CalcPaperFiles, WritesTheSheetAndTheDrawingQuietlyAndReproducibly)
{
    const ScratchFolder folder;
    const std::string sheet = (folder / "sheet.pdf").string();
    const std::string drawing = (folder / "drawing.SVG").string();
    // The designated initializers give RunCalc an environment only; empty stdoutPath and program
    // fields leave their defaults.
    const auto run = RunCalc(
        {"--frequency", "2.32", "--sheet", sheet, "--drawing", drawing, "--paper", "Letter"},
        {.environment = kDated, .stdoutPath = {}, .program = {}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string bytes = ReadWholeFile(sheet);
    // rfind from position 0 checks only the start: the sheet begins with the PDF header.
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0U);
    EXPECT_NE(ReadWholeFile(drawing).find("<svg"), std::string::npos);

    struct stat status {};
    ASSERT_EQ(::stat(sheet.c_str(), &status), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once; with the usual
    // mask 022 the file must have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The file is created with the ordinary 0666 less the umask, not some narrower mode.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // The same request on the same date gives the same bytes.
    ASSERT_EQ(RunCalc({"--frequency", "2.32", "--sheet", sheet, "--paper", "letter"},
                      {.environment = kDated, .stdoutPath = {}, .program = {}})
                  .status,
              0);
    // The second run writes over the sheet just written, with a paper name differing only in case.
    EXPECT_EQ(ReadWholeFile(sheet), bytes);
}

// --paper only sizes files, so with no sheet, drawing, template or plot to size it is a
// command-line error, exit 2, both for results and for a cut list.
TEST(CalcPaperFiles, APaperWithoutAnythingOnPaperIsRefused)
{
    // The same frequency without --paper succeeds and prints the results table, so the refusal
    // below is due to --paper alone.
    const auto plain = RunCalc({"--frequency", "3.4"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("Cumulative Spacings"), std::string::npos);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frequency", "3.4", "--paper", "a3"},
          std::vector<std::string>{"--cut-list", "--paper", "letter"}}) {
        const auto withPaper = RunCalc(args);
        EXPECT_EQ(withPaper.status, 2);
        EXPECT_EQ(withPaper.out, "");
        EXPECT_NE(withPaper.err.find("--paper requires --sheet, --drawing, --template or --plot"),
                  std::string::npos)
            << withPaper.err;
    }
}

// Each row fails, either at the command line with status 2 or on writing with status 1, and every
// row is checked against the same existing file, which must never change.
TEST(CalcPaperFiles, RefusesWhatItCannotWriteAndLeavesExistingFilesAlone)
{
    const ScratchFolder folder;
    const std::string kept = (folder / "kept.pdf").string();
    {
        std::ofstream(kept) << "the builder's own file";
    }
    // A path through a regular file, so its parent cannot be a directory.
    const std::string notAFolder = kept + "/sheet.pdf";
    const std::string missing = (folder / "missing" / "sheet.pdf").string();
    // A directory named like a PDF, so the target itself cannot be written as a file.
    std::filesystem::create_directory(folder / "folder.pdf");
    // Neither can be resolved, and they are two different names.
    const std::string tooLong = (folder / (std::string(300, 'a') + ".pdf")).string();
    const std::string alsoTooLong = (folder / (std::string(300, 'b') + ".svg")).string();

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
        {"TwoNamesTooLong",    {"--sheet", tooLong, "--drawing", alsoTooLong},   1, "cannot write '" + tooLong + "': File name too long"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The trace names the row, since several rows share status and message.
        SCOPED_TRACE(row.name);
        const auto run = RunCalc(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, "");
        // Every error line starts with the program's name, and the expected message must be in the
        // first line, not somewhere further down.
        EXPECT_EQ(run.err.rfind("halvane-calc: ", 0), 0U) << run.err;
        EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(row.message), std::string::npos)
            << run.err;
        // Rows that name kept directly, and rows that fail elsewhere, must both leave its contents
        // as they were.
        EXPECT_EQ(ReadWholeFile(kept), "the builder's own file");
    }
    // Nothing else was left behind: no temporary file, no stray output.
    std::vector<std::string> names;
    // The folder held kept.pdf and folder.pdf before the rows ran; any other name would be a
    // leftover.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.pdf", "kept.pdf"}));
    // The directory named folder.pdf must still be empty: nothing was written inside it.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.pdf"));
}

// A folder that cannot be written to is reported with the system's reason, exit 1.
TEST(CalcPaperFiles, AFolderWithoutWritePermissionIsNamedWithTheReason)
{
    // Root is not stopped by directory permissions, so the test would see a success.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    const ScratchFolder folder;
    // The owner keeps read and search rights but loses write, so the file cannot be created in the
    // folder.
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string path = (folder / "sheet.pdf").string();
    const auto run = RunCalc({"--sheet", path});
    EXPECT_EQ(run.status, 1);
    // The whole error is compared: one line, the path quoted and the reason ending in a full stop.
    EXPECT_EQ(run.err, "halvane-calc: cannot write '" + path + "': Permission denied.\n");
}

// The same as root and as an ordinary user: root could write the file, but a
// file without a write bit was marked read-only by its owner.
TEST(CalcPaperFiles, AReadOnlyFileIsRefusedAndKeptAsItWas)
{
    const ScratchFolder folder;
    const std::string path = (folder / "ro.pdf").string();
    // The file is closed at the end of this statement, before chmod and the run.
    std::ofstream(path) << "the builder's own file";
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto run = RunCalc({"--sheet", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "halvane-calc: cannot write '" + path + "': Permission denied.\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask 07777 also covers the special bits, so the file's whole mode must be untouched.
    EXPECT_EQ(status.st_mode & 07777, 0444U);
    EXPECT_EQ(ReadWholeFile(path), "the builder's own file");
    // One entry only: no temporary file was left beside the read-only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The PDF library is loaded only to write a PDF, and then only from the
// program's own lib folder: a copy of the program elsewhere says so, whatever
// the library search path says, and writes nothing.
TEST(CalcPaperFiles, LoadsThePdfWriterOnlyToWriteAPdfAndOnlyBesideItself)
{
    // With LD_TRACE_LOADED_OBJECTS set, the glibc dynamic loader lists the libraries the program
    // links against instead of running it, so the output shows what loads at start-up.
    const auto libraries =
        RunCalc({"--format", "json"},
                {.environment = {"LD_TRACE_LOADED_OBJECTS=1"}, .stdoutPath = {}, .program = {}});
    EXPECT_EQ(libraries.status, 0);
    // libstdc++ in the list shows the listing happened; libhpdf missing shows the PDF library is
    // not linked at start-up.
    EXPECT_NE(libraries.out.find("libstdc++"), std::string::npos) << libraries.out;
    EXPECT_EQ(libraries.out.find("libhpdf"), std::string::npos) << libraries.out;

    const ScratchFolder folder;
    // The built program is copied to the scratch folder, away from the lib folder beside the build
    // tree.
    const std::filesystem::path built = std::filesystem::canonical(HALVANE_CALC);
    const std::string copy = (folder / "halvane-calc").string();
    std::filesystem::copy_file(built, copy);
    const std::string sheet = (folder / "sheet.pdf").string();
    // The build tree holds the module as it is installed: in lib/.../halvane/.
    std::string moduleFolder;
    // The module is found by walking the lib folder two levels above the built program.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(built.parent_path().parent_path() / "lib"))
        if (entry.path().filename() == "halvane-pdf.so")
            moduleFolder = entry.path().parent_path().string();
    ASSERT_FALSE(moduleFolder.empty());
    // LD_LIBRARY_PATH points straight at the module's folder, yet the copy must still refuse to
    // load it, which shows the module is looked for only beside the program.
    const auto run = RunCalc(
        {"--sheet", sheet},
        {.environment = {"LD_LIBRARY_PATH=" + moduleFolder}, .stdoutPath = {}, .program = copy});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Only the start of the message is fixed; the loader's own reason follows in brackets.
    EXPECT_EQ(run.err.rfind("halvane-calc: cannot create the PDF: cannot load its writer (", 0), 0U)
        << run.err;
    // The failed load happens before the sheet is created, so no file is left.
    EXPECT_FALSE(std::filesystem::exists(sheet));
}

// Files alone are written quietly; the cut list or an explicit format is
// printed beside them, exactly as it is printed without them.
TEST(CalcPaperFiles, StandardOutputCarriesWhatWasAskedBesideTheFiles)
{
    // Each row runs the same frequency with files added, and compares standard output with a run
    // of the printing options alone.
    const ScratchFolder folder;
    const std::string sheet = (folder / "s.pdf").string();
    const std::string drawing = (folder / "d.svg").string();
    const std::string boomTemplate = (folder / "t.pdf").string();
    // clang-format off
    const struct { const char* name; std::vector<std::string> files; std::vector<std::string> printed; } rows[] = {
        {"SheetAlone",           {"--sheet", sheet},                           {}},
        {"DrawingAlone",         {"--drawing", drawing},                       {}},
        {"TemplateAlone",        {"--template", boomTemplate},                 {}},
        {"CutListAndSheet",      {"--sheet", sheet},                           {"--cut-list"}},
        {"CutListCsvAndAll",     {"--sheet", sheet, "--drawing", drawing, "--template", boomTemplate},
                                                                               {"--cut-list", "--format", "csv"}},
        {"JsonResultsAndDrawing", {"--drawing", drawing},                      {"--format", "json"}},
        {"TextResultsAndTemplate", {"--template", boomTemplate},               {"--format", "text"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Files are removed before each row so the existence checks below see only what this row
        // wrote.
        std::filesystem::remove(sheet);
        std::filesystem::remove(drawing);
        std::filesystem::remove(boomTemplate);
        std::vector<std::string> args{"--frequency", "2.32"};
        args.insert(args.end(), row.printed.begin(), row.printed.end());
        // With nothing asked to be printed, the output must be empty; otherwise it must equal a
        // run without the files.
        const std::string expected = row.printed.empty() ? "" : RunCalc(args).out;
        args.insert(args.end(), row.files.begin(), row.files.end());
        const auto run = RunCalc(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected);
        // Odd indices hold the paths, each following its option: --sheet, path, --drawing, path
        // and so on.
        for (std::size_t i = 1; i < row.files.size(); i += 2)
            EXPECT_TRUE(std::filesystem::exists(row.files[i])) << row.files[i];
    }
}

// At 10.368 GHz the start sizes give a boom wider than the small loops and
// corrections of 35.5 %; at 1.296 GHz neither.
TEST(CalcPaperFiles, WorkshopOutputsWarnOnStandardErrorAndTheResultsStayAsTheyWere)
{
    // Warnings go to standard error only for outputs used in the workshop, the cut list, sheet and
    // template; the results in text or JSON carry none.
    const ScratchFolder folder;
    const std::string sheet = (folder / "s.pdf").string();
    const std::string boom =
        "halvane-calc: warning: the boom (round 12.70 mm) is wider than the smallest loop's "
        "centre-line diameter (9.94 mm, D81 to D90); no reference design has such a boom, so "
        "the antenna may not work as calculated.\n";
    // The two warnings are expected in this order, the boom's before the corrections'.
    const std::string correction =
        "halvane-calc: warning: the corrections for the boom and the element stock make every "
        "loop 35.5 % longer than the frequency alone would, more than 10 %; so far from the "
        "reference designs the antenna may not work as calculated.\n";
    // clang-format off
    const struct { const char* name; std::vector<std::string> args; std::string err; } rows[] = {
        {"Results",          {"--frequency", "10.368"},                                  ""},
        {"ResultsAsJson",    {"--frequency", "10.368", "--format", "json"},              ""},
        {"CutList",          {"--frequency", "10.368", "--cut-list"},                    boom + correction},
        {"Sheet",            {"--frequency", "10.368", "--sheet", sheet},                boom + correction},
        {"Template",         {"--frequency", "10.368", "--template", sheet},             boom + correction},
        {"CutListAndSheet",  {"--frequency", "10.368", "--cut-list", "--sheet", sheet},  boom + correction},
        {"NothingToWarnOf",  {"--frequency", "1.296", "--cut-list", "--sheet", sheet},   ""},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = RunCalc(row.args);
        // A warning never changes the exit status: each run still succeeds.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, row.err);
    }
}

}  // namespace
}  // namespace halvane
