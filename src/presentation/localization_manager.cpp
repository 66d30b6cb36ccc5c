/*
 * Fills a key-to-text table from a data file and answers lookups from it. A request starts a
 * routine that empties the table, waits one frame and then reads the file, trying the fallback
 * file if that fails. A successful read raises OnLocalizationLoad, which also refreshes this
 * object's own time words through its subscription. isReady is set last, after the listeners have
 * run.
 */
#include "presentation/localization_manager.h"

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "profile/my_ui_events.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// expanded again. An empty marker would match at every position and never finish.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

void LocalizationManager::Awake() {
    if (instance && instance.Get() != this) {
        // OnEnable tests this flag, so a second manager on its way out does not subscribe.
        duplicate_ = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void LocalizationManager::OnEnable() {
    if (duplicate_) {
        return;
    }
    subscriptions_.Add(MyUIEvents::OnLocalizationLoad, this, [this] { LoadFrequentlyUsed(); });
}

void LocalizationManager::OnDisable() { subscriptions_.Clear(); }

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    engine::StartCoroutine(*this, LoadLocalizationFile(fileName));
}

void LocalizationManager::Reload(const std::string& fileName) {
    // Cleared before the routine starts, so code that waits for isReady does not take the old
    // state for the new load.
    isReady = false;
    LoadLocalizedText(fileName);
}

// The name is taken by value because the routine outlives the caller's string. With two requests
// in one frame, the first holds generation 1 and finds 2 after the wait, so only the second reads
// its file. Lookups during the wait find an empty table.
engine::Routine LocalizationManager::LoadLocalizationFile(std::string fileName) {
    // The file is read in the frame after the request, as a streamed read would be.
    const int generation = ++loadGeneration_;
    localizedText.clear();
    co_await engine::NextFrame{};
    if (generation != loadGeneration_) {
        // A later load took over; it finishes the job (and sets isReady).
        co_return;
    }
    LoadLocalizationFileNow(fileName);
}

namespace {

// Reads one file into the store; false (with a log line) when it is missing or is not a table.
bool ReadFileInto(const std::string& name, std::map<std::string, std::string>& store) {
    if (!engine::Assets::DataFileExists(name)) {
        engine::Log::Info("Cant find localization file ! fileName: " + name);
        return false;
    }
    const engine::AssetText file = engine::Assets::ReadDataFile(name);
    if (!file.Ok()) {
        engine::Log::Error("The localization file could not be read: " + name + ": " + file.error);
        return false;
    }
    engine::JsonResult<LocalizationData> data = engine::JsonFields::Read<LocalizationData>(file.text);
    if (data.Failed() || !data.value) {
        engine::Log::Error("The localization file is not a localization table: " + name + " " + data.error);
        return false;
    }
    for (const LocalizationItem& item : data.value->items) {
        if (store.count(item.key) != 0) {
            engine::Log::Error("contains: " + item.key);
            continue;  // the first entry of a key stays
        }
        store.emplace(item.key, item.value);
    }
    return true;
}

}  // namespace

void LocalizationManager::LoadLocalizationFileNow(const std::string& fileName) {
    engine::Log::Info("loading texts ... ");
    localizedText.clear();
    bool loaded = ReadFileInto(fileName, localizedText);
    // If the fallback file itself was requested and failed, it is not tried a second time.
    if (!loaded && fileName != kFallbackFile) {
        engine::Log::Info(std::string("falling back to ") + kFallbackFile);
        localizedText.clear();
        loaded = ReadFileInto(kFallbackFile, localizedText);
    }
    if (loaded) {
        engine::Log::Info("Translations loaded ! Entries: " + std::to_string(localizedText.size()));
    }
    // A listener may destroy this object, so the handle is checked before any member is touched
    // again.
    const engine::Handle<LocalizationManager> self(this);
    if (loaded) {
        MyUIEvents::OnLocalizationLoad.Invoke();
    }
    if (!self) {
        return;
    }
    engine::Log::Info("texts loaded");
    isReady = true;
}

// A missing key and an empty translation both give an empty string; callers treat the two alike.
std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it != localizedText.end() ? it->second : std::string();
}

void LocalizationManager::AddNewTranslation(const std::string& key, const std::string& value) {
    // emplace leaves an existing entry unchanged. An added entry lasts until the next load clears
    // the table.
    localizedText.emplace(key, value);
}

void LocalizationManager::LoadFrequentlyUsed() {
    // A word without a translation falls back to its key, so the time words are never empty.
    auto word = [this](const char* key) {
        std::string value = GetLocalizedValue(key);
        return value.empty() ? std::string(key) : value;
    };
    Days = word("days");
    Hours = word("hours");
    Minutes = word("minutes");
    Seconds = word("seconds");
    Miliseconds = word("miliseconds");
}

// An empty x_value removes its marker, but an empty y_value or z_value leaves theirs standing:
// "<x> of <y>" with "3" and "" becomes "3 of <y>".
std::string LocalizationManager::ReplaceTextVariable(std::string value, const std::string& x_value,
                                                     const std::string& y_value, const std::string& z_value) {
    ReplaceAll(value, "<x>", x_value);
    if (!y_value.empty()) {
        ReplaceAll(value, "<y>", y_value);
    }
    if (!z_value.empty()) {
        ReplaceAll(value, "<z>", z_value);
    }
    return value;
}

void LocalizationManager::Start() {
    // Kept across scene changes, once the start scene has finished waking its objects.
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}
