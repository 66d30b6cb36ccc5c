// The tournament layer's replies (list, join, play start, play end, reward claim, reset) and the news,
// read as the request clients read them and logged as the layer logs them; then what the tournament
// screens ask of the list.

#include <cstdint>
#include <limits>

#include "competitions/tournament.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "home_social/flash_news.h"
#include "profile/engine_web_client.h"
#include "profile/join_tournament_response.h"
#include "profile/play_tournament_response.h"
#include "profile/race_end_response.h"
#include "profile/reset_tournament_response.h"
#include "profile/reward_claim_response.h"
#include "profile/server_api.h"

namespace {

// Reads the input as each reply type in turn and checks both what would be logged and what was
// read. ReadAndLog cleans and reads the text, CheckDump takes the record's JSON through the
// redaction, and the round trip follows where the names were read without regard to case.
// ReadRecord bundles these steps for replies with a message code, while the tournament list and
// the play reply are handled in the target itself. The list's tournaments also go through
// AskOfTournament.
void CheckDump(const nlohmann::ordered_json& value) {
    const std::string dump = ServerApi::RedactedDump(value);
    const nlohmann::json shown = nlohmann::json::parse(dump, nullptr, false);
    // Parsing is set not to throw, so a broken dump arrives as a discarded value; it fails here
    // and is not searched for tokens.
    fuzz::Check(!shown.is_discarded(), "the logged dump is JSON");
    if (!shown.is_discarded()) fuzz::Check(fuzz::KeepsNoSecret(shown, nullptr), "no token reaches the log");
}

// The returned pointer points into the caller's holder, so it is valid only while the holder lives
// and keeps its value. Null means that the reading failed or gave no value.
template <class T>
const T* ReadAndLog(const std::string& text, bool exactNames, std::optional<T>& holder) {
    RequestOutcome<T> outcome = EngineWebClient::ReadReply<T>(EngineWebClient::RemoveZeroWidthSpaces(text), exactNames);
    if (outcome.Failed() || !outcome.HasValue()) return nullptr;
    holder = std::move(*outcome.value);
    return &*holder;
}

// T must have a message_code and a static CodeName that accepts it.
template <class T>
void ReadRecord(const std::string& text) {
    std::optional<T> held;
    if (const T* reply = ReadAndLog<T>(text, false, held)) {
        (void)T::CodeName(reply->message_code);
        CheckDump(engine::JsonFields::ToJson(*reply));
        // The names were read with exactNames off, so the round trip ignores case as well.
        fuzz::CheckRoundTrip(*reply, engine::KeyMatch::IgnoreCase);
    }
}

void AskOfTournament(const TournamentData& tournament) {
    // Half of the largest value leaves room to add as much again to the moment without overflow.
    const std::int64_t moments[] = {0, 1'700'000'000, std::numeric_limits<std::int64_t>::max() / 2};
    for (const std::int64_t now : moments) {
        (void)tournament.HasStarted(now);
        (void)tournament.HasEnded(now);
        (void)tournament.HasCollectionEnded(now);
    }
    (void)tournament.isCompleted();
    (void)tournament.hasUnclaimedRewardCalculated();
    (void)tournament.GetUnclaimedReward();
    // There may be no active milestone, so the pointer is tested before its reward is asked for.
    if (const MilestoneData* active = tournament.GetActiveMilestone()) (void)active->GetDisplayReward();
    for (const MilestoneData& milestone : tournament.milestones) {
        for (const RewardData& reward : milestone.rewards) {
            (void)reward.FindCorrectEquipment();
            (void)reward.FindCorrectBox(13);
        }
    }
}

}  // namespace

FIVESHOT_FUZZ_TARGET(tournament) {
    std::optional<std::vector<Tournament>> list;
    // The list is a plain vector with no message code, so it cannot go through ReadRecord.
    if (const auto* tournaments = ReadAndLog<std::vector<Tournament>>(input, false, list)) {
        CheckDump(engine::JsonFields::ToJson(*tournaments));
        fuzz::CheckRoundTrip(*tournaments, engine::KeyMatch::IgnoreCase);
        for (const Tournament& tournament : *tournaments) AskOfTournament(tournament.data);
    }

    std::optional<PlayTournamentResponse> play;
    // This is the one reply read with exact names.
    if (const PlayTournamentResponse* reply = ReadAndLog<PlayTournamentResponse>(input, true, play)) {
        (void)PlayTournamentResponse::CodeName(reply->message_code);
        // The dump is put together by hand from the code and the raw data; "data" is present even
        // when it is null.
        nlohmann::ordered_json dump = nlohmann::ordered_json::object();
        dump["message_code"] = static_cast<int>(reply->message_code);
        dump["data"] = reply->dataJson.is_null() ? nlohmann::ordered_json() : reply->dataJson;
        CheckDump(dump);
    }

    ReadRecord<JoinTournamentResponse>(input);
    ReadRecord<RaceEndResponse>(input);
    ReadRecord<RewardClaimResponse>(input);
    ReadRecord<ResetTournamentResponse>(input);

    const engine::JsonResult<FlashNews> news = engine::JsonFields::Read<FlashNews>(input, engine::KeyMatch::IgnoreCase);
    if (news.HasValue()) fuzz::CheckRoundTrip(*news.value, engine::KeyMatch::IgnoreCase);
}
