#pragma once

#include "race/race_services.h"

namespace app {

// What the race reaches of the rest of the client: the remote error log for its reports, the
// player object (is it there, its backup track) and the sound manager, through the local
// skier's sound handler, for its sounds.
class ClientRaceServices : public race::RaceServices {
public:
    void LogEngineError(const std::string& text) override;
    bool HasPlayerManager() const override;
    std::shared_ptr<const nlohmann::json> BackupTrack() const override;
    void PlaySound(int soundId, float volume) override;
};

}  // namespace app
