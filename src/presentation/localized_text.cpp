/*
 * Shows the stored translation of a key on the label of the same object. Waking, a finished
 * localization load while enabled, and a new key all lead to LoadText, which writes the text as
 * stored. ReplaceTextVariable writes a version with the markers filled in, and a later LoadText
 * replaces that with the stored text, so the values must then be given again. A translation the
 * store lacks can be requested from the server and is added to the store.
 */
#include "presentation/localized_text.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "presentation/localization_manager.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

namespace {

// There is no guard against an empty marker, which would loop for ever; the callers here pass
// fixed, non-empty ones.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

engine::Label* LocalizedText::Label() {
    // Looked up on first use, so a key can be set before Awake has run.
    if (!textComponent) {
        textComponent = GetComponent<engine::Label>();
    }
    return textComponent.Get();
}

void LocalizedText::Awake() { LoadText(); }

void LocalizedText::OnEnable() {
    subscriptions_.Add(MyUIEvents::OnLocalizationLoad, this, [this] { LoadText(); });
}

void LocalizedText::OnDisable() { subscriptions_.Clear(); }

void LocalizedText::LoadText() {
    // Cleared first, so response stays empty when nothing was found; the label then keeps its
    // present text.
    response.clear();
    engine::Label* label = Label();
    LocalizationManager* store = LocalizationManager::instance.Get();
    if (store == nullptr || key.empty() || label == nullptr) {
        return;
    }
    response = store->GetLocalizedValue(key);
    if (!response.empty()) {
        label->SetText(response);
    }
}

void LocalizedText::UpdateTextKey(const std::string& newKey) {
    Label();
    key = newKey;
    // An empty key detaches the label from the store: later loads return early and leave a text
    // set by hand in place.
    if (!newKey.empty()) {
        LoadText();
    }
}

// Unlike LoadText, this waits for isReady. Both letter cases of a marker count, and an empty value
// removes its marker: "<x> of <Y>" with "3" and "5" gives "3 of 5".
void LocalizedText::ReplaceTextVariable(const std::string& x_value, const std::string& y_value,
                                        const std::string& z_value) {
    response.clear();
    engine::Label* label = Label();
    LocalizationManager* store = LocalizationManager::instance.Get();
    if (store == nullptr || !store->isReady || key.empty() || label == nullptr) {
        return;
    }
    response = store->GetLocalizedValue(key);
    std::string text = response;
    ReplaceAll(text, "<x>", x_value);
    ReplaceAll(text, "<y>", y_value);
    ReplaceAll(text, "<z>", z_value);
    ReplaceAll(text, "<X>", x_value);
    ReplaceAll(text, "<Y>", y_value);
    ReplaceAll(text, "<Z>", z_value);
    label->SetText(text);
}

void LocalizedText::GetMissingTranslation(const std::string& missingKey) {
    engine::StartCoroutine(*this, GetMissingTranslationIE(missingKey));
}

// The key is held by value because the routine is suspended while the request runs.
engine::Routine LocalizedText::GetMissingTranslationIE(std::string missingKey) {
    engine::Log::Info("going to download missing translation: " + missingKey);
    PlayerManager* player = PlayerManager::Instance();
    // Before a player exists, the address comes from the settings and the language is "en".
    const std::string base = player != nullptr ? player->RequestAddress : ServerSettings::Current().RequestAddress;
    engine::WebForm form;
    form.AddField("key", missingKey);
    form.AddField("language", player != nullptr ? player->language : std::string("en"));
    auto request = engine::WebRequest::Post(base + "getMissingTranslation.php", form);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        // The body of an error status is the server's error page, not a translation.
        ErrorMessage::Show(request->error);
        co_return;
    }
    // An empty answer changes neither label nor store. Both are looked up only now, since either
    // may have gone during the wait.
    if (!request->text.empty()) {
        if (engine::Label* label = Label()) {
            label->SetText(request->text);
        }
        if (LocalizationManager* store = LocalizationManager::instance.Get()) {
            store->AddNewTranslation(missingKey, request->text);
        }
    }
}
