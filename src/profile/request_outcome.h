#pragma once

#include <optional>
#include <string>
#include <utility>

// The outcome of an awaited server call: a record, no record (the request failed or the
// reply read as nothing), or a failure with its error text. Callers test it; nothing is
// thrown at them.
template <class T>
struct RequestOutcome {
    std::optional<T> value;
    std::string error;

    bool Failed() const { return !error.empty(); }
    bool HasValue() const { return value.has_value(); }

    static RequestOutcome Record(T record) { return RequestOutcome{std::move(record), std::string()}; }
    static RequestOutcome NoRecord() { return RequestOutcome{}; }
    static RequestOutcome Failure(std::string text) {
        if (text.empty()) {
            text = "Request failed: unknown error";
        }
        return RequestOutcome{std::nullopt, std::move(text)};
    }
};
