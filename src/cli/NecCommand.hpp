// halvane-calc's NEC-2 options: the deck written to a file (--nec), the
// prediction run with nec2c (--predict) and its plot (--plot), with the
// model's settings. Kept apart from the other options so that the model's
// command line reads in one place.
#pragma once

#include "cli/OptionDeclarations.hpp"
#include "cli/PaperFiles.hpp"
#include "cli/Report.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace halvane::cli {

struct NecCommandLine {
    std::string deckPath;
    std::string boom;
    std::string sides;
    std::string span;
    std::string points;
    std::string plotPath;
    bool predict = false;

    [[nodiscard]] bool wanted(const GivenOptions& given) const;
    [[nodiscard]] std::optional<std::filesystem::path> deckFile(const GivenOptions& given) const;
    [[nodiscard]] std::optional<std::filesystem::path> plotFile(const GivenOptions& given) const;
};

void AddNecOptions(OptionDeclarations& options, NecCommandLine& nec);

// Writes the deck, runs the prediction and writes the files asked for (the
// build sheet then with the plot as its last page); returns what goes to
// standard output. `note` gets lines for standard error: the time a slow
// run will take, before it starts, and frequencies without results. Throws
// Error (nec2c missing, no results at all, the calculation failing) and
// paper::PaperError (a file that cannot be written).
std::string RunNecCommand(const NecCommandLine& nec, const GivenOptions& given,
                          const Request& request, const PaperFiles& files,
                          const std::function<void(const std::string&)>& note);

}  // namespace halvane::cli
