/*
 * Collects errors from the engine's log and posts them to the server in passes. The hook formats
 * each error on the thread that wrote it, queues it under the lock, and takes the whole queue once
 * the delay has passed. SendPass then works through the lines on the main thread, echoing each
 * into the log and posting it. Because that echo comes back to the hook, a per-thread flag marks
 * it to be ignored. BeforeFirstSceneLoad must run first, and on the main thread, since it records
 * the calling thread as the main one.
 */
#include "profile/remote_logger.h"

#include <ctime>
#include <utility>

#include "engine/assets.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "profile/player_manager.h"
#include "profile/server_profile.h"
#include "profile/server_settings.h"

namespace {

// Set while the main thread posts the lines of a pass (and while a report is echoed
// into a silenced log): the echo of those reports must not be queued again, so a pass
// never feeds itself and no report is sent twice.
thread_local bool postingPass = false;

// The address and the form are taken by value, so the coroutine owns them after the caller has
// returned.
engine::Routine PostRoutine(std::string url, engine::WebForm form, double timeout) {
    auto request = engine::WebRequest::Post(std::move(url), form);
    request->SetTimeout(timeout);
    request->Send();
    co_await engine::WaitFor(request);
    // The reply is not read and a failure shows nothing.
}

}  // namespace

void RemoteLogger::BeforeFirstSceneLoad() {
    {
        std::lock_guard lock(mutex_);
        if (installed_) {
            return;
        }
        installed_ = true;
        mainThread_ = std::this_thread::get_id();
        logsToSend_.clear();
        lastSendTime_ = 0.0f;
    }
    engine::Log::Info("LOGGER STARTING");
    struct LoggerSettings {
        float sendingDelay = kDefaultSendingDelay;
        FIVESHOT_FIELDS(LoggerSettings, sendingDelay)
    };
    float delay = kDefaultSendingDelay;
    const engine::JsonResult<LoggerSettings> asset =
        engine::Assets::LoadSettingsRecord<LoggerSettings>("RemoteLoggerSettings");
    if (asset.HasValue()) {
        delay = asset.value->sendingDelay;
    } else {
        engine::Log::Warning("RemoteLoggerSettings could not be read, using the default delay: " + asset.error);
    }
    {
        std::lock_guard lock(mutex_);
        sendingDelay_ = delay;
    }
    // Added last: from here on a message can arrive on any thread, and it needs the queue, the
    // main thread's id and the delay in place.
    hookToken_ = engine::Log::AddThreadedHook(&RemoteLogger::AppOnLogMessage);
}

void RemoteLogger::ResetForTests() {
    engine::Log::Token token = 0;
    {
        std::lock_guard lock(mutex_);
        // Swapped for 0, so a second reset finds no hook to remove.
        token = std::exchange(hookToken_, 0);
        installed_ = false;
        logsToSend_.clear();
        lastSendTime_ = 0.0f;
        sendingDelay_ = kDefaultSendingDelay;
    }
    if (token != 0) {
        engine::Log::RemoveThreadedHook(token);
    }
}

float RemoteLogger::SendingDelay() {
    std::lock_guard lock(mutex_);
    return sendingDelay_;
}

std::vector<std::string> RemoteLogger::QueuedLines() {
    std::lock_guard lock(mutex_);
    return logsToSend_;
}

// Walks the text by lead bytes, counting two units for a four-byte character and one for any
// other. With a limit of 2, "a" followed by an emoji stops at 1 + 2 = 3 units and gives just "a".
std::string RemoteLogger::CutToUtf16Units(const std::string& text, std::size_t limit) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::size_t width = 1;
        if (lead >= 0xF0) {
            length = 4;
            width = 2;  // outside the basic plane: a surrogate pair
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (units + width > limit) {
            break;
        }
        units += width;
        i += length;
    }
    // A sequence cut off at the end of the text can carry the index past it, hence the minimum.
    return text.substr(0, std::min(i, text.size()));
}

// Keeps at most the first two lines of the stack trace: "A\nB\nC" becomes "A<-----B", a single
// line stays as it is, and an empty trace leaves the source empty.
std::string RemoteLogger::FormatLine(const std::string& condition, const std::string& stackTrace,
                                     const std::string& sceneName, const std::string& localTime) {
    std::string source;
    if (!stackTrace.empty()) {
        const std::size_t firstEnd = stackTrace.find('\n');
        if (firstEnd == std::string::npos) {
            source = stackTrace;
        } else {
            const std::size_t secondEnd = stackTrace.find('\n', firstEnd + 1);
            source = stackTrace.substr(0, firstEnd) + "<-----" +
                     stackTrace.substr(firstEnd + 1,
                                       secondEnd == std::string::npos ? std::string::npos : secondEnd - firstEnd - 1);
        }
    }
    return "Condition==> " + CutToUtf16Units(condition, kConditionLimit) + "---Source==> " + source + "---Scene==> " +
           sceneName + "---Time  ==> " + localTime;
}

std::string RemoteLogger::LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The variant that fills a caller's buffer, because the hook may format times on several
    // threads at once. The text takes 19 characters and fits the 32 bytes.
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local);
    return buffer;
}

void RemoteLogger::AppOnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) {
        return;
    }
    // Tested before the lock is taken: the echo arrives on the thread that is posting and must
    // leave at once.
    if (postingPass) {
        return;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    const std::string sceneName = runtime != nullptr ? runtime->scenes().ActiveSceneNameThreadSafe() : std::string();
    const std::string line = FormatLine(condition, stackTrace, sceneName, LocalTimeText());

    std::vector<std::string> due;
    {
        std::lock_guard lock(mutex_);
        // When the queue is full the new line is dropped, so the earliest errors are the ones
        // kept. The check for a due pass below still runs.
        if (logsToSend_.size() < kMaxQueued) {
            logsToSend_.push_back(line);
        }
        const float now = runtime != nullptr ? static_cast<float>(runtime->TimeThreadSafe()) : 0.0f;
        // With a delay of 300 and the last pass at 0, an error at 120 s only waits in the queue,
        // since 0 < -180 is false. One at 301 s sends both, since 0 < 1. Exactly 300 s is not yet
        // enough.
        if (!(lastSendTime_ < now - sendingDelay_)) {
            return;
        }
        // Queue and time change under the same lock, so two threads cannot send the same lines or
        // both start a pass.
        due = std::exchange(logsToSend_, {});
        lastSendTime_ = now;
    }
    // The lock is released by now, so errors on other threads do not wait for the logging and
    // posting.
    engine::Log::Info("NOW LOGGING");
    if (std::this_thread::get_id() == mainThread_) {
        SendPass(std::move(due));
    } else if (runtime != nullptr) {
        runtime->PostToMainThread([lines = std::move(due)]() mutable { SendPass(std::move(lines)); });
    }
}

void RemoteLogger::SendPass(std::vector<std::string> lines) {
    // The former value is put back afterwards, so a pass started inside another does not clear the
    // flag early.
    const bool outer = postingPass;
    postingPass = true;
    for (const std::string& line : lines) {
        LogEngineError(line);
    }
    postingPass = outer;
}

void RemoteLogger::LogEngineError(const std::string& errorMessage) {
    // With the log silenced there is no echo to speak of: the hook still hears the
    // line, but queuing it would post the same report a second time later.
    const bool echo = postingPass;
    // Within a pass the flag stays set; outside one it is raised only for this single write, and
    // only when the log is off.
    postingPass = echo || !engine::Log::IsEnabled();
    engine::Log::Error(errorMessage);
    postingPass = echo;
    Post(errorMessage);
}

void RemoteLogger::Post(const std::string& errorMessage) {
    if (engine::Runtime::Current() == nullptr) {
        return;  // no frame loop to carry the request
    }
    engine::WebForm form;
    std::string address = ServerSettings::Current().RequestAddress;
    if (PlayerManager* player = PlayerManager::Instance()) {
        form.AddField("userID", player->userID);
        form.AddField("error_message", errorMessage);
        player->AddMultiLoginInfo(form);
        // The player object's own address replaces the one from the settings.
        address = player->RequestAddress;
    } else {
        // No player object (before the first scene or between a Reload and the next one):
        // report as a fresh player object would.
        const ServerProfile fresh;
        form.AddField("userID", fresh.userID);
        form.AddField("error_message", errorMessage);
        form.AddField("deviceID", fresh.deviceID);
        form.AddField("gloabalFirebaseID", fresh.firebaseID);
    }
    // Started and left to run: the caller does not wait for the post or learn how it ended.
    engine::StartRoutine(
        PostRoutine(address + "logError.php", std::move(form), ServerSettings::Current().RequestTimeoutSeconds));
}
