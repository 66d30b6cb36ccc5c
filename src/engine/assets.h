#pragma once

// Read-only assets from the data root (Paths::DataRoot()):
// - settings assets by name: <data>/settings/<Name>.json ("URLSettings", "Tracks/ArenaHolder");
// - data files by relative path: <data>/<relative> (localisation files, sprite manifests);
// - tracks by key: "Assets/Tracks/<arena>_<venue>_<Discipline>.json" is
// <data>/tracks/<arena>_<venue>_<Discipline>.json,
//   loaded asynchronously and completed by Poll(), which the frame loop calls once per frame.
// Each kind is resolved under its own folder; a name that would reach outside it is refused.
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/asset_load.h"
#include "engine/json_fields.h"
#include "engine/paths.h"

namespace engine {

struct AssetText {
    std::string text;
    std::string error;

    bool Ok() const { return error.empty(); }
};

struct AssetJson {
    nlohmann::json value;
    std::string error;

    bool Ok() const { return error.empty(); }
};

class Assets {
public:
    static constexpr std::string_view kTrackKeyPrefix = "Assets/Tracks/";

    // The parsed settings asset, or an error (missing, unreadable, empty, not JSON, refused name).
    static AssetJson LoadSettings(std::string_view name);

    // The settings asset read as a record by JsonFields' rules, or the error.
    template <JsonRecord R>
    static JsonResult<R> LoadSettingsRecord(std::string_view name) {
        AssetJson asset = LoadSettings(name);
        if (!asset.Ok()) return {std::nullopt, std::move(asset.error)};
        JsonResult<R> read = JsonFields::FromJson<R>(asset.value);
        if (read.Failed()) read.error = "settings asset '" + std::string(name) + "': " + read.error;
        return read;
    }

    // The whole text of a data file, or an error.
    static AssetText ReadDataFile(std::string_view relative);
    static bool DataFileExists(std::string_view relative);

    // Starts loading the track with this key. The load completes (or fails) during a later Poll().
    static std::shared_ptr<AssetLoad> LoadTrackAsync(std::string_view key);

    // The file a track key names, or why the key is refused.
    static ResolvedPath TrackPath(std::string_view key);

    // Completes every load started before this call.
    static void Poll();
    static std::size_t PendingCount();

    // Fails every pending load ("asset loading was reset") and forgets it, for tests.
    static void Reset();
};

}  // namespace engine
