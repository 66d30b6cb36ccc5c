// The national ranking of getNationRanking.php and another player's profile of getUserProfile.php.

#include "competitions/ranking_data.h"
#include "competitions/ranking_user_data.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

// Reads the same input once as each of two record types, independently, so a first reading without
// a value does not stop the second; a reading that yields a value must pass the round-trip check.
FIVESHOT_FUZZ_TARGET(rankings) {
    engine::JsonResult<RankingData> ranking = engine::JsonFields::Read<RankingData>(input);
    if (ranking.HasValue()) fuzz::CheckRoundTrip(*ranking.value);
    engine::JsonResult<RankingUserData> profile = engine::JsonFields::Read<RankingUserData>(input);
    if (profile.HasValue()) fuzz::CheckRoundTrip(*profile.value);
}
