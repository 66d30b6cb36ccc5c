#include "home_social/team_post.h"

#include "engine/log.h"
#include "engine/web_request.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"

engine::Task<TeamPostReply> TeamFormPost(std::string script, engine::WebForm form, engine::WebForm extra) {
    TeamPostReply reply;
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        engine::Log::Error(script + ": no player object");
        co_return reply;
    }
    player->AddMultiLoginInfo(form);
    for (const auto& field : extra.Fields()) form.AddField(field.first, field.second);
    auto request = player->SendFormPost(script, form);
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        ErrorMessage::Show(request->error);
        co_return reply;
    }
    reply.failed = false;
    reply.text = request->text;
    if (PlayerManager* live = PlayerManager::Instance()) live->CheckResponseForMultiLogin(reply.text);
    co_return reply;
}
