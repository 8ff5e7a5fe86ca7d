// Times whole runs of two or more commands in alternation: round after
// round, each command once, the order reversed every other round, so that a
// machine that slows down or speeds up over the minutes weighs on every
// command alike. Each command's output goes to /dev/null.
//
// Usage: halvane_alternate ROUNDS WARMUP 'COMMAND' 'COMMAND' ...
// Prints one line per command: its median in milliseconds and the median of
// its round-by-round ratios to the first command.
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

std::vector<std::string> Words(const char* command)
{
    std::istringstream stream(command);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// One run's wall time in seconds, from the spawn to the reaped exit.
double TimeRun(const std::vector<std::string>& words, const posix_spawn_file_actions_t& actions)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ)) {
        std::fprintf(stderr, "halvane_alternate: cannot run %s: %s\n", argv[0],
                     std::strerror(error));
        std::exit(2);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "halvane_alternate: %s failed\n", argv[0]);
        std::exit(2);
    }
    return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ROUNDS WARMUP COMMAND COMMAND...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<std::vector<std::string>> commands;
    for (int i = 3; i < argc; ++i)
        commands.push_back(Words(argv[i]));
    if (rounds < 1 || warmup < 0 ||
        std::any_of(commands.begin(), commands.end(),
                    [](const auto& words) { return words.empty(); })) {
        std::fprintf(stderr, "%s: ROUNDS must be positive and no COMMAND empty\n", argv[0]);
        return 2;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const std::size_t n = commands.size();
    std::vector<std::vector<double>> times(n);
    for (int round = -warmup; round < rounds; ++round) {
        std::vector<double> row(n);
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = round % 2 == 0 ? k : n - 1 - k;
            row[i] = TimeRun(commands[i], actions);
        }
        if (round >= 0)
            for (std::size_t i = 0; i < n; ++i)
                times[i].push_back(row[i]);
    }
    posix_spawn_file_actions_destroy(&actions);

    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios.push_back(times[i][r] / times[0][r]);
        std::printf("%.3f ms  ratio %.3f  %s\n", Median(times[i]) * 1000, Median(ratios),
                    argv[3 + i]);
    }
    return 0;
}
