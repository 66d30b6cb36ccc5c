#include "engine/platform/desktop_link_opener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <utility>

#include "engine/log.h"

extern char** environ;

namespace engine {

DesktopLinkOpener::DesktopLinkOpener(std::string program) : program_(std::move(program)) {}

bool DesktopLinkOpener::OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("A link that is not an http or https address was not opened");
        return false;
    }
    std::string address(url);
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error("Could not start " + program_ + " to open a link: " + std::strerror(failed));
        return false;
    }
    // The opener returns quickly; wait for it away from the frame loop so that it
    // leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
