// The championship of getChampionshipData.php as the championship screen reads it (the round times, the
// round to show, the participants' times and attempts), and the match record of
// championshipPlayStart.php with what the play start does with it before the race.

#include <cstdint>
#include <limits>

#include "cards/match_loadout.h"
#include "competitions/championship_data.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "presentation/preloaded_assets.h"
#include "race/match_info.h"

namespace {

void ReadChampionship(const std::string& input) {
    engine::JsonResult<ChampionshipData> read = engine::JsonFields::Read<ChampionshipData>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    ChampionshipData& championship = *read.value;
    for (RoundInfo& round : championship.round) {
        round.ReadTimes();
        fuzz::Check(round.startTime != std::numeric_limits<std::int64_t>::min() ||
                        round.endTime == std::numeric_limits<std::int64_t>::min(),
                    "an unreadable round is unreadable at both ends");
    }
    constexpr std::int64_t kMoments[] = {std::numeric_limits<std::int64_t>::min(), 0, 1'700'000'000,
                                         std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t now : kMoments) {
        const int shown = championship.ShownRound(now);
        fuzz::Check(shown >= 0 && shown < 4, "the round shown is one of the four");
    }
    std::size_t rows = 0;
    for (const RoundInfo& round : championship.round) {
        for (const ParticipantInfo& participant : round.participant) {
            if (++rows > 256) return;
            for (int discipline = 0; discipline <= 5; ++discipline) {
                (void)PreloadedAssets::FormatRaceTime(participant.DisciplineTime(discipline));
                (void)participant.DisciplineAttempts(discipline);
            }
            (void)PreloadedAssets::FormatRaceTime(participant.totalTime);
        }
    }
}

void ReadPlayStart(const std::string& input) {
    // The screen ends the play start on an empty reply and on a refusal before reading a record.
    if (input.empty() || input.rfind("Error", 0) == 0) return;
    std::string error;
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::FromJson(input, &error);
    fuzz::Check(!(match && !error.empty()), "a record read comes without an error");
    if (!match) return;
    match->isTournament = false;
    match->isChampionship = true;
    for (const int discipline : {1, 2, 3, 4}) MatchLoadout::PrepareMatchEntries(*match, 1, discipline);
    (void)match->LocalEntry();
}

}  // namespace

FIVESHOT_FUZZ_TARGET(championship) {
    ReadChampionship(input);
    ReadPlayStart(input);
}
