#include "race/finish_line.h"

#include "race/game_events.h"
#include "race/player.h"

namespace race {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    Player* skier = other.gameObject().GetComponent<Player>();
    // A finished skier gliding to its spot may touch the line again; it finishes once.
    if (!skier || skier->playerState == GameState::FINISHED) return;
    engine::GameObject* spot = nullptr;
    if (!finishPositions.empty()) {
        spot = finishPositions[static_cast<size_t>(nextPosition) % finishPositions.size()].Get();
        nextPosition = (nextPosition + 1) % static_cast<int>(finishPositions.size());
    }
    // Without a spot the skier stops where it crossed.
    skier->FinishRace(spot ? *spot : skier->gameObject());
    ++finishedCount;
    GameEvents::OnFinished.Invoke();
}

}  // namespace race
