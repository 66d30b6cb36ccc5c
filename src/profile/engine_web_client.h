#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/web_form.h"
#include "profile/request_outcome.h"

// A form post that keeps every cache and stored state out of the exchange: the shared
// cookie store is emptied before it goes, it asks for no cached copy, it sends its body
// without waiting for an interim reply, and it appends the player's "userID" itself.
// The reply is read into the record type the caller names. A failed request comes back
// as no record, an unreadable reply as a failure. A request
// that a player's press sent asks for the player object's one rule of failures: the panel
// shows the transport's error, or the unreadable reply's; a background download asks for none.
class EngineWebClient {
public:
    static constexpr std::string_view kFailureLine = "Cant process Data. URL: {0}, payload{1}";
    static constexpr std::string_view kEmptyDocumentError = "JSON parse error: The document is empty.";

    explicit EngineWebClient(std::string baseAddress);

    // Kept for the owner's information; every request goes to the player's RequestAddress.
    const std::string& baseAddress() const { return baseAddress_; }

    // Posts `payload` (an empty form when none) to RequestAddress + `uri`. The caller's form
    // itself receives the "userID" field. `useEngineParser` selects the exact-name reader;
    // otherwise keys match field names without regard to letter case. `showPanel`: the
    // failures show on the error panel, and so does a blank reply or one that reads as nothing
    // (no record still), since the player's press has nothing to act on.
    template <class T>
    engine::Task<RequestOutcome<T>> PostRequest(std::string uri, engine::WebForm* payload, bool useEngineParser,
                                                bool showPanel = false) {
        std::optional<std::string> body = co_await Exchange(uri, payload, showPanel);
        if (!body) {
            co_return RequestOutcome<T>::NoRecord();
        }
        RequestOutcome<T> outcome = ReadReply<T>(*body, useEngineParser);
        if (outcome.Failed()) {
            ReplyUnreadable(uri, outcome.error, showPanel);
        } else if (showPanel && !outcome.HasValue()) {
            ReplyUnreadable(uri, "the reply is empty", showPanel);
        }
        co_return outcome;
    }

    // Reads a reply body. A record type may bring its own reader,
    // `static engine::JsonResult<T> FromReply(std::string_view text, engine::KeyMatch match)`.
    template <class T>
    static RequestOutcome<T> ReadReply(const std::string& text, bool useEngineParser) {
        const engine::KeyMatch match = useEngineParser ? engine::KeyMatch::Exact : engine::KeyMatch::IgnoreCase;
        // The exact-name reader wants an object; nothing at all is not one.
        if (useEngineParser && IsBlank(text)) {
            return RequestOutcome<T>::Failure(std::string(kEmptyDocumentError));
        }
        engine::JsonResult<T> read;
        if constexpr (requires {
                          { T::FromReply(std::string_view{}, match) } -> std::same_as<engine::JsonResult<T>>;
                      }) {
            read = T::FromReply(text, match);
        } else {
            read = engine::JsonFields::Read<T>(text, match);
        }
        if (read.Failed()) {
            return RequestOutcome<T>::Failure(std::move(read.error));
        }
        if (!read.HasValue()) {
            return RequestOutcome<T>::NoRecord();
        }
        return RequestOutcome<T>::Record(std::move(*read.value));
    }

    // The text with every U+200B (zero-width space) taken out, wherever it stands.
    static std::string RemoveZeroWidthSpaces(std::string text);
    static bool IsBlank(std::string_view text);

private:
    // Sends the post and waits: the body without zero-width spaces, or none after a failure
    // (on the panel when asked).
    engine::Task<std::optional<std::string>> Exchange(std::string uri, engine::WebForm* payload, bool showPanel);
    // The player object's rule for a reply that came but cannot be used.
    static void ReplyUnreadable(const std::string& uri, const std::string& reason, bool showPanel);

    std::string baseAddress_;
};
