#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset_load.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Dropdown;
class Label;
}  // namespace engine

// A developer panel that loads a track by arena, venue and discipline chosen in three lists.
class LoaderTest : public engine::Component {
public:
    std::shared_ptr<const nlohmann::json> HUUH;  // the loaded track
    engine::Handle<engine::Dropdown> arenaId;
    engine::Handle<engine::Dropdown> trackId;
    engine::Handle<engine::Dropdown> discipline;
    engine::Handle<engine::Label> status;
    std::string path;
    std::shared_ptr<engine::AssetLoad> qq;  // the pending load

    // Instances made by Create, newest last.
    std::vector<std::shared_ptr<const nlohmann::json>> created;

    void Awake() override;
    // Loads the chosen track unless one is loaded.
    void Load();
    // A new instance of the loaded track.
    void Create();
    // Reloads the active scene.
    void Destroy();

    // "Assets/Tracks/<arena>_<venue>_<discipline>.json" from the three captions.
    std::string TrackKey() const;

private:
    engine::Routine LoadIE(std::string key);
    void SetStatus(const std::string& text);
};
