#pragma once

// The two folders the client reads and writes.
// - Data root: read-only shipped data (settings assets, tracks, localisation files, manifests).
//   --data on the command line; otherwise the environment variable FIVESHOT_DATA; otherwise the source
//   tree's data/ folder when the build defines FIVESHOT_SOURCE_DATA_DIR; otherwise ./data.
// - Home root: everything the client stores (settings, device files). --home on the command line;
//   otherwise $XDG_DATA_HOME/fiveshot, or ~/.local/share/fiveshot.
// Every file is opened through ResolveUnder, so that no name from outside can reach beyond its root.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct ResolvedPath {
    std::filesystem::path path;  // canonical form, inside the root; empty on failure
    std::string error;

    bool Ok() const { return error.empty(); }
};

class Paths {
public:
    static const std::filesystem::path& DataRoot();
    static const std::filesystem::path& HomeRoot();
    static void SetDataRoot(const std::filesystem::path& root);
    static void SetHomeRoot(const std::filesystem::path& root);

    // Back to the defaults (environment and build), for tests.
    static void Reset();

    static std::filesystem::path DefaultDataRoot();
    static std::filesystem::path DefaultHomeRoot();

    // `relative` joined under `root`, when the result stays inside `root`. Refused: empty names, absolute
    // names, any ".." part, NUL characters, and names that leave the root through a symbolic link.
    static ResolvedPath ResolveUnder(const std::filesystem::path& root, std::string_view relative);
};

}  // namespace engine
