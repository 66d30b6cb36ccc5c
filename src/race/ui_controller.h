#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "race/player_stats.h"

#include <memory>

namespace race {

class HudPanel;
class Player;
struct PlayerData;

// The race screen's hook-up: it knows the local skier and, after every frame of the race,
// hands the skier's live values to the HUD panel. Before the start and after the finish the
// HUD keeps what it showed last; at the finish it shows the banner with the place and time.
class UiController : public engine::Component {
public:
    engine::Handle<HudPanel> hudPanel;
    engine::Handle<engine::Component> effects;
    std::shared_ptr<PlayerData> playerData;
    engine::Handle<Player> player;
    PlayerStats currentStats;

    void Init(std::shared_ptr<PlayerData> data, Player* playerObject);
    HudPanel* GetUiElements() const { return hudPanel.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::ScopedSubscriptions events_;
    bool finishShown_ = false;
};

}  // namespace race
