/*
 * Copies each report into one shared static record and writes two error lines to the engine's log.
 * HandleLog passes straight to Log, which overwrites the record, so only the latest report can be
 * read back from it.
 */
#include "profile/dev/error_log_handler.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

void ErrorLogHandler::Initialize() {
    reusableLogStructure.message.clear();
    reusableLogStructure.stackTrace.clear();
}

void ErrorLogHandler::HandleLog(const std::string& message, const std::string& stackTrace) { Log(message, stackTrace); }

void ErrorLogHandler::Log(const std::string& message, const std::string& stackTrace) {
    reusableLogStructure.message = message;
    reusableLogStructure.stackTrace = stackTrace;
    // The record as it would travel; nothing is sent.
    const std::string encoded = nlohmann::json{{"message", message}, {"stackTrace", stackTrace}}.dump();
    static_cast<void>(encoded);
    engine::Log::Error("SENDING TO SERVER ERRORs...");
    // Only the message is logged; the stack trace stays in the record.
    engine::Log::Error(message);
}
