#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

// The remote error log: the one diagnostic channel once the engine's log output is
// switched off. It hooks the engine's log before the first scene loads, turns every
// error and exception into one line, keeps up to ten lines, and posts them to
// "logError.php" when an error arrives after a quiet period of `sendingDelay`
// seconds of game clock. `LogEngineError` reports to the server at once.
//
// The hook runs on whichever thread writes the message; one lock guards the queue
// and the time of the last pass. The posts themselves are always made on the main
// thread: a pass that falls due elsewhere hands its lines over to the main thread.
class RemoteLogger {
public:
    static constexpr std::size_t kMaxQueued = 10;
    static constexpr std::size_t kConditionLimit = 200;  // UTF-16 code units
    static constexpr float kDefaultSendingDelay = 300.0f;

    // Installs the hook once per process (later calls do nothing).
    static void BeforeFirstSceneLoad();
    static void AppOnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // Writes the text to the engine's log as an error and posts it now, on the main thread.
    static void LogEngineError(const std::string& errorMessage);

    // One queued line, as the server receives it.
    static std::string FormatLine(const std::string& condition, const std::string& stackTrace,
                                  const std::string& sceneName, const std::string& localTime);
    // The first `limit` UTF-16 code units of UTF-8 text, never splitting a character.
    static std::string CutToUtf16Units(const std::string& text, std::size_t limit);

    static float SendingDelay();
    static std::vector<std::string> QueuedLines();
    // Removes the hook and forgets the queue, so a test starts from a fresh process state.
    static void ResetForTests();

private:
    static void SendPass(std::vector<std::string> lines);
    static void Post(const std::string& errorMessage);
    static std::string LocalTimeText();

    static inline std::mutex mutex_;
    static inline bool installed_ = false;
    static inline engine::Log::Token hookToken_ = 0;
    static inline float sendingDelay_ = kDefaultSendingDelay;
    static inline float lastSendTime_ = 0.0f;
    static inline std::vector<std::string> logsToSend_;
    static inline std::thread::id mainThread_;
};
