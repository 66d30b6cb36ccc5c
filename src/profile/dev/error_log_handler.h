#pragma once

#include <string>

// A stand-in error reporter for developer builds: it writes what it would send to the
// engine's log and sends nothing (the remote error log is the reporter that sends).
class ErrorLogHandler {
public:
    struct LogStructure {
        std::string message;
        std::string stackTrace;
    };

    static inline LogStructure reusableLogStructure;

    static void Initialize();
    // The report entry: fills the reusable record and logs it.
    static void HandleLog(const std::string& message, const std::string& stackTrace);

private:
    static void Log(const std::string& message, const std::string& stackTrace);
};
