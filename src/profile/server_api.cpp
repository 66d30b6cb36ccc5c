/*
 * Sends the tournament and news requests through two clients that are created on first use and
 * kept in one process-wide state. Each request calls SetUp, stops with the stored error if there
 * is one, fills a form or payload, awaits the client and hands the outcome back. Apart from
 * GetTournaments, the tournament requests turn a missing record into a failure and log the reply.
 * Tokens that go into a form are registered with LogRedaction before the request is sent, and
 * dumps drop members that have "token" in their name.
 */
#include "profile/server_api.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/json_parse.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "engine/platform/platform.h"
#include "engine/url.h"
#include "engine/web_form.h"
#include "profile/engine_web_client.h"
#include "profile/json_http_client.h"
#include "profile/log_redaction.h"
#include "profile/player_manager.h"
#include "profile/tournament_settings.h"
#include "profile/url_settings.h"

// After SetUp either error is set and both client pointers are null, or error is empty and both
// clients exist. That is why testing error is enough before a client is used.
struct ServerApi::State {
    bool done = false;
    std::string error;
    std::string GAME_URL;
    std::unique_ptr<JsonHttpClient> client;
    std::unique_ptr<EngineWebClient> clientEngine;
};

namespace {

std::optional<ServerApi::State>& Holder() {
    // An empty optional means that the set-up has not run yet, or that ResetForTests has undone
    // it.
    static std::optional<ServerApi::State> state;
    return state;
}

bool HasTokenInName(const std::string& key) {
    std::string lower(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII. A key such as resetToken becomes resettoken
    // and matches.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("token") != std::string::npos;
}

// The tokens of a tournament record, so that no log line can carry them.
void RememberTokens(const TournamentData& data) {
    LogRedaction::Remember(data.joinToken);
    LogRedaction::Remember(data.resetToken);
    LogRedaction::Remember(data.playToken);
}

// Works in place and recursively. A member whose name matches goes with everything below it; the
// others, and the items of arrays, are searched further.
void LeaveOutTokens(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (HasTokenInName(it.key())) {
                // erase returns the position after the removed member, so the loop must not
                // advance again here or it would skip a member.
                it = value.erase(it);
            } else {
                LeaveOutTokens(it.value());
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) LeaveOutTokens(item);
    }
}

template <class T>
std::string Dump(const T& record) {
    return ServerApi::RedactedDump(engine::JsonFields::ToJson(record));
}

int PlayerUserId() {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the id is the profile's default, -1, and that number then goes into the
    // result token.
    return player != nullptr ? player->userID : ServerProfile{}.userID;
}

// The record of a tournament reply, or the failure that this layer reports for it.
template <class T>
RequestOutcome<T> RequireRecord(RequestOutcome<T> outcome) {
    // Changes only an outcome that has neither failed nor a value; a real failure keeps its own
    // error. Afterwards "not failed" implies "has a value", which is why the callers dereference
    // outcome.value after testing Failed alone.
    if (!outcome.Failed() && !outcome.HasValue()) {
        return RequestOutcome<T>::Failure(ServerApi::kNoReplyError);
    }
    return outcome;
}

// The usual pair of lines: the code always, the dump when the code is not success.
template <class T>
void LogCode(const char* heading, const T& reply) {
    engine::Log::Error(std::string(heading) + T::CodeName(reply.message_code));
    // Compares the number because T differs from call to call. A reply type passed here must
    // therefore number its success as 1.
    if (static_cast<int>(reply.message_code) != 1) {
        engine::Log::Error("Failed\n" + Dump(reply));
    }
}

// The tournament list as it travels. An entry that is not an object is not a tournament: such a
// list is unreadable as a whole rather than read as that many blank tournaments (a 6 MB array of
// numbers would otherwise become millions of records).
struct TournamentList {
    std::vector<Tournament> entries;

    static engine::JsonResult<TournamentList> FromReply(std::string_view text, engine::KeyMatch match) {
        engine::JsonParse parsed = engine::ParseJson(text);
        if (parsed.Failed()) return {std::nullopt, std::move(parsed.error)};
        // Blank text gives an empty result instead of an error, and so does a JSON null when the
        // match is IgnoreCase. With another match a null goes on to the next test and fails as not
        // being a list.
        if (parsed.blank || (parsed.value.is_null() && match == engine::KeyMatch::IgnoreCase)) return {};
        if (!parsed.value.is_array()) return {std::nullopt, "the top level is not a list"};
        // Runs before the conversion, so no record is built from a bad list: [{}, 5] stops with
        // "entry 1 is not a tournament".
        for (std::size_t i = 0; i < parsed.value.size(); ++i) {
            if (!parsed.value[i].is_object()) {
                return {std::nullopt, "entry " + std::to_string(i) + " is not a tournament"};
            }
        }
        engine::JsonResult<std::vector<Tournament>> read =
            engine::JsonFields::FromJson<std::vector<Tournament>>(parsed.value, match);
        if (read.Failed()) return {std::nullopt, std::move(read.error)};
        // passedOver and firstPassedOver are handed on from the inner read, as they would
        // otherwise be lost with it.
        return {TournamentList{std::move(*read.value)}, std::string(), read.passedOver,
                std::move(read.firstPassedOver)};
    }
};

// Unwraps the vector and keeps failure, no record and record apart. GetTournaments returns this
// result as it is, while GetTournamentsEngine sends it through RequireRecord, where no record
// becomes a failure.
RequestOutcome<std::vector<Tournament>> Entries(RequestOutcome<TournamentList> outcome) {
    if (outcome.Failed()) return RequestOutcome<std::vector<Tournament>>::Failure(std::move(outcome.error));
    if (!outcome.HasValue()) return RequestOutcome<std::vector<Tournament>>::NoRecord();
    return RequestOutcome<std::vector<Tournament>>::Record(std::move(outcome.value->entries));
}

}  // namespace

ServerApi::State& ServerApi::SetUp() {
    std::optional<State>& state = Holder();
    // Tests whether the set-up has run, not whether it succeeded. A failed set-up is therefore
    // kept, and later requests report the same error without trying again.
    if (!state) {
        state.emplace();
        state->done = true;
        const URLSettings* settings = URLSettings::Instance();
        if (settings == nullptr) {
            state->error = "ServerApi set-up failed: the settings asset URLSettings is missing";
        } else if (!engine::IsHttpUrl(settings->GameURL)) {
            state->error = "ServerApi set-up failed: GameURL is not an absolute address";
        } else {
            state->GAME_URL = settings->GameURL;
            state->client = std::make_unique<JsonHttpClient>(state->GAME_URL);
            // Keeps the rule that nothing is retried.
            state->client->requestAutoRetries = 0;
            // The two clients have different bases: the form requests for tournaments start from
            // TestURL, the news request from GameURL.
            state->clientEngine = std::make_unique<EngineWebClient>(settings->TestURL);
        }
    }
    return *state;
}

std::string ServerApi::SetUpError() { return SetUp().error; }

// Destroys the state together with its clients. SetUp hands out references into it, so no request
// may be running when this is called.
void ServerApi::ResetForTests() { Holder().reset(); }

std::string ServerApi::ResultToken(const std::string& word, int userID, int activeMilestone, int myPosition) {
    // The separators keep neighbouring numbers apart: 12 and 3 give 12|3, whereas 1 and 23 give
    // 1|23. With word w, user 7, milestone 2 and position 1 the hashed text is w|7|2|1. Changing
    // the order or a separator changes every token.
    const std::string text =
        word + "|" + std::to_string(userID) + "|" + std::to_string(activeMilestone) + "|" + std::to_string(myPosition);
    return engine::Md5Hex(text);
}

// Takes the tree by value, because LeaveOutTokens erases members and the caller's own tree must
// stay whole.
std::string ServerApi::RedactedDump(nlohmann::ordered_json value) {
    // The tree's depth is bounded by the JSON boundary, so this walk is too.
    LeaveOutTokens(value);
    return engine::JsonFields::DumpForLog(value);
}

std::string ServerApi::NewsPlatform() {
    const engine::Platform& platform = engine::Platform::Current();
    // A platform without device info counts as not Android and gives "2".
    const bool android = platform.deviceInfo != nullptr && platform.deviceInfo->Kind() == engine::PlatformKind::Android;
    return android ? "1" : "2";
}

engine::Task<RequestOutcome<std::vector<Tournament>>> ServerApi::GetTournamentsEngine() {
    using Outcome = RequestOutcome<std::vector<Tournament>>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    // Leaves out the last argument that GetTournaments passes as true for the same path. Entries
    // and then RequireRecord make sure that a list is present below.
    Outcome outcome = RequireRecord(
        Entries(co_await state.clientEngine->PostRequest<TournamentList>("tournamentData.php", &form, false)));
    if (outcome.Failed()) co_return outcome;
    const std::string dump = Dump(*outcome.value);
    // All tokens of the list are registered before the first log line that follows, including the
    // one that writes the dump.
    for (const Tournament& tournament : *outcome.value) {
        RememberTokens(tournament.data);
    }
    engine::Log::Info("Tournaments count downloaded: " + std::to_string(outcome.value->size()));
    engine::Log::Info(dump);
    // An empty list gets an extra error line but still goes back to the caller as a successful
    // outcome.
    if (outcome.value->empty()) {
        engine::Log::Error("Failed\n" + dump);
    }
    co_return outcome;
}

// Does not use RequireRecord, so the outcome can be without a failure and still without a list.
// Callers have to test HasValue before they use the value.
engine::Task<RequestOutcome<std::vector<Tournament>>> ServerApi::GetTournaments() {
    using Outcome = RequestOutcome<std::vector<Tournament>>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    // Asked for when the player opens the tournaments: a failure is shown like any press's.
    co_return Entries(co_await state.clientEngine->PostRequest<TournamentList>("tournamentData.php", &form, false, true));
}

// The token is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the coroutine is suspended at co_await.
engine::Task<RequestOutcome<JoinTournamentResponse>> ServerApi::JoinTournamentEngine(int tournamentId,
                                                                                     std::string joinToken,
                                                                                     int currencyType) {
    using Outcome = RequestOutcome<JoinTournamentResponse>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    form.AddField("tournamentID", tournamentId);
    // Registered before the request, so that lines logged while it runs are covered as well.
    LogRedaction::Remember(joinToken);
    form.AddField("joinToken", joinToken);
    form.AddField("entryPaymentsCurrency", currencyType);
    Outcome outcome = RequireRecord(
        co_await state.clientEngine->PostRequest<JoinTournamentResponse>("tournamentJoin.php", &form, false, true));
    if (outcome.Failed()) co_return outcome;
    // data can be absent in this reply, so it is tested first. The new play token has to be
    // registered before LogCode, which may dump the reply.
    if (outcome.value->data) LogRedaction::Remember(outcome.value->data->playToken);
    LogCode("Tournament join response: ", *outcome.value);
    co_return outcome;
}

engine::Task<RequestOutcome<PlayTournamentResponse>> ServerApi::PlayTournamentRaceEngine(int activeMilestone,
                                                                                         std::string playToken) {
    using Outcome = RequestOutcome<PlayTournamentResponse>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    form.AddField("activeMilestoneId", activeMilestone);
    LogRedaction::Remember(playToken);
    form.AddField("playToken", playToken);
    Outcome outcome = RequireRecord(
        co_await state.clientEngine->PostRequest<PlayTournamentResponse>("tournamentPlayStart.php", &form, true, true));
    if (outcome.Failed()) co_return outcome;
    // Refers into outcome, so it must not be used after outcome is returned.
    const PlayTournamentResponse& reply = *outcome.value;
    engine::Log::Error("Tournament Play response: " + PlayTournamentResponse::CodeName(reply.message_code));
    if (reply.message_code != PlayTournamentResponse::Codes::Success) {
        // Built by hand from the code and the dataJson tree instead of going through Dump.
        // RedactedDump then removes token members at any depth.
        nlohmann::ordered_json dump = nlohmann::ordered_json::object();
        dump["message_code"] = static_cast<int>(reply.message_code);
        dump["data"] = reply.dataJson.is_null() ? nlohmann::ordered_json() : reply.dataJson;
        engine::Log::Error("Failed\n" + RedactedDump(std::move(dump)));
    }
    co_return outcome;
}

engine::Task<RequestOutcome<RaceEndResponse>> ServerApi::EndTournamentRaceEngine(RaceResultData raceData,
                                                                                 int activeMilestone) {
    using Outcome = RequestOutcome<RaceEndResponse>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    const TournamentSettings* settings = TournamentSettings::Instance();
    // Without the word no result token can be computed, so the request ends here and nothing is
    // sent.
    if (settings == nullptr) co_return Outcome::Failure("the result token word is not set (TournamentSettings)");
    engine::WebForm form;
    form.AddField("activeMilestoneId", activeMilestone);
    form.AddField("position", raceData.myPosition);
    // The hash covers the same milestone and position that the two fields above carry. If one of
    // them changes, the other has to change with it.
    const std::string resultToken =
        ResultToken(settings->ResultTokenWord, PlayerUserId(), activeMilestone, raceData.myPosition);
    // This token is computed here and not passed in, but it is registered before sending like the
    // others.
    LogRedaction::Remember(resultToken);
    form.AddField("resultToken", resultToken);
    // The race record travels as JSON text inside a single form field.
    form.AddField("result", engine::JsonFields::Write(raceData));
    Outcome outcome =
        RequireRecord(co_await state.clientEngine->PostRequest<RaceEndResponse>("tournamentPlayEnd.php", &form, false));
    if (outcome.Failed()) co_return outcome;
    engine::Log::Info("EndTournament response: " + RaceEndResponse::CodeName(outcome.value->message_code));
    // Dumps the reply whatever its code is, unlike LogCode, which does so only when the code is
    // not 1.
    engine::Log::Error("EndTournament data response:\n" + Dump(*outcome.value));
    co_return outcome;
}

engine::Task<RequestOutcome<RewardClaimResponse>> ServerApi::ClaimTournamentRewardEngine(int tournamentId,
                                                                                         int milestoneId) {
    using Outcome = RequestOutcome<RewardClaimResponse>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    form.AddField("actualMilestoneId", milestoneId);
    form.AddField("tournamentID", tournamentId);
    Outcome outcome = RequireRecord(
        co_await state.clientEngine->PostRequest<RewardClaimResponse>("tournamentClaimReward.php", &form, false, true));
    if (outcome.Failed()) co_return outcome;
    // data is a plain member here, not an optional as in the join reply, so it needs no test.
    // playToken stays an empty string when the reply brings none.
    LogRedaction::Remember(outcome.value->data.playToken);
    LogCode("Tournament ClaimReward response: ", *outcome.value);
    co_return outcome;
}

engine::Task<RequestOutcome<ResetTournamentResponse>> ServerApi::ResetTournamentAttemptsEngine(int tournamentId,
                                                                                               std::string resetToken,
                                                                                               int currency) {
    using Outcome = RequestOutcome<ResetTournamentResponse>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    engine::WebForm form;
    form.AddField("tournamentID", tournamentId);
    LogRedaction::Remember(resetToken);
    form.AddField("resetToken", resetToken);
    form.AddField("resetPaymentsCurrency", currency);
    Outcome outcome = RequireRecord(
        co_await state.clientEngine->PostRequest<ResetTournamentResponse>("tournamentReset.php/", &form, false, true));
    if (outcome.Failed()) co_return outcome;
    // This reply has no data member, so a dump of it shows just the message code.
    LogCode("Resetting tournament response: ", *outcome.value);
    co_return outcome;
}

// Hands back the outcome of the JSON client unchanged, without RequireRecord and without a log
// line of its own. A caller may therefore get neither a failure nor a record.
engine::Task<RequestOutcome<FlashNews>> ServerApi::GetNews(std::string country, std::string platform) {
    using Outcome = RequestOutcome<FlashNews>;
    State& state = SetUp();
    if (!state.error.empty()) co_return Outcome::Failure(state.error);
    RequestPayload payload;
    payload.Add("country", country);
    payload.Add("platform", platform);
    // payload is passed by address. It lives in this coroutine's frame and so stays valid until
    // the awaited request has finished.
    co_return co_await state.client->GetJsonAsync<FlashNews>("flashNews.php/", &payload);
}
