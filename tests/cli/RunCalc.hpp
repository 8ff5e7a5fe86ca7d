// Runs the built halvane-calc as a user's shell would, capturing what it
// writes and how it ends. No Qt, so that the core suites can use it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace halvane::testing {

struct CalcRun {
    int status = -1;  // the exit status; 128 + the signal when killed by one
    std::string out;
    std::string err;
};

struct CalcRunOptions {
    std::vector<std::string> environment;  // "NAME=value", in place of ours of that name
    std::string stdoutPath;                // standard output to this file instead
    std::string program;                   // another copy of halvane-calc instead of the built one
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline CalcRun RunCalc(const std::vector<std::string>& args, const CalcRunOptions& options = {})
{
    const auto tempFile = [] {
        std::string path = ::testing::TempDir() + "halvane-calc-XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0)
            throw std::runtime_error("cannot make a temporary file");
        ::close(fd);
        return path;
    };
    const std::string outPath = options.stdoutPath.empty() ? tempFile() : options.stdoutPath;
    const std::string errPath = tempFile();

    std::vector<std::string> argStrings{options.program.empty() ? HALVANE_CALC : options.program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // A variable given replaces ours: with both, the program would read
    // whichever comes first.
    const auto given = [&options](std::string_view variable) {
        const std::string_view name = variable.substr(0, variable.find('='));
        for (const std::string& e : options.environment)
            if (std::string_view(e).substr(0, e.find('=')) == name)
                return true;
        return false;
    };
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        if (!given(*e))
            envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), options.environment.begin(), options.environment.end());
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);

    CalcRun run;
    if (spawned == 0) {
        int status = 0;
        pid_t waited = 0;
        do
            waited = ::waitpid(pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        if (waited == pid)
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (options.stdoutPath.empty()) {
        run.out = ReadWholeFile(outPath);
        std::remove(outPath.c_str());
    }
    run.err = ReadWholeFile(errPath);
    std::remove(errPath.c_str());
    if (spawned != 0)
        throw std::runtime_error("cannot start " + argStrings.front());
    return run;
}

}  // namespace halvane::testing
