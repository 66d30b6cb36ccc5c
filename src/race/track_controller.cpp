/*
 * Listens for penalties while enabled and checks that the discipline's penalty type is one it
 * knows. OnEnable subscribes and reports to the race manager if there is one.
 */
#include "race/track_controller.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"

namespace race {

void TrackController::OnEnable() {
    events_.Add(GameEvents::OnPenalty, this, [this](int missed) { OnPenalty(missed); });
    if (GameplayManager* manager = GameplayManager::instance()) manager->GetPlayerData(this);
}

// The subscribed callback captures this component, so it has to go when the component is disabled.
void TrackController::OnDisable() { events_.Clear(); }

// Applies no penalty itself; a type other than time or lap is logged.
void TrackController::OnPenalty(int /*missedShots*/) {
    GameplayManager* manager = GameplayManager::instance();
    if (!manager) return;
    const PenaltyType type = manager->disciplineData.penaltyType;
    if (type != PenaltyType::TimePenalty && type != PenaltyType::PenaltyLap)
        engine::Log::Error("Unknown penalty type " + std::to_string(static_cast<int>(type)));
}

engine::GameObject* TrackController::GetPenaltyTrack() {
    if (!penaltyController) return nullptr;
    engine::GameObject& copy = engine::GameObject::Instantiate(penaltyController);
    copy.transform().SetPosition(engine::Vector3(kPenaltyTrackX, kPenaltyTrackY, kPenaltyTrackZ));
    return &copy;
}

}  // namespace race
