// Running the engine as a process, with stand-ins for nec2c so that no real
// engine is needed: a program that never ends is killed at the time limit,
// one that fails is reported with what it said, a missing engine names the
// package, and no temporary folder is left behind in any case.
#include "core/Errors.hpp"
#include "core/nec/NecRun.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace halvane::nec {
namespace {

namespace fs = std::filesystem;

// A private TMPDIR and PATH for one test, restored after it.
class NecRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "halvane-nec-run-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "tmp");
        fs::create_directory(root_ / "bin");
        Save("TMPDIR", oldTmp_);
        Save("PATH", oldPath_);
        ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("TMPDIR", oldTmp_);
        Restore("PATH", oldPath_);
        fs::remove_all(root_);
    }

    fs::path Program(const std::string& name, const std::string& script)
    {
        const fs::path path = root_ / "bin" / name;
        std::ofstream(path) << "#!/bin/sh\n" << script << '\n';
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    [[nodiscard]] bool TemporaryFoldersLeft() const { return !fs::is_empty(root_ / "tmp"); }
    static Deck ThreeFrequencies()
    {
        Deck deck;
        deck.centreMHz = 1000;
        deck.frequenciesMHz = {990, 1000, 1010};
        deck.wires.push_back({1, {0, -10, 0}, {0, 10, 0}, 1.0, 1, "DE"});
        deck.feedTag = 1;
        deck.feedSegment = 1;
        deck.segments = 1;
        return deck;
    }

    fs::path root_;

private:
    static void Save(const char* name, std::optional<std::string>& into)
    {
        if (const char* value = std::getenv(name))
            into = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> oldTmp_;
    std::optional<std::string> oldPath_;
};

TEST_F(NecRun, AProgramThatNeverEndsIsKilledAtTheTimeLimit)
{
    RunOptions options;
    options.program = Program("nec2c", "exec sleep 30");
    options.timeLimit = std::chrono::milliseconds(300);
    int reported = 0;
    options.progress = [&](int done, int total) {
        EXPECT_EQ(total, 3);
        reported = done;
    };
    const auto runs = RunDeck(ThreeFrequencies(), options);
    ASSERT_EQ(runs.size(), 3u);
    for (const FrequencyRun& run : runs) {
        EXPECT_FALSE(run.output);
        EXPECT_NE(run.failure.find("time limit"), std::string::npos) << run.failure;
    }
    EXPECT_EQ(reported, 3);
    EXPECT_FALSE(TemporaryFoldersLeft());
}

TEST_F(NecRun, AFailingRunSaysWhatTheProgramSaidAndTheDeckItWasGiven)
{
    RunOptions options;
    // The deck is in the program's working folder under a fixed name; the
    // folder is private.
    options.program = Program("nec2c",
                              "test \"$1 $2 $3 $4\" = \"-i deck.nec -o deck.out\" || exit 9\n"
                              "grep -q '^FR 0 1 0 0 1010.000000 0$' deck.nec && exit 0\n"
                              "test \"$(stat -c %a .)\" = 700 || exit 8\n"
                              "echo 'GEOMETRY DATA CARD ERROR' >&2; exit 3");
    const auto runs = RunDeck(ThreeFrequencies(), options);
    EXPECT_EQ(runs[0].failure, "nec2c failed (exit status 3): GEOMETRY DATA CARD ERROR");
    EXPECT_EQ(runs[1].failure, runs[0].failure);
    // Exit 0 without an output file: no results, not a success.
    EXPECT_EQ(runs[2].failure, "nec2c gave no results for this frequency");
    EXPECT_FALSE(TemporaryFoldersLeft());
}

TEST_F(NecRun, CancelStopsTheRunningProcessesAndStartsNoMore)
{
    std::atomic<bool> cancel{false};
    RunOptions options;
    options.program = Program("nec2c", "exec sleep 30");
    options.processes = 1;
    options.cancel = &cancel;
    options.progress = [&](int, int) { cancel.store(true); };
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.store(true);
    });
    const auto runs = RunDeck(ThreeFrequencies(), options);
    stopper.join();
    for (const FrequencyRun& run : runs)
        EXPECT_EQ(run.failure, "cancelled");
    EXPECT_FALSE(TemporaryFoldersLeft());
}

TEST_F(NecRun, AMissingEngineNamesThePackage)
{
    ::setenv("PATH", (root_ / "bin").c_str(), 1);
    EXPECT_FALSE(FindNec2c());
    try {
        RunDeck(ThreeFrequencies(), {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "nec2c is not installed: install it with 'sudo apt install nec2c'");
    }
    // Found on the PATH, but never in the working folder ("" or ".").
    Program("nec2c", "exit 0");
    EXPECT_EQ(FindNec2c(), root_ / "bin" / "nec2c");
    ::setenv("PATH", ":.", 1);
    EXPECT_FALSE(FindNec2c());
}

// A window runs nec2c below its own priority, so that it stays quick; the
// priority of the caller's thread is left as it was.
TEST_F(NecRun, ANicenessLowersTheEnginesPriorityAndNotTheCallers)
{
    const fs::path seen = root_ / "niceness";
    RunOptions options;
    options.program = Program("nec2c", "nice >> '" + seen.string() + "'");
    options.niceness = 10;
    errno = 0;
    const int before = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    ASSERT_EQ(errno, 0);
    RunDeck(ThreeFrequencies(), options);
    std::ifstream in(seen);
    int runs = 0;
    for (int niceness = 0; in >> niceness; ++runs)
        EXPECT_EQ(niceness, std::min(19, before + 10));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), before);
}

}  // namespace
}  // namespace halvane::nec
