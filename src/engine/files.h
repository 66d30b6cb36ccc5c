#pragma once

// Whole-file reads and writes, the one way the client touches files on disk.
//
// Reads take only regular files, up to a size bound: a name that leads to a FIFO, a device
// (a link to /dev/zero) or a folder is refused at once, never read without end or waited on.
// The file is opened without blocking and checked on the opened descriptor, so swapping the
// name between a check and the open gains nothing.
//
// Writes are atomic: the bytes go to a new temporary file in the target's folder, created
// exclusively (never through a link or file someone planted there), are flushed to the disk,
// and the temporary file is renamed over the target; then the folder is flushed so the rename
// holds too. The target is always either the old file or the new one, never a mix.
//
// Neither throws; failures come back as error text that names the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileText {
    std::string text;
    std::string error;
    bool missing = false;  // the name leads nowhere (also an error)

    bool Ok() const { return error.empty(); }
};

// The whole content of a regular file of at most `maxBytes` bytes.
FileText ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces `target` with `bytes` atomically, creating the target's folder when missing.
// False, with `error` set, when it could not; the old file is then as it was.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace engine
