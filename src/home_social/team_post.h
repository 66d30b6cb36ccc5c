#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/task.h"
#include "engine/web_form.h"
#include "profile/player_manager.h"

// The way every team screen talks to the server: a form post of `form` (the multi-login
// fields appended here, after the screen's own fields) to the request address plus the
// script, under the rule of every request (PlayerManager::Fetch): a failed request shows
// the error panel and the screen carries on with an empty reply (the body of an error page
// is never read as an answer); a multi-login reply shows the reload window and counts as
// failed.
struct TeamPostReply {
    bool failed = true;
    std::string text;
};

// The form as posted: `form`, the multi-login fields, then `extra` (the promote flags of
// promoteMember.php).
engine::WebForm TeamForm(engine::WebForm form, const engine::WebForm& extra = engine::WebForm());

engine::Task<TeamPostReply> TeamFormPost(std::string script, engine::WebForm form,
                                         engine::WebForm extra = engine::WebForm());

// The same post with its reply read by `read`: a reply that reads as nothing shows the
// panel as a failed request does, and gives none.
template <class T>
engine::Task<std::optional<T>> TeamFormRead(std::string script, engine::WebForm form,
                                            PlayerManager::ReplyReader<T> read) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        co_return std::nullopt;
    }
    auto pending = player->FetchRead<T>({.script = std::move(script), .form = TeamForm(std::move(form))},
                                             std::move(read));
    co_return co_await pending;
}

// The same post with its reply read as a JSON record (PlayerManager::FetchRecord): none, with the
// panel, for a reply that is blank or not the record. A large reply is read off the main thread.
template <class Record>
engine::Task<std::shared_ptr<Record>> TeamFormRecord(std::string script, engine::WebForm form) {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        co_return nullptr;
    }
    auto pending = player->FetchRecord<Record>({.script = std::move(script), .form = TeamForm(std::move(form))});
    co_return co_await pending;
}
