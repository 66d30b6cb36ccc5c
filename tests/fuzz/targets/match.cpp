// The match record (the server's JSON form of PMduel.php, the tournament play start and the race
// runner's file) and what the match flow does with it before the race scene loads.

#include "engine/assets.h"
#include "fuzz/fuzz_target.h"
#include "race/match_info.h"
#include "race/race_services.h"

FIVESHOT_FUZZ_TARGET(match) {
    std::string error;
    const std::shared_ptr<race::MatchInfo> info = race::MatchInfo::FromJson(input, &error);
    fuzz::Check(!(info && !error.empty()), "a record read comes without an error");
    if (!info) return;
    (void)engine::Assets::TrackPath(info->TrackAssetKey());
    (void)info->LocalEntry();
    for (const int effects : {0, 1, 4}) {
        const int shown = info->WeatherEffectIndex(effects);
        fuzz::Check(shown == 0 || (shown > 0 && shown < effects), "the weather effect is one of the effects");
    }
    info->ApplyLocalLoadout(race::RaceServices::Current());
}
