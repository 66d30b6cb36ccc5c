#pragma once

#include "engine/component.h"
#include "engine/easing.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class CanvasGroup;
}

// The reward fly-in: a burst of coin, diamond or trophy icons pops up near its origin and the
// icons fly one after the other to the top bar's counter. Purely visual: the amount only sets how
// many icons fly (1 to 15); the balances shown come from the profile and OnResourceChange. One sits
// in each scene that grants rewards, on an object that stays active while the screens come and go.
class AddRewardsAnimation : public engine::Component {
public:
    static constexpr int kMaxIcons = 15;
    static constexpr float kSpawnPhase = 0.6f;  // the spawns of one fly-in, whatever their number
    static constexpr float kFlightTime = 0.3f;
    static constexpr float kGrowTime = 0.2f;

    engine::Handle<engine::GameObject> CoinOrigin, DiamondsOrigin, TrophiesOrigin;
    engine::Prefab coinPrefab, diamondsPrefab, trophiesPrefab;
    engine::Handle<engine::GameObject> coinDestination, diamondsDestination, trophiesDestination;
    engine::Ease easeType = engine::Ease::InOutQuad;
    // Released (no longer blocking input) when a fly-in ends; optional.
    engine::Handle<engine::CanvasGroup> BlockClicksHomescreen;

    // The scene's fly-in, when it has one (the newest registered).
    static AddRewardsAnimation* instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Each starts one fly-in of its kind and returns at once; several may run at the same time.
    void AddCoins(int amount);
    void AddDiamonds(int amount);
    void AddTrophies(int amount);

    // How many icons an amount flies: 0 or less gives 1, 15 or more give 15.
    static int IconCount(int amount);

private:
    enum class Kind { Coins, Diamonds, Trophies };
    engine::Routine FlyIn(Kind kind, int amount);

    static inline engine::Handle<AddRewardsAnimation> instance_;
};
