// Writing a file whole or not at all, with an ordinary file's mode and a
// message that names the path and the reason.
#include "core/paper/FileOutput.hpp"

#include "core/paper/PaperError.hpp"
#include "core/paper/PaperTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace halvane::paper {
namespace {

using testing::ScratchFolder;

// Reads the whole file as raw bytes; a file that cannot be opened reads as empty.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names are sorted so the comparison does not depend on listing order. A temporary file left
// behind would show up here.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the process umask for the guard's lifetime and restores the previous one on destruction.
// Copying is deleted so the saved mask is restored exactly once.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : saved_(::umask(mask)) {}
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;
    ~UmaskGuard() { ::umask(saved_); }

private:
    mode_t saved_;
};

TEST(WriteFileSafely, WritesTheBytesWithTheModeOfANewFile)
{
    const ScratchFolder folder;
    // The length 12 is given explicitly because the bytes hold a NUL, which would otherwise end
    // the string, as well as a byte above 0x7F.
    const std::string bytes("%PDF\0binary\xFF", 12);
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        // The guard is declared inside the loop so each mask is undone before the next one is set.
        const UmaskGuard guard(mask);
        const auto path = folder / ("file-" + std::to_string(mask));
        WriteFileSafely(path, bytes);
        EXPECT_EQ(ReadFile(path), bytes);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The low twelve bits are the permission bits. A new ordinary file gets 0666 less the
        // umask: 0644 for 022, 0600 for 077 and 0666 for 0.
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

TEST(WriteFileSafely, ReplacesAnExistingFileAndLeavesNothingElse)
{
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    // The old content is longer than the new, so a leftover tail would show in the read-back.
    std::ofstream(path) << "an older and much longer sheet";
    WriteFileSafely(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    // Only the target remains, so no temporary file was left in the folder.
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"sheet.pdf"});
}

TEST(WriteFileSafely, AFailureNamesThePathAndTheReasonAndChangesNothing)
{
    const ScratchFolder folder;
    std::ofstream(folder / "plain-file") << "keep";
    std::filesystem::create_directory(folder / "a-folder");
    std::ofstream(folder / "a-folder" / "inside") << "keep too";
    // clang-format off
    const struct { const char* name; std::filesystem::path path; const char* reason; } rows[] = {
        {"missing folder",       folder / "missing" / "x.pdf",    "No such file or directory"},
        {"folder is a file",     folder / "plain-file" / "x.pdf", "Not a directory"},
        {"target is a folder",   folder / "a-folder",             "Is a directory"},
    };
    // clang-format on
    for (const auto& row : rows) {
        try {
            WriteFileSafely(row.path, "bytes");
            ADD_FAILURE() << row.name << ": no error";
        } catch (const PaperError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "cannot write '" + row.path.string() + "': " + row.reason)
                << row.name;
        }
    }
    // After all three failures the folder holds only what was there before, with contents
    // unchanged.
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"a-folder", "plain-file"}));
    EXPECT_EQ(ReadFile(folder / "plain-file"), "keep");
    EXPECT_EQ(ReadFile(folder / "a-folder" / "inside"), "keep too");
}

// The same as root and as an ordinary user: a file without a write bit stays,
// one that its owner may write is replaced.
TEST(WriteFileSafely, AFileThatMayNotBeWrittenIsNotReplaced)
{
    const ScratchFolder folder;
    // clang-format off
    const struct { mode_t mode; bool replaced; } rows[] = {
        {0444, false},
        {0400, false},
        {0000, false},
        {0200, true},
        {0644, true},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Each mode gets its own file, named with the mode in decimal.
        const auto path = folder / ("sheet-" + std::to_string(row.mode) + ".pdf");
        std::ofstream(path) << "the old sheet";
        ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
        // Said before anything is written, as the write would say it.
        try {
            CheckWritable(path);
            EXPECT_TRUE(row.replaced) << std::oct << row.mode << ": refused at once";
        } catch (const PaperError& error) {
            // A refusal is right only for a mode without the owner's write bit, and it must give
            // the system's reason.
            EXPECT_FALSE(row.replaced) << std::oct << row.mode << ": " << error.what();
            EXPECT_EQ(std::string(error.what()),
                      "cannot write '" + path.string() + "': Permission denied");
        }
        try {
            WriteFileSafely(path, "new");
            EXPECT_TRUE(row.replaced) << std::oct << row.mode << ": replaced";
            EXPECT_EQ(ReadFile(path), "new") << std::oct << row.mode;
        } catch (const PaperError& error) {
            EXPECT_FALSE(row.replaced) << std::oct << row.mode << ": " << error.what();
            EXPECT_EQ(std::string(error.what()),
                      "cannot write '" + path.string() + "': Permission denied");
            // A refused write leaves the file's mode exactly as it was set.
            struct stat status {};
            ASSERT_EQ(::stat(path.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, row.mode) << std::oct << row.mode;
            // Owner read and write are granted back so the old content can be read even from a
            // file of mode 0000.
            ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
            EXPECT_EQ(ReadFile(path), "the old sheet") << std::oct << row.mode;
        }
    }
    // There is one file per row and nothing else, so no temporary file survived a refused or
    // finished write.
    EXPECT_EQ(Entries(folder.path()).size(), std::size(rows));
}

TEST(WriteFileSafely, AnUnwritableFolderLeavesTheOldFileIntact)
{
    // Root bypasses folder permissions, so the test cannot make the folder refuse.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder, so the folder cannot refuse";
    }
    const ScratchFolder folder;
    const auto path = folder / "sheet.pdf";
    std::ofstream(path) << "the old sheet";
    // The folder keeps read and search but loses write, so no entry can be added to it while the
    // old file itself stays writable. The scratch folder adds owner permissions back before
    // removing itself.
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Both the check and the write must refuse with the same message.
    for (const auto& write : {std::function<void()>([&] { CheckWritable(path); }),
                              std::function<void()>([&] { WriteFileSafely(path, "new"); })}) {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const PaperError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "cannot write '" + path.string() + "': Permission denied");
        }
    }
    // Both the old file's content and the folder's listing are unchanged.
    EXPECT_EQ(ReadFile(path), "the old sheet");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"sheet.pdf"});
}

}  // namespace
}  // namespace halvane::paper
