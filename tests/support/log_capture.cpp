/*
 * Collects log messages through a hook that stays registered from constructor to destructor, and
 * answers questions about what was logged. The hook runs on whichever thread writes to the log, so
 * it and every reader take the same mutex. Readers hand back copies or plain values, so a result
 * stays valid while logging goes on.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture(bool quiet) {
    if (quiet) {
        removedStderr_ = engine::Log::RemoveSink(engine::Log::kStderrSinkToken);
    }
    // The hook holds `this`, so the object has to stay where it is while registered. The token is
    // kept because it is what the destructor removes the hook by.
    hookToken_ = engine::Log::AddThreadedHook(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            std::lock_guard lock(mutex_);
            messages_.push_back({condition, stackTrace, type});
        });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveThreadedHook(hookToken_);
    // Restored only when the constructor's RemoveSink call returned true, so a capture that took
    // nothing away puts nothing back.
    if (removedStderr_) {
        engine::Log::RestoreStderrSink();
    }
}

std::vector<engine::LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<engine::LogMessage> LogCapture::MessagesOfType(engine::LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<engine::LogMessage> result;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(result),
                 [type](const engine::LogMessage& m) { return m.type == type; });
    return result;
}

std::size_t LogCapture::Count(engine::LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(messages_.begin(), messages_.end(),
                                                  [type](const engine::LogMessage& m) { return m.type == type; }));
}

bool LogCapture::Contains(engine::LogType type, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(messages_.begin(), messages_.end(), [&](const engine::LogMessage& m) {
        return m.type == type && m.condition.find(part) != std::string::npos;
    });
}

bool LogCapture::ContainsText(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const engine::LogMessage& m) { return m.condition.find(part) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

}  // namespace testing_support
