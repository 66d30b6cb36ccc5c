#include "race/finish_line.h"

#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/match_info.h"
#include "race/race_return.h"

namespace race {

void FinishLine::StartReturns(engine::GameObject& crosser) {
    GameplayManager* manager = GameplayManager::instance();
    if (!manager || manager->debugMode || returnStarted || !handsOver) return;
    const MatchInfo* match = manager->matchInfo.get();
    if (!manager->isTutorial && crosser.GetComponent<LocalPlayer>()) {
        RaceReturn::Kind kind = RaceReturn::Kind::Normal;
        if (match && match->isTournament) kind = RaceReturn::Kind::Tournament;
        else if (match && match->isChampionship) kind = RaceReturn::Kind::Championship;
        returnStarted = true;
        menuReturn = RaceReturn::Start(*this, kind);
    }
    // The second tutorial race goes back to the tutorial with whoever crosses first; its first
    // race is ended by the tutorial track itself. One return per race loads the tutorial once.
    if (manager->isTutorial && manager->venueId != 0 && !returnStarted) {
        returnStarted = true;
        menuReturn = RaceReturn::Start(*this, RaceReturn::Kind::Tutorial);
    }
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    Player* skier = other.gameObject().GetComponent<Player>();
    // A finished skier gliding to its spot may touch the line again; it finishes once.
    if (!skier || skier->playerState == GameState::FINISHED) return;
    StartReturns(other.gameObject());
    GameEvents::OnFinished.Invoke();
    engine::GameObject* spot = nullptr;
    if (!finishPositions.empty()) {
        if (nextPosition >= static_cast<int>(finishPositions.size()) || nextPosition < 0) nextPosition = 0;
        spot = finishPositions[static_cast<size_t>(nextPosition)].Get();
        ++nextPosition;
    }
    // Without a spot the skier stops where it crossed.
    skier->FinishRace(spot ? *spot : skier->gameObject());
    ++finishedCount;
}

}  // namespace race
