/*
 * Keeps the scene's shooting ranges sorted by x and finds a lane's stand in each of them.
 * FindRanges has to fill the list before the other lookups can give a result. SetLocalStages then
 * enables the local lane's stands, and ActivateStage picks the one to shoot at. While the
 * component is enabled, each OnShoot event reaches that stand through SetNext. The range index
 * used throughout is the place in the sorted list.
 */
#include "race/stages_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"

#include <algorithm>

namespace race {

void StagesController::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) manager->GetPlayerData(this);
}

void StagesController::OnEnable() {
    events_.Add(GameEvents::OnShoot, this, [this] { SetNext(); });
}

void StagesController::OnDisable() { events_.Clear(); }

void StagesController::SortByX() {
    // Dead handles go first, because the comparison below dereferences both sides.
    std::erase_if(shootingRanges, [](const auto& h) { return !h; });
    std::stable_sort(shootingRanges.begin(), shootingRanges.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
}

void StagesController::FindRanges() {
    shootingRanges.clear();
    if (engine::Scene* scene = gameObject().scene())
        for (ShootingRange* r : scene->FindObjectsOfType<ShootingRange>(true)) shootingRanges.emplace_back(r);
    SortByX();
    for (auto& r : shootingRanges) r->SetUp();
    if (!shootingRanges.empty()) currentPlayerRange = shootingRanges.front();
}

// Enables the stand at index playerPosition in each range and disables the others; a position
// beyond a range's stands disables all of them there.
void StagesController::SetLocalStages(int playerPosition) {
    for (auto& r : shootingRanges) {
        ShootingRange* range = r.Get();
        for (size_t i = 0; i < range->shootingStages.size(); ++i)
            if (ShootingStage* stage = range->shootingStages[i].Get())
                stage->SetEnabled(static_cast<int>(i) == playerPosition);
    }
    currentPlayerRange = shootingRanges.empty() ? nullptr : shootingRanges.front();
    currentPlayerStage = GetPlayerStage(playerPosition, 0);
}

// If the range has no stand for the lane, the active stand is cleared but currentPlayerRange still
// moves on. An index outside the list leaves currentPlayerRange as it was.
void StagesController::ActivateStage(int playerPosition, int wantedRange) {
    ShootingStage* stage = GetPlayerStage(playerPosition, wantedRange);
    activePlayerStage = stage;
    if (stage) stage->SetUpNewGrid();
    if (wantedRange >= 0 && wantedRange < static_cast<int>(shootingRanges.size()))
        currentPlayerRange = shootingRanges[static_cast<size_t>(wantedRange)];
    currentPlayerStage = stage;
}

void StagesController::SetNext() {
    // Without an active stand a shot changes nothing here.
    if (ShootingStage* stage = activePlayerStage.Get()) stage->SetNextTarget();
}

ShootingRange* StagesController::GetNextRange() const {
    // Stays -1 when the current range is not in the list, which makes the first range the next
    // one.
    int index = -1;
    for (size_t i = 0; i < shootingRanges.size(); ++i)
        if (shootingRanges[i] == currentPlayerRange) index = static_cast<int>(i);
    const size_t next = static_cast<size_t>(index + 1);
    if (next >= shootingRanges.size()) {
        engine::Log::Warning("No more Shooting ranges");
        return nullptr;
    }
    return shootingRanges[next].Get();
}

// Counts from 1, so the first range gives 1; 0 means the current range is not in the list.
int StagesController::GetCurrentStageIndex() const {
    for (size_t i = 0; i < shootingRanges.size(); ++i)
        if (shootingRanges[i] == currentPlayerRange) return static_cast<int>(i) + 1;
    return 0;
}

// Checks both indexes, so callers may pass any number and get null where no stand exists.
ShootingStage* StagesController::GetPlayerStage(int playerPosition, int wantedIndex) const {
    if (wantedIndex < 0 || wantedIndex >= static_cast<int>(shootingRanges.size()) || playerPosition < 0) return nullptr;
    ShootingRange* range = shootingRanges[static_cast<size_t>(wantedIndex)].Get();
    if (!range || playerPosition >= static_cast<int>(range->shootingStages.size())) return nullptr;
    return range->shootingStages[static_cast<size_t>(playerPosition)].Get();
}

std::vector<ShootingStage*> StagesController::GetPlayerStages(int playerPosition) const {
    std::vector<ShootingStage*> out;
    for (size_t i = 0; i < shootingRanges.size(); ++i)
        if (ShootingStage* stage = GetPlayerStage(playerPosition, static_cast<int>(i))) out.push_back(stage);
    return out;
}

// Ranges after the removed one move down by one, so range indexes taken earlier no longer fit.
void StagesController::RemoveShootingStage(ShootingRange* range) {
    std::erase_if(shootingRanges, [range](const auto& h) { return h.Get() == range || !h; });
    SortByX();
}

}  // namespace race
