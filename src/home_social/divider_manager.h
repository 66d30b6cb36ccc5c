#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class UIWindow;

// The home screen's trophy bar: the player's progress through the current stage, with
// the current and best trophies, a divider at each trophy milestone and a marker over the
// highest reached milestone whose reward waits to be collected.
class DividerManager : public engine::Component {
public:
    static DividerManager* instance() { return instance_.Get(); }

    std::vector<engine::Handle<engine::GameObject>> Dividers;
    engine::Handle<engine::Image> ProgressFill, BestFill, ArenaImage, NextArenaImage, NotificationRewardImage;
    engine::Handle<engine::Label> StageNameText;
    engine::Handle<engine::RectTransform> NotificationTransform;
    engine::Handle<UIWindow> NotificationUIW;
    int notifIndex = 0;
    float progressNow = 0.0f;
    float progressBest = 0.0f;
    int stageMax = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateProgress();

    // The share of the way from `base` to `end` that `trophies` have come; a bar whose far
    // end is its start shows full once reached and empty before.
    static float Fill(int trophies, int base, int end);

private:
    static inline engine::Handle<DividerManager> instance_;
    engine::SignalToken stagesToken_ = 0;
    engine::SignalToken profileToken_ = 0;
    bool registered_ = false;
};
