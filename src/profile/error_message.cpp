#include "profile/error_message.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/player_manager.h"

void ErrorMessage::Awake() {
    if (instance && instance.Get() != this) {
        // A live panel keeps the messages; this one stays in its scene unregistered.
        engine::Log::Warning("More than one instance of ErrorMessage found");
        return;
    }
    instance = this;
}

void ErrorMessage::Start() {
    // Kept across scene changes, once its scene has finished waking.
    if (instance.Get() == this && gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
    engine::Button* button = ReloadButton.Get();
    PlayerManager* player = PlayerManager::Instance();
    if (button == nullptr || player == nullptr) {
        return;
    }
    // Bound to the player object of this moment: a Reload brings a new panel with it.
    engine::Handle<PlayerManager> bound(player);
    // Owned by the panel: the listener goes with it.
    button->onClick.AddListener(this, [bound] {
        if (PlayerManager* target = bound.Get()) {
            target->RestartApp();
        }
    });
}

void ErrorMessage::ShowErrorMessage(const std::string& errorText) {
    if (engine::GameObject* root = GO.Get()) {
        root->SetActive(true);
    }
    if (engine::Label* label = ErrorText.Get()) {
        label->SetText(errorText + "\n" + kReconnectHint);
    }
}

void ErrorMessage::Show(const std::string& errorText) {
    if (!instance) {
        // The registered panel went with its scene (the loading scene after start-up); a
        // panel of a scene still loaded, which stayed unregistered beside it, takes over.
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            for (engine::Scene* scene : runtime->scenes().LoadedScenes()) {
                if (ErrorMessage* panel = scene->FindObjectOfType<ErrorMessage>(true)) {
                    instance = panel;
                    break;
                }
            }
        }
    }
    if (ErrorMessage* panel = instance.Get()) {
        panel->ShowErrorMessage(errorText);
        return;
    }
    engine::Log::Error("Request failed and no error panel is registered: " + errorText);
}

bool ErrorMessage::IsShown() {
    const ErrorMessage* panel = instance.Get();
    const engine::GameObject* root = panel != nullptr ? panel->GO.Get() : nullptr;
    return root != nullptr && root->activeInHierarchy();
}

void ErrorMessage::DestroyRegistered() {
    if (ErrorMessage* panel = instance.Get()) {
        instance.Reset();
        engine::GameObject::Destroy(&panel->gameObject());
    }
}
