#include "profile/tournament_settings.h"

#include "engine/assets.h"
#include "engine/log.h"

std::optional<TournamentSettings>& TournamentSettings::instance() {
    static std::optional<TournamentSettings> loaded;
    return loaded;
}

const TournamentSettings* TournamentSettings::Instance() {
    std::optional<TournamentSettings>& loaded = instance();
    if (!loaded) {
        const engine::AssetJson asset = engine::Assets::LoadSettings("TournamentSettings");
        if (!asset.Ok() || !asset.value.is_object()) {
            engine::Log::Error("TournamentSettings could not be loaded: " + asset.error);
            return nullptr;
        }
        auto word = asset.value.find("ResultTokenWord");
        if (word == asset.value.end() || !word->is_string() || word->get_ref<const std::string&>().empty()) {
            engine::Log::Error("TournamentSettings holds no ResultTokenWord");
            return nullptr;
        }
        loaded = TournamentSettings{word->get<std::string>()};
    }
    return &*loaded;
}

void TournamentSettings::ResetForTests() { instance().reset(); }
