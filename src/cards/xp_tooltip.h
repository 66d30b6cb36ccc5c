#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalizedText;

// The tooltip on the level: the daily coin cap now and at the next level, and the
// coins won today against the cap.
class XPTooltip : public engine::Component {
public:
    static constexpr float kScaleSeconds = 0.4f;

    engine::Handle<engine::Image> Fill;
    engine::Handle<engine::Label> NextLevelBonusText;
    engine::Handle<LocalizedText> NextLevelBonusLocText;
    engine::Handle<engine::Label> CurrentCapText;
    engine::Handle<engine::Label> NextCapText;
    engine::Handle<engine::Label> FillText;
    engine::Handle<engine::GameObject> TooltipTransform;

    void ShowXPTooltip();
    void HideXpTooltip();
    void DisableSelf();

private:
    engine::GameObject* Panel();
};
