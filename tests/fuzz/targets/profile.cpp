// The profile reply of getPlayerProfile.php as the player object reads it: overwritten into the
// profile record field by field, logged through the redaction, its language turned into a file name.

#include <nlohmann/json.hpp>

#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "profile/player_manager.h"
#include "profile/server_profile.h"

FIVESHOT_FUZZ_TARGET(profile) {
    ServerProfile profile;
    const std::string before = engine::JsonFields::Write(profile);
    const engine::JsonStatus status = engine::JsonFields::Overwrite(profile, input);
    if (status.Failed()) {
        fuzz::Check(engine::JsonFields::Write(profile) == before, "a failed overwrite leaves the profile as it was");
    } else {
        fuzz::CheckRoundTrip(profile);
    }
    (void)PlayerManager::LocalizationFileName(profile.language);

    const std::string logged = PlayerManager::RedactForLog(input);
    const nlohmann::json shown = nlohmann::json::parse(logged, nullptr, false);
    if (!shown.is_discarded()) fuzz::Check(fuzz::KeepsNoSecret(shown, "<redacted>"), "no token reaches the log");
}
