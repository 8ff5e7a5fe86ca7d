// Helpers the page-layer suites share: a scratch folder that removes itself,
// and running the command-line tools a user would check a file with.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace halvane::paper::testing {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "halvane-paper-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const
    {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// The tool's full path when it is on PATH.
inline std::optional<std::filesystem::path> FindTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

struct ToolResult {
    int status = -1;
    std::string output;  // standard output only
};

// Runs the tool with the arguments (each quoted for the shell) and collects
// what it prints.
inline ToolResult RunTool(const std::filesystem::path& tool, const std::vector<std::string>& args)
{
    const auto quoted = [](const std::string& text) {
        std::string out = "'";
        for (const char c : text) {
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return out + "'";
    };
    std::string command = quoted(tool.string());
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    command += " 2>/dev/null";
    ToolResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, count);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A greyscale raster as pdftoppm -gray writes it (binary PGM, 8 bits).
struct Raster {
    int width = 0;
    int height = 0;
    std::string pixels;

    [[nodiscard]] int At(int x, int y) const
    {
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
    }
    [[nodiscard]] bool Dark(int x, int y) const { return At(x, y) < 128; }
    // The dark runs of one row: first and last pixel of each.
    [[nodiscard]] std::vector<std::pair<int, int>> Runs(int y) const
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < width; ++x)
            if (Dark(x, y)) {
                if (runs.empty() || runs.back().second != x - 1)
                    runs.emplace_back(x, x);
                else
                    runs.back().second = x;
            }
        return runs;
    }
};

// The raster of a PGM file, or an empty one when it is not one.
inline Raster ReadPgm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Raster raster;
    in >> magic >> raster.width >> raster.height >> maximum;
    in.get();
    if (magic != "P5" || maximum != 255)
        return {};
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
    in.read(raster.pixels.data(), static_cast<std::streamsize>(raster.pixels.size()));
    return raster;
}

}  // namespace halvane::paper::testing

// Skips the test when a poppler tool is missing, naming it.
#define HALVANE_REQUIRE_TOOL(variable, name)                                     \
    const auto variable##Found = ::halvane::paper::testing::FindTool(name);      \
    if (!variable##Found) {                                                      \
        GTEST_SKIP() << name " is not installed (Debian package poppler-utils)"; \
    }                                                                            \
    const std::filesystem::path variable = *variable##Found
