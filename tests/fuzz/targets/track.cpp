// A track file as the race loads it: through the asset loader, read into a track template, checked
// against its discipline's layout rules, and, when sound, placed in a scene and run for a few frames.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_target.h"
#include "race/game_data_holder.h"
#include "race/race_scene_settings.h"
#include "race/track_asset.h"
#include "race/track_builder.h"

namespace {

// The shipped discipline settings, read once: the layout rules depend on them, not on the input.
const std::shared_ptr<race::GameDataHolder>& ShippedGameData() {
    static const std::shared_ptr<race::GameDataHolder> data = [] {
        std::ifstream in(std::filesystem::path(FIVESHOT_SOURCE_DATA_DIR) / "settings" / "GameData.json");
        std::stringstream text;
        text << in.rdbuf();
        return race::GameDataHolder::FromJson(nlohmann::json::parse(text.str(), nullptr, false));
    }();
    return data;
}

}  // namespace

FIVESHOT_FUZZ_TARGET(track) {
    const std::shared_ptr<race::GameDataHolder>& gameData = ShippedGameData();
    fuzz::WriteScratchFile("tracks/1_0_Sprint.json", input);
    const std::shared_ptr<engine::AssetLoad> load = engine::Assets::LoadTrackAsync("Assets/Tracks/1_0_Sprint.json");
    engine::Assets::Poll();
    fuzz::Check(load->IsDone(), "a track load completes in the next poll");
    if (!load->Succeeded()) return;

    std::string error;
    const std::shared_ptr<race::TrackAsset> asset = race::TrackAsset::FromJson(load->Json(), &error);
    if (!asset) return;
    const race::DisciplineData* discipline = gameData ? gameData->GetDisciplineData(asset->type) : nullptr;
    if (!asset->Validate(discipline).empty()) return;

    race::TrackBuilder::Build(*asset, race::RaceSceneSettings{});
    for (int frame = 0; frame < 3; ++frame) engine::Runtime::Get().Frame(1.0 / 60.0);
}
