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
    // Each skier is looked up once and its x read once, not twice per comparison; skiers gone
    // since the last ranking leave the list.
    keyed_.clear();
    for (const auto& h : players)
        if (Player* p = h.Get()) keyed_.push_back({p->transform().position().x, p, h});
    if (keyed_.size() != players.size()) {
        players.clear();
        for (const Keyed& k : keyed_) players.push_back(k.handle);
    }
    if (players.empty()) return;
    // The ranking moves little from one frame to the next, so an insertion sort (stable, as a
    // sort by x must be here) mostly only checks the order, and it needs no buffer.
    for (size_t i = 1; i < keyed_.size(); ++i) {
        if (!(keyed_[i].x > keyed_[i - 1].x)) continue;
        const Keyed passing = keyed_[i];
        size_t at = i;
        for (; at > 0 && passing.x > keyed_[at - 1].x; --at) keyed_[at] = keyed_[at - 1];
        keyed_[at] = passing;
    }
    for (size_t i = 0; i < keyed_.size(); ++i) {
        players[i] = keyed_[i].handle;
        keyed_[i].player->currentPosition = static_cast<int>(i) + 1;
    }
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
