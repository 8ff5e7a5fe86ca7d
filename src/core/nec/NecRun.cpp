/*
 * Runs a deck's sweep through nec2c as one process per frequency, spread over worker threads. For
 * each frequency RunOne makes a private temporary folder, writes a one-frequency deck there,
 * spawns nec2c in that folder with its terminal output captured, polls it until it exits, times
 * out or is cancelled, and parses deck.out with ParseNecOutput; the folder goes when RunOne
 * returns. RunDeck finds the program, caps the thread count by cores and free memory through
 * ProcessesFor, and lets threads claim frequency indices from a shared atomic counter, so results
 * come back in sweep order whatever order they finish in.
 */
#include "core/nec/NecRun.hpp"

#include "core/Errors.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace halvane::nec {

namespace {

std::string ReadWhole(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, which the parser turns into no results.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text)
{
    // O_EXCL refuses a file already at the path, so the deck is only ever written into a file this
    // call created, readable by its owner alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Errors can surface only at close, so its result decides success.
    return ::close(fd) == 0;
}

// The last line nec2c wrote to its terminal, where it says why it stopped.
std::string LastLine(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::string last;
    // Keeps the last non-blank line with its leading blanks trimmed, cut to 200 characters for a
    // one-line failure message.
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            last = line.substr(line.find_first_not_of(" \t\r"));
    return last.substr(0, 200);
}

// A private folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "halvane-nec-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder with owner-only permissions;
        // on failure path_ stays empty, which callers test, and error_ holds the reason.
        if (::mkdtemp(pattern.data()) == nullptr)
            error_ = std::generic_category().message(errno);
        else
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            // Removal errors are swallowed so the destructor cannot throw while unwinding.
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

// Starts nec2c in `folder` on deck.nec; its terminal output goes to
// messages.txt there. Returns the process id, or -1 with errno set.
pid_t Start(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Every relative name below, and nec2c's own -i and -o, resolve inside the folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Standard input is /dev/null, so nec2c can never wait on a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "messages.txt", O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // This must follow the open of descriptor 1, so that standard error goes into messages.txt
    // too.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A worker thread of a GUI may block signals; nec2c gets the defaults.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string name = program.string();
    std::string input = "-i";
    std::string inputName = "deck.nec";
    std::string output = "-o";
    std::string outputName = "deck.out";
    char* argv[] = {name.data(),   input.data(),      inputName.data(),
                    output.data(), outputName.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp, so the program path is used as given with no PATH search; it
    // returns its error rather than setting errno, hence the copy into errno.
    const int result = posix_spawn(&pid, name.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        errno = result;
        return -1;
    }
    return pid;
}

enum class Ending { Exited, TimedOut, Cancelled };

Ending Wait(pid_t pid, int& status, const RunOptions& options)
{
    const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        // An error other than EINTR means there is no child to wait for, and is reported as an
        // exit with status left as it was.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return Ending::Exited;
        const bool cancelled = options.cancel != nullptr && options.cancel->load();
        if (cancelled || std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            // The blocking wait reaps the killed child, so none is left behind as a zombie.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return cancelled ? Ending::Cancelled : Ending::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        // The pause doubles from 2 ms to a ceiling of 25 ms: 2, 4, 8, 16, 25, 25 and so on.
        pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
}

FrequencyRun RunOne(const std::filesystem::path& program, const Deck& deck, double frequency,
                    const RunOptions& options)
{
    FrequencyRun run{frequency, std::nullopt, {}};
    // A cancel seen before any folder or process exists costs nothing.
    if (options.cancel != nullptr && options.cancel->load()) {
        run.failure = "cancelled";
        return run;
    }
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        run.failure = "cannot make a temporary folder: " + folder.error();
        return run;
    }
    // A one-element array passed as the span makes the deck hold this frequency alone.
    const double one[] = {frequency};
    if (!WriteWhole(folder.path() / "deck.nec", DeckText(deck, one))) {
        run.failure = "cannot write the deck into " + folder.path().string();
        return run;
    }
    const pid_t pid = Start(program, folder.path());
    if (pid < 0) {
        run.failure =
            "cannot start " + program.string() + ": " + std::generic_category().message(errno);
        return run;
    }
    int status = 0;
    const Ending ending = Wait(pid, status, options);
    if (ending == Ending::Cancelled) {
        run.failure = "cancelled";
        return run;
    }
    if (ending == Ending::TimedOut) {
        run.failure = "nec2c did not finish within the time limit of " +
                      std::to_string(options.timeLimit.count() / 1000) + " s";
        return run;
    }
    const std::vector<FrequencyOutput> outputs =
        ParseNecOutput(ReadWhole(folder.path() / "deck.out"));
    // Only a normal exit with status 0 counts; a signal or a non-zero status becomes the failure,
    // followed by nec2c's last message.
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exited) {
        const std::string said = LastLine(ReadWhole(folder.path() / "messages.txt"));
        run.failure =
            WIFSIGNALED(status)
                ? "nec2c stopped on signal " + std::to_string(WTERMSIG(status))
                : "nec2c failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        if (!said.empty())
            run.failure += ": " + said;
        return run;
    }
    // The deck holds one frequency, so only the first result matters; it needs an impedance and
    // gains at theta 90, phi 0 and 180, the two directions along the boom.
    if (outputs.empty() || !outputs.front().impedance || !outputs.front().gainAt(90, 0) ||
        !outputs.front().gainAt(90, 180)) {
        run.failure = "nec2c gave no results for this frequency";
        return run;
    }
    run.output = outputs.front();
    return run;
}

// Whole megabytes the kernel says can be used without swapping.
double AvailableMegabytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    double kilobytes = 0;
    std::string unit;
    // Lines read as key, number and unit; a missing file or no MemAvailable entry gives 0, which
    // ProcessesFor takes as no memory limit. 8192000 kB gives 8000 MB.
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes / 1024.0;
    return 0;
}

}  // namespace

std::optional<std::filesystem::path> FindNec2c()
{
    const char* variable = std::getenv("PATH");
    // Without PATH, only /usr/bin and /bin are searched.
    const std::string path = variable != nullptr ? variable : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        // An empty entry means the working folder: never a program from there.
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / "nec2c";
        std::error_code error;
        // The candidate must be a regular file that this process may execute.
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

int ProcessesFor(const Deck& deck, int requested)
{
    // hardware_concurrency may report 0, so at least one process is kept.
    int processes = requested > 0
                        ? requested
                        : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Big matrices that do not fit side by side would only swap.
    const double available = AvailableMegabytes();
    const double each = CostOf(deck).megabytes;
    if (available > 0 && each > 0)
        processes = std::max(1, std::min(processes, static_cast<int>(0.8 * available / each)));
    return processes;
}

std::vector<FrequencyRun> RunDeck(const Deck& deck, const RunOptions& options)
{
    std::filesystem::path program = options.program;
    if (program.empty()) {
        const std::optional<std::filesystem::path> found = FindNec2c();
        if (!found)
            throw Error(std::string(kInstallHint));
        program = *found;
    }
    const std::size_t total = deck.frequenciesMHz.size();
    std::vector<FrequencyRun> runs(total);
    // Never more threads than frequencies; an empty sweep still gets one, which finds no work.
    const int processes = std::min<int>(ProcessesFor(deck, options.processes),
                                        static_cast<int>(std::max<std::size_t>(total, 1)));

    // Each index goes to exactly one thread, so runs[i] is written without a lock.
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    int done = 0;
    const auto work = [&] {
        // A process started from this thread takes the thread's nice value
        // with it (on Linux the value is the thread's), from its first
        // instruction on.
        if (options.niceness > 0) {
            const auto self = static_cast<id_t>(gettid());
            // getpriority may legitimately return -1, so errno is cleared first and checked to
            // tell an error from that value.
            errno = 0;
            const int now = getpriority(PRIO_PROCESS, self);
            if (errno == 0)
                setpriority(PRIO_PROCESS, self, std::min(19, now + options.niceness));
        }
        for (std::size_t i = next++; i < total; i = next++) {
            runs[i] = RunOne(program, deck, deck.frequenciesMHz[i], options);
            const std::lock_guard lock(progressLock);
            // Counting under the lock gives progress calls whose counts rise one at a time up to
            // the total.
            ++done;
            if (options.progress)
                options.progress(done, static_cast<int>(total));
        }
    };
    // A lowered priority is never raised again: the caller's thread keeps
    // its own, and only threads of this run lower theirs.
    std::vector<std::thread> workers;
    // With a lowered priority every worker is a new thread and the caller only joins; otherwise
    // the calling thread is one of the workers, so one fewer thread is started.
    for (int p = options.niceness > 0 ? 0 : 1; p < processes; ++p)
        workers.emplace_back(work);
    if (options.niceness <= 0)
        work();
    for (std::thread& worker : workers)
        worker.join();
    return runs;
}

}  // namespace halvane::nec
