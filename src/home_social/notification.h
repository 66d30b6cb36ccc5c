#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class UIWindow;

// One badge of the home screen (1 shop, 2 cards, 3 upgrades): shown with a text and shaking
// every few seconds. The shop and cards badges follow profile flags that are cleared on
// the server once the player has seen them.
class Notification : public engine::Component {
public:
    int NotificationID = 1;
    engine::Handle<engine::GameObject> NotificationTransform;
    float ShakeX = 0.0f, ShakeY = 0.0f, ShakeZ = 30.0f;
    float ShakeDuration = 1.5f;
    float ShakeInterval = 5.0f;
    engine::Handle<engine::Label> notificationText;
    bool shake = false;
    engine::Handle<UIWindow> NotificationUIWindow;

    void Awake() override;

    void ShowNotification(const std::string& text);
    void UpdateNotificationText(const std::string& newText);
    void HideNotification();
    bool IsShown() const { return shake; }
    void ShakeNotification();
    engine::Routine ClearNotificationIE();

private:
    engine::Routine ShakeLoop();
    engine::RoutineHandle shaking_;
};
