#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

#include <functional>

namespace engine {
class CanvasGroup;
}

namespace race {

class NpcPenalty;
class PlayerPenalty;

// The race scene's penalty controller: the local skier's penalty panel and the computer
// skiers' countdowns. In Individual races misses cost time instead, and it switches itself off.
class PenaltyController : public engine::Component {
public:
    engine::Handle<PlayerPenalty> playerPenalty;
    engine::Handle<NpcPenalty> npcPenalty;
    engine::Handle<engine::CanvasGroup> playerCanvasGroup;
    engine::Handle<engine::CanvasGroup> npcCanvasGroup;

    void PlayPlayerPenalty(int missedTargets, std::function<void()> onFinished);
    void PlayNpcPenalty(int missedTargets, std::function<void()> onFinished);
    void ShowPlayerPenaltyUi();
    void ShowNpcPenaltyUi();
    void HidePenaltyUi();
    // Developer aids: a local or computer penalty of 1 to 4 loops, drawn at random.
    void TestPlayer();
    void NpcNext();
    // Length of one loop for the local skier and for a computer skier.
    float PlayerSegmentDuration() const;
    float NpcSegmentDuration() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsIndividual() const;
    engine::ScopedSubscriptions events_;
};

}  // namespace race
