/*
 * Performs one HTTP attempt for the retry loop in the header and supplies the pieces its calls
 * share. Send joins the request address and uri, suspends until the request ends, then sorts the
 * result into a body or an error text; it reads no JSON and never retries.
 */
#include "profile/json_http_client.h"

#include "engine/http_status.h"
#include "engine/web_request.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

namespace {

// Without a player object, the id is the one a default-constructed ServerProfile carries.
int PlayerUserId() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? player->userID : ServerProfile{}.userID;
}

std::string RequestAddress() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? player->RequestAddress : ServerSettings::Current().RequestAddress;
}

}  // namespace

// Called once per call, before the first attempt, so retries reuse the same payload; false ends
// the call with nothing sent.
bool JsonHttpClient::AddUserId(RequestPayload& payload) { return payload.Add("userID", PlayerUserId()); }

std::string JsonHttpClient::DuplicateKeyError() {
    return "An item with the same key has already been added. Key: userID";
}

engine::Task<JsonHttpClient::Attempt> JsonHttpClient::Send(const std::string& uri, bool post, const std::string& body) {
    const std::string address = RequestAddress() + uri;
    auto request = post ? engine::WebRequest::Post(address, body, "application/json; charset=utf-8")
                        : engine::WebRequest::Get(address);
    // A stalled server fails the attempt instead of holding the call for ever.
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    co_await engine::WaitFor(request);

    Attempt attempt;
    // Code 0 is tested first, or it would be reported below as an HTTP status.
    if (request->responseCode == 0) {
        attempt.error = request->error.empty() ? std::string(kUnknownError) : request->error;
        co_return attempt;
    }
    if (request->responseCode < 200 || request->responseCode > 299) {
        attempt.error = "Request failed: status code " + engine::HttpStatus::Name(request->responseCode);
        co_return attempt;
    }
    // Even a 2xx code can come with a failed request, so its text is not yet taken as the body.
    if (request->Failed()) {
        attempt.error = request->error.empty() ? std::string(kUnknownError) : request->error;
        co_return attempt;
    }
    attempt.ok = true;
    attempt.body = request->text;
    co_return attempt;
}
