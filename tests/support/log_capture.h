#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace testing_support {

// Records every log message (with its type) written while it lives, on any thread,
// whether or not the log's sinks are silenced. Messages written from inside another
// log hook are not seen (the log does not hand those to hooks).
class LogCapture {
public:
    // `quiet` removes the stderr sink while the capture lives, for tests that log a lot
    // on purpose.
    explicit LogCapture(bool quiet = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogMessage> Messages() const;
    std::vector<engine::LogMessage> MessagesOfType(engine::LogType type) const;
    std::size_t Count(engine::LogType type) const;
    // True when a message of that type contains `part` in its text.
    bool Contains(engine::LogType type, std::string_view part) const;
    // True when any message contains `part` in its text.
    bool ContainsText(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogMessage> messages_;
    engine::Log::Token hookToken_ = 0;
    bool removedStderr_ = false;
};

}  // namespace testing_support
