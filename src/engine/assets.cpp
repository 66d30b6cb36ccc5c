/*
 * Turns asset names into files under the data root, reads them whole and hands back either the
 * content or an error text. Names pass through Paths::ResolveUnder before a file is opened, and
 * settings and tracks share ReadJsonFile() for reading and parsing. Starting a track load only
 * puts it on a shared pending list; Poll() later takes that list, reads each file on the calling
 * thread and settles each load.
 */
#include "engine/assets.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/json_fields.h"

namespace engine {

namespace {

// The list shares ownership, so a load stays valid until Poll() or Reset() settles it, even if its
// starter let go.
std::vector<std::shared_ptr<AssetLoad>>& Pending() {
    static std::vector<std::shared_ptr<AssetLoad>> pending;
    return pending;
}

// Shipped data files are at most a few megabytes; the bound keeps a wrong --data folder harmless.
constexpr std::size_t kMaxDataFileBytes = 64u * 1024u * 1024u;

bool ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    FileText read = ReadFileBounded(file, kMaxDataFileBytes);
    if (!read.Ok()) {
        error = std::move(read.error);
        return false;
    }
    text = std::move(read.text);
    return true;
}

AssetJson ReadJsonFile(const std::filesystem::path& file) {
    AssetJson result;
    std::string text;
    // The read writes its reason straight into result.error, so the early return already carries
    // it.
    if (!ReadWholeFile(file, text, result.error)) return result;
    JsonParse parsed = JsonFields::Parse(text);
    if (parsed.Failed()) {
        result.error = file.string() + ": " + parsed.error;
    } else if (parsed.blank) {
        // Blank text is not a parse failure; without this branch it would come back as Ok().
        result.error = file.string() + ": the file is empty";
    } else {
        result.value = std::move(parsed.value);
    }
    return result;
}

}  // namespace

AssetJson Assets::LoadSettings(std::string_view name) {
    // The extension is added before resolving, so the check sees the final name:
    // "Tracks/ArenaHolder" becomes settings/Tracks/ArenaHolder.json.
    const ResolvedPath file = Paths::ResolveUnder(Paths::DataRoot() / "settings", std::string(name) + ".json");
    if (!file.Ok()) return {nullptr, "settings asset '" + std::string(name) + "': " + file.error};
    AssetJson result = ReadJsonFile(file.path);
    if (!result.Ok()) result.error = "settings asset '" + std::string(name) + "': " + result.error;
    return result;
}

AssetText Assets::ReadDataFile(std::string_view relative) {
    AssetText result;
    const ResolvedPath file = Paths::ResolveUnder(Paths::DataRoot(), relative);
    if (!file.Ok()) {
        result.error = file.error;
        return result;
    }
    // The returned bool can be ignored because AssetText::Ok() looks at the error filled in here.
    ReadWholeFile(file.path, result.text, result.error);
    return result;
}

bool Assets::DataFileExists(std::string_view relative) {
    const ResolvedPath file = Paths::ResolveUnder(Paths::DataRoot(), relative);
    // With an error_code, a file system error gives false instead of an exception.
    std::error_code fsError;
    return file.Ok() && std::filesystem::is_regular_file(file.path, fsError);
}

ResolvedPath Assets::TrackPath(std::string_view key) {
    const std::string quoted = "'" + std::string(key) + "'";
    // substr clamps its length, so a key shorter than the prefix simply compares unequal.
    if (key.substr(0, kTrackKeyPrefix.size()) != kTrackKeyPrefix) {
        return {{}, "track key " + quoted + " does not start with " + std::string(kTrackKeyPrefix)};
    }
    const std::string_view name = key.substr(kTrackKeyPrefix.size());
    // A track key names one file of the tracks folder, never a sub-folder.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return {{}, "track key " + quoted + " names a sub-folder"};
    }
    return Paths::ResolveUnder(Paths::DataRoot() / "tracks", name);
}

std::shared_ptr<AssetLoad> Assets::LoadTrackAsync(std::string_view key) {
    auto load = std::make_shared<AssetLoad>(std::string(key));
    // The key is not checked here: a refused one still yields a load, which fails in Poll(). The
    // same key twice gives two loads and two reads.
    Pending().push_back(load);
    return load;
}

void Assets::Poll() {
    if (Pending().empty()) return;
    std::vector<std::shared_ptr<AssetLoad>> batch;
    // Taking the whole list first means a load started from here on waits for the next Poll().
    batch.swap(Pending());
    for (const auto& load : batch) {
        const ResolvedPath file = TrackPath(load->Key());
        if (!file.Ok()) {
            load->Fail(file.error);
            continue;
        }
        AssetJson json = ReadJsonFile(file.path);
        if (json.Ok()) {
            load->Complete(std::move(json.value));
        } else {
            load->Fail("track '" + load->Key() + "': " + json.error);
        }
    }
}

std::size_t Assets::PendingCount() { return Pending().size(); }

void Assets::Reset() {
    std::vector<std::shared_ptr<AssetLoad>> batch;
    batch.swap(Pending());
    for (const auto& load : batch) load->Fail("asset loading was reset");
}

}  // namespace engine
