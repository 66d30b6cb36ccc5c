/*
 * Builds the form posts of the team screens and turns the result of PlayerManager::Fetch into a
 * TeamPostReply.
 */
#include "home_social/team_post.h"

#include "engine/log.h"

// The form is taken by value, so the login fields go into this copy and not into a form the caller
// kept.
engine::WebForm TeamForm(engine::WebForm form, const engine::WebForm& extra) {
    if (PlayerManager* player = PlayerManager::Instance()) player->AddMultiLoginInfo(form);
    for (const auto& field : extra.Fields()) form.AddField(field.first, field.second);
    return form;
}

engine::Task<TeamPostReply> TeamFormPost(std::string script, engine::WebForm form, engine::WebForm extra) {
    TeamPostReply reply;
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        engine::Log::Error(script + ": no player object");
        co_return reply;
    }
    // Named before the wait: a temporary call record inside the wait's expression is not safe here.
    auto pending = player->Fetch({.script = std::move(script), .form = TeamForm(std::move(form), extra)});
    // No text means the request failed, and the reply keeps its defaults: failed true, text empty.
    std::optional<std::string> text = co_await pending;
    if (text) {
        reply.failed = false;
        reply.text = std::move(*text);
    }
    co_return reply;
}
