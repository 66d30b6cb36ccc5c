#pragma once

#include "race/discipline_type.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace race {

// What the race needs of its neighbours: the remote error log, the player object (its backup
// track and loadouts) and the sound manager. The application installs the real ones; until it
// does, the stand-in writes reports to the local log, has no backup track and plays nothing.
class RaceServices {
public:
    virtual ~RaceServices() = default;

    // A report for the server's error log (the remote log posts it at once).
    virtual void LogEngineError(const std::string& text);
    virtual bool HasPlayerManager() const { return false; }
    // The backup track the player object keeps loaded (arena 1, venue 0, Individual).
    virtual std::shared_ptr<const nlohmann::json> BackupTrack() const { return nullptr; }
    // Loadout of the discipline: attribute id 1..11, and its power.
    virtual bool HasLoadout() const { return false; }
    virtual int GetLoadoutAttribute(DisciplineType /*discipline*/, int /*attributeId*/) const { return 0; }
    virtual int GetLoadoutPower(int /*sport*/, DisciplineType /*discipline*/) const { return 0; }
    // Shows a scene in place of the active one through the player object's scene loader; the
    // stand-in loads it directly.
    virtual void ShowScene(const std::string& name);
    // Sound by id (the sound table's numbering) at a volume.
    virtual void PlaySound(int /*soundId*/, float /*volume*/) {}

    static RaceServices& Current();
    // Installs `services` (not owned; null restores the stand-in).
    static void SetCurrent(RaceServices* services);
};

}  // namespace race
