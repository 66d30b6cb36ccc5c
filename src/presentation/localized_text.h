#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"

namespace engine {
class Label;
}

// A label bound to a localisation key. It shows the key's text when created and on
// every completed localisation load while enabled; a key the store lacks leaves the
// label's text as it was (LoadText) or empty (ReplaceTextVariable).
class LocalizedText : public engine::Component {
public:
    std::string key;
    engine::Handle<engine::Label> textComponent;
    std::string response;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadText();
    void UpdateTextKey(const std::string& newKey);
    void ReplaceTextVariable(const std::string& x_value, const std::string& y_value, const std::string& z_value);
    // Asks the server for one missing text; no screen runs it.
    void GetMissingTranslation(const std::string& missingKey);

private:
    engine::Label* Label();
    engine::Routine GetMissingTranslationIE(std::string missingKey);

    engine::ScopedSubscriptions subscriptions_;
};
