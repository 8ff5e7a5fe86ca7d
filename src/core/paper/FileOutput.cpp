#include "core/paper/FileOutput.hpp"

#include "core/paper/PaperError.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

namespace halvane::paper {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error)
{
    throw PaperError("cannot write '" + path.string() +
                     "': " + std::generic_category().message(error));
}

// The process's umask without changing it where the kernel reports it;
// elsewhere umask() has to set it to read it, so that is done under a lock.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777u);
            } catch (const std::exception&) {
                break;
            }
        }
    }
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Owns the temporary file until it is renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
    {
        const std::filesystem::path folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        // A fixed short name, so that a target whose name is near the limit
        // can still be written.
        name_ = (folder / ".halvane-XXXXXX").string();
        descriptor_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            name_.clear();
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }

    [[nodiscard]] int descriptor() const { return descriptor_; }
    [[nodiscard]] const std::string& name() const { return name_; }

    // Returns 0 or the errno of the failing close.
    int close()
    {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }

    void keep() { name_.clear(); }

private:
    std::string name_;
    int descriptor_ = -1;
};

// 0, or the errno that refuses replacing the file at `path`. The rename that
// puts the new file in place needs only the folder's permission, so the
// file's own is asked here. Root may write any file, so for root a file
// without a single write bit counts as refused: its owner marked it
// read-only, and that is the only sign of it root can see. A file that does
// not exist yet, or a folder, is left to the steps that follow.
int ReplaceRefusal(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return 0;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return errno;
    }
    return (status.st_mode & 0222) == 0 ? EACCES : 0;
}

int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

void CheckWritable(const std::filesystem::path& path)
{
    if (path.empty() || !path.has_filename()) {
        Fail(path, EISDIR);
    }
    if (const int error = ReplaceRefusal(path)) {
        Fail(path, error);
    }
    // The new file is made in the folder and renamed into place.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        Fail(path, errno);
    }
}

void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes)
{
    if (path.empty() || !path.has_filename()) {
        Fail(path, EISDIR);
    }
    if (const int error = ReplaceRefusal(path)) {
        Fail(path, error);
    }
    TemporaryFile file(path);
    if (file.descriptor() < 0) {
        Fail(path, errno);
    }
    if (const int error = WriteAll(file.descriptor(), bytes)) {
        Fail(path, error);
    }
    // mkstemp creates the file 0600; a document is an ordinary file.
    if (::fchmod(file.descriptor(), 0666 & ~CurrentUmask()) != 0) {
        Fail(path, errno);
    }
    if (::fsync(file.descriptor()) != 0) {
        Fail(path, errno);
    }
    if (const int error = file.close()) {
        Fail(path, error);
    }
    if (::rename(file.name().c_str(), path.c_str()) != 0) {
        Fail(path, errno);
    }
    file.keep();
    // Make the new name itself durable; the file is already complete, so a
    // folder that cannot be synced is no failure of the write.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
}

}  // namespace halvane::paper
