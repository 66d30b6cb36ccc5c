#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "home_social/home_screen_links.h"

namespace engine {
class GameObject;
}

class StageProgresssScreenScript;
class StageUpWindow;

// The home screen's way to the trophy road and the stage-up window; it sits on an object
// of the home scene that stays active, since both screens start switched off.
class StageScreensService : public engine::Component, public StageScreensHooks {
public:
    engine::Handle<StageProgresssScreenScript> Road;
    engine::Handle<StageUpWindow> StageUp;

    void Awake() override;
    void OnDestroy() override;
    void ShowStageUp() override;
    void LoadProgressScreen() override;
    void ResetProgressContent(float seconds) override;
};

// Builds the trophy road into its holder and the stage-up window into its own, with every
// reference wired, and the service that the home screen reaches them through.
class StageScreensBuilder {
public:
    static constexpr int kRoadCards = 15;

    static StageProgresssScreenScript& BuildProgress(engine::GameObject& holder);
    static StageUpWindow& BuildStageUp(engine::GameObject& holder);
    static StageScreensService& BuildService(engine::GameObject& host, engine::GameObject& progressHolder,
                                             engine::GameObject& stageUpHolder);
};
