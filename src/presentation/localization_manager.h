#pragma once

#include <map>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/json_fields.h"
#include "engine/routine.h"
#include "engine/signal.h"

// One entry of a localisation file.
struct LocalizationItem {
    std::string key;
    std::string value;
    FIVESHOT_FIELDS(LocalizationItem, key, value)
};

// A localisation file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;
    FIVESHOT_FIELDS(LocalizationData, items)
};

// The process-wide key-to-text store, filled from the localisation file of the
// player's language (a read-only data file). Every completed load raises
// `MyUIEvents::OnLocalizationLoad`; every load attempt, whatever its outcome, ends
// with `isReady` set, so the start-up never waits for ever on a text file.
class LocalizationManager : public engine::Component {
public:
    static constexpr const char* kFallbackFile = "localization-EN.json";

    static inline engine::Handle<LocalizationManager> instance;

    std::map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string Days = "days";
    std::string Hours = "hours";
    std::string Minutes = "minutes";
    std::string Seconds = "seconds";
    std::string Miliseconds = "miliseconds";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadLocalizedText(const std::string& fileName);
    void Reload(const std::string& fileName);
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    void AddNewTranslation(const std::string& key, const std::string& value);
    void LoadFrequentlyUsed();

    static std::string ReplaceTextVariable(std::string value, const std::string& x_value, const std::string& y_value,
                                           const std::string& z_value);

    // Loads at once (without a routine): the same steps, for code that needs the texts now.
    void LoadLocalizationFileNow(const std::string& fileName);

private:
    engine::Routine LoadLocalizationFile(std::string fileName);

    bool duplicate_ = false;
    engine::ScopedSubscriptions subscriptions_;
    int loadGeneration_ = 0;
};
