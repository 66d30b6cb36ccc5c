// The settings assets loaded by name (data/settings/<Name>.json): the same text stands in for every
// one of them, and each reader loads it as the client does.

#include "engine/assets.h"
#include "fuzz/fuzz_target.h"
#include "profile/dev/graphql/backend_settings.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "profile/tournament_settings.h"
#include "profile/url_settings.h"
#include "race/arenas_holder.h"
#include "race/attribute_parser.h"
#include "race/game_data_holder.h"
#include "race/player_attributes.h"
#include "race/race_scene_settings.h"
#include "race/time_data.h"

namespace {

// Writes the input under every asset name listed here, then runs the settings readers over it one
// after another. Some readers are reached through their own static accessors, while three take the
// JSON that Asset loads for them. The results are dropped, so the target asks only that reading
// and looking up get through whatever the text holds. The files are written before the first
// reader runs, because the readers find the input by name.
constexpr const char* kAssets[] = {
    "URLSettings", "ServerSettings", "TournamentSettings", "RemoteLoggerSettings",     "BackendSettings",
    "RaceScene",   "GameData",       "Tracks/ArenaHolder", "PlayerAttributesTemplate", "AttributeParser",
    "TimeData",
};

// A failed load becomes a null JSON value, so the FromJson readers are still called, with null as
// their input.
nlohmann::json Asset(const char* name) {
    engine::AssetJson asset = engine::Assets::LoadSettings(name);
    return asset.Ok() ? std::move(asset.value) : nlohmann::json();
}

}  // namespace

FIVESHOT_FUZZ_TARGET(settings_assets) {
    for (const char* name : kAssets) fuzz::WriteScratchFile(std::string("settings/") + name + ".json", input);

    (void)URLSettings::Instance();
    ServerSettings::Reload();
    (void)ServerSettings::Current();
    (void)TournamentSettings::Instance();
    (void)Modules::GraphQL::BackendSettings::instance();
    Modules::GraphQL::BackendSettings::ResetForTests();
    RemoteLogger::BeforeFirstSceneLoad();
    (void)RemoteLogger::SendingDelay();
    RemoteLogger::ResetForTests();

    (void)race::RaceSceneSettings::Load();
    if (const auto data = race::GameDataHolder::instance()) {
        for (int type = 0; type <= 5; ++type) (void)data->GetDisciplineData(static_cast<race::DisciplineType>(type));
        // The indexes start below zero and do not depend on how many sequences the data holds.
        for (int index = -1; index <= 8; ++index) (void)data->GetSequence(index);
    }
    if (const auto arenas = race::ArenasHolder::instance()) {
        for (int arena = -1; arena <= 16; ++arena) (void)arenas->GetArena(arena);
    }
    (void)race::PlayerAttributes::FromJson(Asset("PlayerAttributesTemplate"));
    (void)race::AttributeParser::FromJson(Asset("AttributeParser"));
    (void)race::TimeData::FromJson(Asset("TimeData"));
}
