/*
 * Settles the data and home roots and turns relative names into checked paths beneath a root. Each
 * root is worked out on first use and then kept, so later changes to the environment go unnoticed
 * until Reset. ResolveUnder refuses what it can from the name alone, then resolves symbolic links
 * and compares the result with the root.
 */
#include "engine/paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

struct PathState {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> home;
};

PathState& State() {
    static PathState state;
    return state;
}

// An unset variable and one set to nothing look the same to callers.
std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Compares part by part rather than as text, so /data does not contain /database. Both paths must
// already be canonical. Equal paths count as inside.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto rootPart = root.begin();
    auto candidatePart = candidate.begin();
    for (; rootPart != root.end(); ++rootPart, ++candidatePart) {
        // A trailing separator shows up as an empty last part.
        if (rootPart->empty() && std::next(rootPart) == root.end()) return true;
        if (candidatePart == candidate.end() || *rootPart != *candidatePart) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Paths::DefaultDataRoot() {
    const std::string fromEnv = EnvText("FIVESHOT_DATA");
    if (!fromEnv.empty()) return fromEnv;
#ifdef FIVESHOT_SOURCE_DATA_DIR
    return FIVESHOT_SOURCE_DATA_DIR;
#else
    return std::filesystem::path("data");
#endif
}

std::filesystem::path Paths::DefaultHomeRoot() {
    const std::filesystem::path xdg = EnvText("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "fiveshot";
    const std::filesystem::path home = EnvText("HOME");
    if (!home.empty()) return home / ".local" / "share" / "fiveshot";
    // Without a usable variable the folder is relative to the working directory.
    return std::filesystem::path(".fiveshot");
}

// The reference points into the shared state: SetDataRoot changes what it shows, and Reset ends
// its life.
const std::filesystem::path& Paths::DataRoot() {
    PathState& state = State();
    if (!state.data) state.data = DefaultDataRoot();
    return *state.data;
}

const std::filesystem::path& Paths::HomeRoot() {
    PathState& state = State();
    if (!state.home) state.home = DefaultHomeRoot();
    return *state.home;
}

void Paths::SetDataRoot(const std::filesystem::path& root) { State().data = root; }

void Paths::SetHomeRoot(const std::filesystem::path& root) { State().home = root; }

void Paths::Reset() { State() = PathState{}; }

ResolvedPath Paths::ResolveUnder(const std::filesystem::path& root, std::string_view relative) {
    const std::string quoted = "'" + std::string(relative) + "'";
    if (relative.empty()) return {{}, "empty file name"};
    if (relative.find('\0') != std::string_view::npos) return {{}, "refused file name with a NUL character"};
    const std::filesystem::path name(relative);
    if (name.is_absolute() || name.has_root_path()) return {{}, "refused absolute path " + quoted};
    for (const auto& part : name) {
        // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would
        // stay inside.
        if (part == "..") return {{}, "refused path " + quoted + ": it climbs out with \"..\""};
    }
    if (root.empty()) return {{}, "no root folder for " + quoted};

    std::error_code error;
    // The weak form accepts parts that do not exist yet, so a file about to be created can be
    // resolved too.
    const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, error);
    if (error) return {{}, "cannot resolve the folder " + root.string() + ": " + error.message()};
    const std::filesystem::path candidate = std::filesystem::weakly_canonical(canonicalRoot / name, error);
    if (error) return {{}, "cannot resolve " + quoted + ": " + error.message()};
    // The second test refuses a name that resolves to the root itself, such as "." under an
    // existing folder.
    if (!IsInside(canonicalRoot, candidate) || candidate == canonicalRoot) {
        return {{}, "refused path " + quoted + ": it leaves " + root.string()};
    }
    return {candidate, std::string()};
}

}  // namespace engine
