// Writing a finished file so that a failure never leaves half of it behind:
// the bytes go to a temporary file next to the target, which replaces the
// target only once everything is on disk.
#pragma once

#include <filesystem>
#include <string_view>

namespace halvane::paper {

// Writes `bytes` to `path`, readable and writable as a new file would be
// (0666 less the umask). A file there that may not be written (for root: one
// without any write bit) is refused and kept as it is. On failure the target is as it was, no
// temporary file is left, and PaperError says "cannot write '<path>': <reason>".
void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Throws the PaperError WriteFileSafely would throw for `path` when its
// permissions already say it cannot be written: a file there that may not be
// replaced, a folder that takes no new file. Asked before anyone is asked
// whether to replace the file.
void CheckWritable(const std::filesystem::path& path);

}  // namespace halvane::paper
