/*
 * Answers the race's requests by forwarding each one to the profile code or to the sound handler,
 * and keeps no state of its own.
 */
#include "app/client_race_services.h"

#include "engine/asset_load.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "race/sound_handler.h"

#include <nlohmann/json.hpp>

namespace app {

void ClientRaceServices::LogEngineError(const std::string& text) { RemoteLogger::LogEngineError(text); }

bool ClientRaceServices::HasPlayerManager() const { return PlayerManager::Instance() != nullptr; }

std::shared_ptr<const nlohmann::json> ClientRaceServices::BackupTrack() const {
    const PlayerManager* player = PlayerManager::Instance();
    const engine::AssetLoad* load = player ? player->backupTrack.get() : nullptr;
    // Null stands for no player object, no load held by it, or a load that has not succeeded, so
    // the caller has one check to make.
    if (!load || !load->Succeeded()) return nullptr;
    return std::make_shared<const nlohmann::json>(load->Json());
}

void ClientRaceServices::PlaySound(int soundId, float volume) {
    race::SoundHandler::PlayForLocalSkier(soundId, volume);
}

}  // namespace app
