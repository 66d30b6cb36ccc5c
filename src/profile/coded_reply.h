#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json_fields.h"
#include "engine/json_parse.h"

// The message code of a tournament reply, alone.
struct MessageCodeProbe {
    std::optional<int> message_code;

    FIVESHOT_FIELDS(MessageCodeProbe, message_code)
};

// A tournament reply is its message code first: every reaction follows from it. A reply whose
// code is absent, null or of another type says nothing the client may act on (read as the
// record's default code it would count as an answer the server never gave), so it is unreadable.
template <class T>
engine::JsonResult<T> ReadCodedReply(std::string_view text, engine::KeyMatch match) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (parsed.Failed()) return {std::nullopt, std::move(parsed.error)};
    if (parsed.blank) return {};
    engine::JsonResult<MessageCodeProbe> probe = engine::JsonFields::FromJson<MessageCodeProbe>(parsed.value, match);
    if (probe.Failed()) return {std::nullopt, std::move(probe.error)};
    if (!probe.HasValue()) return {};
    if (!probe.value->message_code) return {std::nullopt, "the reply carries no message code"};
    return engine::JsonFields::FromJson<T>(parsed.value, match);
}
