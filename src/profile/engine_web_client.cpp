#include "profile/engine_web_client.h"

#include "engine/web_request.h"
#include "engine/web_transport.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

namespace {

int PlayerUserId() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? player->userID : ServerProfile{}.userID;
}

std::string RequestAddress() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? player->RequestAddress : ServerSettings::Current().RequestAddress;
}

std::string FailureLine(const std::string& uri) {
    std::string line(EngineWebClient::kFailureLine);
    line.replace(line.find("{0}"), 3, uri);
    // The form's type, never its values: those carry tokens.
    line.replace(line.find("{1}"), 3, std::string(engine::WebForm::kTypeName));
    return line;
}

}  // namespace

EngineWebClient::EngineWebClient(std::string baseAddress) : baseAddress_(std::move(baseAddress)) {}

std::string EngineWebClient::RemoveZeroWidthSpaces(std::string text) {
    static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
    std::string::size_type at = 0;
    while ((at = text.find(kZeroWidthSpace, at)) != std::string::npos) {
        text.erase(at, kZeroWidthSpace.size());
    }
    return text;
}

bool EngineWebClient::IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

void EngineWebClient::ReplyUnreadable(const std::string& uri, const std::string& reason, bool showPanel) {
    PlayerManager::ReplyUnreadable(uri, reason, showPanel);
}

engine::Task<std::optional<std::string>> EngineWebClient::Exchange(std::string uri, engine::WebForm* payload,
                                                                   bool showPanel) {
    engine::WebForm emptyForm;
    engine::WebForm& form = payload != nullptr ? *payload : emptyForm;
    form.AddField("userID", PlayerUserId());

    // No cookie of any earlier exchange may travel with this one, or with later ones.
    if (engine::WebTransport* transport = engine::WebTransport::Current()) {
        transport->ClearCookies();
    }

    auto request = engine::WebRequest::Post(RequestAddress() + uri, form);
    request->SetNoCache(true);
    // The transport sends the body at once, never waiting for a 100-continue answer.
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    co_await engine::WaitFor(request);

    if (request->Failed()) {
        engine::Log::Error(FailureLine(uri));
        // No reply, or an error page: its body is never read as data.
        if (showPanel) ErrorMessage::Show(request->error);
        co_return std::nullopt;
    }
    co_return RemoveZeroWidthSpaces(request->text);
}
