/*
 * Loads the tournament settings on first demand and keeps them for later calls. A failed read or
 * an empty word leaves the cache unset, so the next call tries, and logs, again. Callers must
 * handle a null result, and a pointer they got ends with ResetForTests.
 */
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
        const engine::JsonResult<TournamentSettings> asset =
            engine::Assets::LoadSettingsRecord<TournamentSettings>("TournamentSettings");
        if (!asset.HasValue()) {
            engine::Log::Error("TournamentSettings could not be loaded: " + asset.error);
            return nullptr;
        }
        if (asset.value->ResultTokenWord.empty()) {
            engine::Log::Error("TournamentSettings holds no ResultTokenWord");
            return nullptr;
        }
        loaded = *asset.value;
    }
    return &*loaded;
}

void TournamentSettings::ResetForTests() { instance().reset(); }
