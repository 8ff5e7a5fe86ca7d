// Running nec2c on a deck: one process per frequency, as many at a time as
// the machine has cores, each in a private temporary folder that is removed
// afterwards, each with a time limit. The program is started with an
// argument vector, never through a shell, and reads and writes only files
// in its folder.
#pragma once

#include "core/nec/NecDeck.hpp"
#include "core/nec/NecOutput.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvane::nec {

// What to tell a builder whose machine lacks nec2c.
inline constexpr std::string_view kInstallHint =
    "nec2c is not installed: install it with 'sudo apt install nec2c'";

// nec2c on the PATH, or nothing.
std::optional<std::filesystem::path> FindNec2c();

struct RunOptions {
    std::filesystem::path program;               // empty: FindNec2c()
    std::chrono::milliseconds timeLimit{60000};  // for each frequency
    int processes = 0;                           // 0: one per core
    // Called from the workers after each frequency, with the number done.
    std::function<void(int done, int total)> progress;
    // Set from another thread to stop: running processes are killed.
    const std::atomic<bool>* cancel = nullptr;
    // Added to nec2c's nice value, so that a window that starts it stays
    // quick while it runs; 0 runs it as the caller runs.
    int niceness = 0;
};

// One frequency's run.
struct FrequencyRun {
    double frequencyMHz = 0;
    std::optional<FrequencyOutput> output;  // null where the run failed
    std::string failure;                    // why, where it failed
};

// How many nec2c processes run side by side: `requested`, or one per core,
// fewer where their matrices would not fit in the memory available.
int ProcessesFor(const Deck& deck, int requested);

// Runs every frequency of the deck; the results are in the deck's order.
// Throws Error where nec2c is missing or no temporary folder can be made;
// a frequency that fails (an error, the time limit, Cancel) is reported in
// its row and the others go on (after Cancel, none start).
std::vector<FrequencyRun> RunDeck(const Deck& deck, const RunOptions& options);

}  // namespace halvane::nec
