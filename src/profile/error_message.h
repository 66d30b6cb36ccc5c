#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// The app-wide error panel: shows a failed request's error text with the reconnect
// hint; its Reload button restarts the app through the player object. It is kept
// across scene changes (a road that stopped on it shows it until Reload, whatever
// scene a late download loads), and the Reload takes it away with the player object.
class ErrorMessage : public engine::Component {
public:
    static constexpr const char* kReconnectHint =
        "Make sure you are connected to the internet and hit the<color #5575CC> Reload button </color>";

    static inline engine::Handle<ErrorMessage> instance;

    engine::Handle<engine::Label> ErrorText;
    engine::Handle<engine::Button> ReloadButton;
    engine::Handle<engine::GameObject> GO;

    void Awake() override;
    void Start() override;

    void ShowErrorMessage(const std::string& errorText);

    // What every request routine calls: the registered panel shows the text; with no
    // panel registered the failure is logged and the caller carries on.
    static void Show(const std::string& errorText);
    // The registered panel is showing.
    static bool IsShown();
    // Destroys the registered panel's object (the Reload: the new start scene brings its own).
    static void DestroyRegistered();
};
