#include "race/positioning.h"

#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/match_info.h"

#include <algorithm>

namespace race {

void Positioning::OnEnable() {
    events_.Add(GameEvents::OnRegisterPlayer, this, [this](const std::vector<Player*>& p) { RegisterPlayers(p); });
}

void Positioning::OnDisable() { events_.Clear(); }

void Positioning::RegisterPlayers(const std::vector<Player*>& newPlayers) {
    for (Player* p : newPlayers)
        if (p) players.emplace_back(p);
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
}

int Positioning::IndividualPlace(float localResult) {
    GameplayManager* manager = GameplayManager::instance();
    if (!manager || !manager->matchInfo) return 1;
    int place = 1;
    for (const auto& entry : manager->matchInfo->Opponents)
        if (entry && !entry->isUser && entry->result > 0.0f && entry->result < localResult) ++place;
    return place;
}

void Positioning::Rank() {
    std::erase_if(players, [](const auto& h) { return !h; });
    if (players.empty()) return;
    // Each skier's x is read once, not twice per comparison; the order is the same.
    keyed_.clear();
    for (const auto& h : players) keyed_.push_back({h->transform().position().x, h});
    std::stable_sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) { return a.x > b.x; });
    for (size_t i = 0; i < players.size(); ++i) players[i] = keyed_[i].player;
    for (size_t i = 0; i < players.size(); ++i) players[i]->currentPosition = static_cast<int>(i) + 1;
    GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->disciplineData.disciplineType == DisciplineType::Individual)
        if (LocalPlayer* local = manager->localPlayer.Get()) {
            // Racing: the clock plus time penalties; finished: the recorded result.
            const bool finished = local->playerState == GameState::FINISHED && local->data && local->data->opponentInfo;
            const float result = finished ? local->data->opponentInfo->result : local->GetSplitTimeData().time;
            local->currentPosition = IndividualPlace(result);
        }
}

void Positioning::LateUpdate() { Rank(); }

}  // namespace race
