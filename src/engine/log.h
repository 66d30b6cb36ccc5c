#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace engine {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// clang before 15 over libstdc++ has no std::source_location (the fuzz build); the compiler's
// built-ins give the same caller's place when evaluated as default arguments.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE()) noexcept {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr unsigned column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

// The kind of a log message. Plain messages, warnings and assertions are
// informational; errors and exceptions are what diagnostics collect.
enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

struct LogMessage {
    std::string condition;   // the message text
    std::string stackTrace;  // one frame per line, each ending in '\n'; may be empty
    LogType type = LogType::Log;
};

// The process-wide log.
//
// A message goes to two audiences:
// - the sinks (stderr by default), which the switch `SetEnabled(false)` silences;
// - the threaded hooks, which receive every message whether or not the sinks are
//   silenced, on whichever thread wrote it. Diagnostics that must outlive the
//   silencing switch (the remote error log) listen here.
//
// Every call is safe from any thread. Guarantees and limits:
// - Hooks run one at a time (a single lock guards the hook list and dispatch), so
//   a hook never runs concurrently with itself. Hooks must be short and must not
//   wait for another thread that might be logging; and code that holds a lock a
//   hook also takes must not log while holding it.
// - Once `RemoveThreadedHook` returns, the removed hook is not running on any
//   other thread and will not be called again. A hook may add or remove hooks,
//   itself included, from inside its own call.
// - Re-entrancy: a message written from inside a hook on the same thread goes to
//   the sinks (when enabled) but is not handed to the hooks again, so a hook that
//   logs never recurses or deadlocks. A message written from inside a sink is
//   dropped. Sinks must not add or remove hooks.
class Log {
public:
    using Hook = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    using Sink = std::function<void(const LogMessage& message)>;
    using Token = std::uint64_t;

    // The token of the stderr sink that the log starts with.
    static constexpr Token kStderrSinkToken = 1;

    // The stack text of these calls is the caller's location, one line.
    static void Info(std::string_view text, SourceLocation where = SourceLocation::current());
    static void Warning(std::string_view text, SourceLocation where = SourceLocation::current());
    static void Error(std::string_view text, SourceLocation where = SourceLocation::current());
    static void Assert(std::string_view text, SourceLocation where = SourceLocation::current());
    // An empty stack text is replaced by the caller's location.
    static void Exception(std::string_view text, std::string_view stackTrace = {},
                          SourceLocation where = SourceLocation::current());
    // The stack text is passed on as given.
    static void Write(LogType type, std::string_view condition, std::string_view stackTrace);

    // Silences (false) or restores (true) the sinks. Hooks are not affected.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static Token AddSink(Sink sink);
    // False when no sink has that token.
    static bool RemoveSink(Token token);
    // A sink writing "<Type>: <text>" lines to stderr, followed by the stack text for
    // errors, assertions and exceptions.
    static Sink StderrSink();
    // Puts the stderr sink back under `kStderrSinkToken` after it was removed; false when
    // it is still there.
    static bool RestoreStderrSink();

    static Token AddThreadedHook(Hook hook);
    // False when no hook has that token.
    static bool RemoveThreadedHook(Token token);

    // The one-line stack text for a source location: "function (at file:line)\n".
    static std::string LocationText(const SourceLocation& where);
};

}  // namespace engine
