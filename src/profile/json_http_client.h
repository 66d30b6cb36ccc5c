#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/json_fields.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "profile/request_outcome.h"
#include "profile/request_payload.h"

// A JSON client with a bounded retry: each call builds its request from a key-value
// payload (with the player's "userID" appended), reads the JSON reply into the record
// type the caller names (keys matched without regard to letter case), and repeats a
// failed attempt up to `requestAutoRetries` times after a fixed pause, telling the
// subscribers about every failure. It writes nothing to any log and shows nothing.
class JsonHttpClient {
public:
    static constexpr int RETRY_DELAY = 2000;  // milliseconds after a failed attempt that will be repeated
    static constexpr const char* kUnknownError = "Request failed: unknown error";

    JsonHttpClient() = default;
    explicit JsonHttpClient(std::string baseAddress) : baseAddress_(std::move(baseAddress)) {}
    JsonHttpClient(const JsonHttpClient&) = delete;
    JsonHttpClient& operator=(const JsonHttpClient&) = delete;

    // Attempts made after the first one.
    int requestAutoRetries = 0;

    // (payload or none, address, error): once per call, when its last attempt failed.
    engine::Signal<const RequestPayload*, const std::string&, const std::string&> requestFailed;
    // (payload or none, address, attempt from 0, error): after each failed attempt that will be repeated.
    engine::Signal<const RequestPayload*, const std::string&, int, const std::string&> requestRetried;

    // A relative address would be resolved against it; every call sends to RequestAddress + uri.
    const std::string& baseAddress() const { return baseAddress_; }

    // GET of RequestAddress + uri + the payload's query. The caller's payload receives "userID";
    // without a payload the address is sent unchanged.
    template <class T>
    engine::Task<RequestOutcome<T>> GetJsonAsync(std::string uri, RequestPayload* payload) {
        if (payload != nullptr) {
            if (!AddUserId(*payload)) {
                co_return RequestOutcome<T>::Failure(DuplicateKeyError());
            }
            uri += payload->Query();
        }
        co_return co_await Run<T>(std::move(uri), nullptr, false, std::string());
    }

    // POST of the payload (an empty one when none) with "userID", as a compact JSON object.
    template <class T>
    engine::Task<RequestOutcome<T>> PostJsonAsync(std::string uri, RequestPayload* payload) {
        RequestPayload emptyPayload;
        RequestPayload& sent = payload != nullptr ? *payload : emptyPayload;
        if (!AddUserId(sent)) {
            co_return RequestOutcome<T>::Failure(DuplicateKeyError());
        }
        std::string body = sent.ToJson().dump();
        co_return co_await Run<T>(std::move(uri), &sent, true, std::move(body));
    }

private:
    struct Attempt {
        bool ok = false;
        std::string body;
        std::string error;
    };

    template <class T>
    engine::Task<RequestOutcome<T>> Run(std::string uri, const RequestPayload* notified, bool post, std::string body) {
        for (int attempt = 0; attempt <= requestAutoRetries; ++attempt) {
            Attempt reply = co_await Send(uri, post, body);
            std::string error = std::move(reply.error);
            if (reply.ok) {
                engine::JsonResult<T> read = engine::JsonFields::Read<T>(reply.body, engine::KeyMatch::IgnoreCase);
                if (!read.Failed()) {
                    co_return read.HasValue() ? RequestOutcome<T>::Record(std::move(*read.value))
                                              : RequestOutcome<T>::NoRecord();
                }
                error = std::move(read.error);
            }
            if (attempt == requestAutoRetries) {
                requestFailed.Invoke(notified, uri, error);
                co_return RequestOutcome<T>::Failure(std::move(error));
            }
            requestRetried.Invoke(notified, uri, attempt, error);
            co_await engine::WaitRealSeconds{RETRY_DELAY / 1000.0};
        }
        co_return RequestOutcome<T>::Failure(kUnknownError);
    }

    // One attempt: the body of a 2xx reply, or the attempt's error.
    engine::Task<Attempt> Send(const std::string& uri, bool post, const std::string& body);
    static bool AddUserId(RequestPayload& payload);
    static std::string DuplicateKeyError();

    std::string baseAddress_;
};
