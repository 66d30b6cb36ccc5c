/*
 * Copies each message into one LogMessage and hands it first to the sinks, then to the hooks,
 * synchronously on the thread that wrote it. The two lists have separate locks but draw their
 * tokens from one counter. Two per-thread depth counters tell Write that it was called from inside
 * a sink or a hook, which is how re-entrant messages are cut short.
 */
#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The hook is held by shared pointer so that the snapshot in CallHooks keeps it alive even when it
// removes itself while running.
struct HookEntry {
    Log::Token token;
    std::shared_ptr<Log::Hook> hook;
};

struct SinkEntry {
    Log::Token token;
    Log::Sink sink;
};

struct LogState {
    std::atomic<bool> enabled{true};
    // Starts at 2, because 1 belongs to the stderr sink. Sinks and hooks share the counter, so a
    // token from one list never matches an entry in the other.
    std::atomic<Log::Token> nextToken{Log::kStderrSinkToken + 1};

    // Not recursive: a sink must not call AddSink, RemoveSink or RestoreStderrSink, because its
    // thread already holds this lock.
    std::mutex sinkMutex;
    std::vector<SinkEntry> sinks;

    // Recursive so that a hook may add or remove hooks from inside its call.
    std::recursive_mutex hookMutex;
    std::vector<HookEntry> hooks;

    LogState() { sinks.push_back({Log::kStderrSinkToken, Log::StderrSink()}); }
};

// Never destroyed: threads may still log while static objects are torn down at exit.
LogState& State() {
    // Built on first use, so code that logs during static initialisation already finds the stderr
    // sink in place.
    static LogState* state = new LogState();
    return *state;
}

// How deep this thread is inside hook or sink calls.
thread_local int tHookDepth = 0;
thread_local int tSinkDepth = 0;

// Counts down in the destructor, so the depth is right again even when an exception leaves the
// scope.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

// The caller must hold hookMutex.
bool HookRegistered(const LogState& state, Log::Token token) {
    return std::any_of(state.hooks.begin(), state.hooks.end(),
                       [token](const HookEntry& entry) { return entry.token == token; });
}

// The lock is held over the whole loop, so sinks see one message at a time and RemoveSink waits
// for a message in progress.
void WriteToSinks(LogState& state, const LogMessage& message) {
    std::lock_guard lock(state.sinkMutex);
    DepthGuard guard(tSinkDepth);
    for (const SinkEntry& entry : state.sinks) {
        // Caught per sink, so one that throws does not keep the message from the sinks after it.
        try {
            entry.sink(message);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "log sink failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "log sink failed\n");
        }
    }
}

void CallHooks(LogState& state, const LogMessage& message) {
    std::lock_guard lock(state.hookMutex);
    DepthGuard guard(tHookDepth);
    // A copy, so that hooks may change the list while it is walked; a hook removed by an
    // earlier hook of this message is skipped.
    const std::vector<HookEntry> snapshot = state.hooks;
    for (const HookEntry& entry : snapshot) {
        // The reverse case needs no check: a hook added during the walk is not in the snapshot and
        // first hears the next message.
        if (!HookRegistered(state, entry.token)) {
            continue;
        }
        try {
            (*entry.hook)(message.condition, message.stackTrace, message.type);
        } catch (const std::exception& e) {
            // Printed directly, so the failure shows even while the sinks are silenced.
            std::fprintf(stderr, "log hook failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "log hook failed\n");
        }
    }
}

std::string_view BaseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Log";
}

void Log::Info(std::string_view text, SourceLocation where) { Write(LogType::Log, text, LocationText(where)); }

void Log::Warning(std::string_view text, SourceLocation where) { Write(LogType::Warning, text, LocationText(where)); }

void Log::Error(std::string_view text, SourceLocation where) { Write(LogType::Error, text, LocationText(where)); }

void Log::Assert(std::string_view text, SourceLocation where) { Write(LogType::Assert, text, LocationText(where)); }

void Log::Exception(std::string_view text, std::string_view stackTrace, SourceLocation where) {
    if (stackTrace.empty()) {
        Write(LogType::Exception, text, LocationText(where));
    } else {
        Write(LogType::Exception, text, stackTrace);
    }
}

void Log::Write(LogType type, std::string_view condition, std::string_view stackTrace) {
    // Tested before any lock is taken: going on would lock sinkMutex a second time on this thread.
    if (tSinkDepth > 0) {
        return;
    }
    LogState& state = State();
    const LogMessage message{std::string(condition), std::string(stackTrace), type};
    // Relaxed order is enough because the flag guards no other data; a message racing with
    // SetEnabled may go either way.
    if (state.enabled.load(std::memory_order_relaxed)) {
        WriteToSinks(state, message);
    }
    // By now sinkMutex is released. A hook that logs takes it while holding hookMutex, so taking
    // the two in the opposite order could deadlock.
    if (tHookDepth == 0) {
        CallHooks(state, message);
    }
}

void Log::SetEnabled(bool enabled) { State().enabled.store(enabled, std::memory_order_relaxed); }

bool Log::IsEnabled() { return State().enabled.load(std::memory_order_relaxed); }

Log::Token Log::AddSink(Sink sink) {
    LogState& state = State();
    const Token token = state.nextToken.fetch_add(1);
    std::lock_guard lock(state.sinkMutex);
    state.sinks.push_back({token, std::move(sink)});
    return token;
}

bool Log::RemoveSink(Token token) {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    const auto it = std::find_if(state.sinks.begin(), state.sinks.end(),
                                 [token](const SinkEntry& entry) { return entry.token == token; });
    if (it == state.sinks.end()) {
        return false;
    }
    state.sinks.erase(it);
    return true;
}

Log::Sink Log::StderrSink() {
    return [](const LogMessage& message) {
        // Assembled in full first, so that the message and its stack text go out in a single
        // write.
        std::string line = std::string(LogTypeName(message.type)) + ": " + message.condition + "\n";
        if (message.type == LogType::Error || message.type == LogType::Assert || message.type == LogType::Exception) {
            line += message.stackTrace;
        }
        std::fwrite(line.data(), 1, line.size(), stderr);
    };
}

bool Log::RestoreStderrSink() {
    LogState& state = State();
    std::lock_guard lock(state.sinkMutex);
    // The test and the insertion share one lock, so two concurrent calls cannot both add the sink.
    const bool present = std::any_of(state.sinks.begin(), state.sinks.end(),
                                     [](const SinkEntry& entry) { return entry.token == kStderrSinkToken; });
    if (present) {
        return false;
    }
    // Goes to the front, where it stood at start-up, so it runs before the other sinks.
    state.sinks.insert(state.sinks.begin(), SinkEntry{kStderrSinkToken, StderrSink()});
    return true;
}

Log::Token Log::AddThreadedHook(Hook hook) {
    LogState& state = State();
    const Token token = state.nextToken.fetch_add(1);
    std::lock_guard lock(state.hookMutex);
    state.hooks.push_back({token, std::make_shared<Hook>(std::move(hook))});
    return token;
}

// From another thread this waits until the current dispatch ends. From inside a hook it returns at
// once, since the lock is recursive, and a hook removing itself still finishes its call.
bool Log::RemoveThreadedHook(Token token) {
    LogState& state = State();
    std::lock_guard lock(state.hookMutex);
    const auto it = std::find_if(state.hooks.begin(), state.hooks.end(),
                                 [token](const HookEntry& entry) { return entry.token == token; });
    if (it == state.hooks.end()) {
        return false;
    }
    state.hooks.erase(it);
    return true;
}

std::string Log::LocationText(const SourceLocation& where) {
    std::string text = where.function_name();
    text += " (at ";
    text += BaseName(where.file_name());
    text += ':';
    text += std::to_string(where.line());
    text += ")\n";
    return text;
}

}  // namespace engine
