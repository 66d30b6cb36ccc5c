#pragma once

#include <string>

#include "engine/task.h"
#include "engine/web_form.h"

// The way every team screen talks to the server: a form post of `form` (the multi-login
// fields appended here, after the screen's own fields) to the request address plus the
// script; a failed request shows the error panel and the screen carries on with an empty
// reply (the body of an error page is never read as an answer); the reply is tested for
// the multi-login prefix.
struct TeamPostReply {
    bool failed = true;
    std::string text;
};

// `extra` fields go after the multi-login fields (the promote flags of promoteMember.php).
engine::Task<TeamPostReply> TeamFormPost(std::string script, engine::WebForm form,
                                         engine::WebForm extra = engine::WebForm());
