#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class LocalizedText;

// An overlay that covers a piece of a screen until the player has reached a stage.
class LockScript : public engine::Component {
public:
    int UnlockStage = 2;
    engine::Handle<engine::GameObject> Window;
    engine::Handle<engine::Label> UnlockStageText;
    engine::Handle<LocalizedText> UnlockLocText;

    void Start() override;

    void UpdateLock();
    void ShowLock(int stage);
    void HideLock();
};
