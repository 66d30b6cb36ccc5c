#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("write");
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FileText ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes) {
    FileText result;
    const std::string name = file.string();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) {
        result.missing = errno == ENOENT || errno == ENOTDIR;
        result.error = result.missing ? "file not found: " + name : ErrnoText("cannot open " + name);
        return result;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        result.error = ErrnoText("cannot read " + name);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file: " + name;
        return result;
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    // The file may still grow while it is read: the bound holds for what is read, not what was seen.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = ErrnoText("cannot read " + name);
            return result;
        }
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    result.text = std::move(text);
    return result;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::error_code fsError;
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::filesystem::create_directories(folder, fsError);
    if (fsError) {
        error = "cannot create " + folder.string() + ": " + fsError.message();
        return false;
    }
    // mkstemp creates the file with O_CREAT | O_EXCL under a fresh name: nothing that already
    // stands under that name (a planted link) is ever opened or written through.
    std::string temp = target.string() + ".tmp-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file beside " + target.string());
        return false;
    }
    temp.assign(name.data());

    bool ok = WriteAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("fsync");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close");
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = ErrnoText("cannot replace " + target.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here cannot undo a rename that already happened.
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

}  // namespace engine
