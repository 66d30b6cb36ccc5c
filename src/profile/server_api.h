#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "competitions/tournament.h"
#include "engine/routine.h"
#include "home_social/flash_news.h"
#include "home_social/race_result_data.h"
#include "profile/join_tournament_response.h"
#include "profile/play_tournament_response.h"
#include "profile/race_end_response.h"
#include "profile/request_outcome.h"
#include "profile/reset_tournament_response.h"
#include "profile/reward_claim_response.h"

class EngineWebClient;
class JsonHttpClient;

// The tournament and news requests. Every operation is awaited on the main thread and
// completes with the server's reply record or fails; a reply code other than success is
// no failure here, the caller decides what it means. Nothing is retried. The requests a
// player's press sends (the list the tournaments screen opens with, join, reset, race start,
// claim) show a failed or unreadable reply on the error panel; the refresh loop's list and the
// race end, whose screen says so itself, do not. No log line of this layer carries a token.
class ServerApi {
public:
    static constexpr const char* kNoReplyError = "no reply";

    // The tournament list. Fails after a failed request or a reply that reads as nothing.
    static engine::Task<RequestOutcome<std::vector<Tournament>>> GetTournamentsEngine();
    // The tournament list; no list after a failed request. Fails only on an unreadable reply.
    static engine::Task<RequestOutcome<std::vector<Tournament>>> GetTournaments();
    static engine::Task<RequestOutcome<JoinTournamentResponse>> JoinTournamentEngine(int tournamentId,
                                                                                     std::string joinToken,
                                                                                     int currencyType);
    static engine::Task<RequestOutcome<PlayTournamentResponse>> PlayTournamentRaceEngine(int activeMilestone,
                                                                                         std::string playToken);
    static engine::Task<RequestOutcome<RaceEndResponse>> EndTournamentRaceEngine(RaceResultData raceData,
                                                                                 int activeMilestone);
    static engine::Task<RequestOutcome<RewardClaimResponse>> ClaimTournamentRewardEngine(int tournamentId,
                                                                                         int milestoneId);
    static engine::Task<RequestOutcome<ResetTournamentResponse>> ResetTournamentAttemptsEngine(int tournamentId,
                                                                                               std::string resetToken,
                                                                                               int currency);
    // The news of a country (three-letter code) and platform ("1" Android, "2" any other).
    static engine::Task<RequestOutcome<FlashNews>> GetNews(std::string country, std::string platform);

    // MD5 over "word|userID|activeMilestone|myPosition", 32 lower-case hex digits.
    static std::string ResultToken(const std::string& word, int userID, int activeMilestone, int myPosition);
    // Compact JSON for the log (cut when long), without any member whose name holds "token" (any
    // letter case), wherever it stands.
    static std::string RedactedDump(nlohmann::ordered_json value);
    // The news platform text of the running platform.
    static std::string NewsPlatform();

    // The set-up error, empty when both clients exist. Runs the set-up on first use.
    static std::string SetUpError();
    // Drops the clients so that the next use sets them up again (tests).
    static void ResetForTests();

    // The clients and the set-up's outcome; one per process.
    struct State;

private:
    static State& SetUp();
};
