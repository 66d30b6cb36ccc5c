#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

#include <vector>

namespace race {

class Player;

// Ranks every skier by how far along the track it is, after all updates of every frame: the
// live position, 1 for the leader. Equal x keep the order of the previous ranking. In
// Individual races, where the computer skiers do not ski, the local skier's place is judged on
// the server's results: 1 + the computer entries that finished (result above 0) faster than
// the local clock plus time penalties.
class Positioning : public engine::Component {
public:
    std::vector<engine::Handle<Player>> players;

    void RegisterPlayers(const std::vector<Player*>& newPlayers);
    void Rank();
    // The local skier's Individual place for a local result `localResult`.
    static int IndividualPlace(float localResult);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Keyed {
        float x;
        Player* player;
        engine::Handle<Player> handle;
    };
    std::vector<Keyed> keyed_;  // kept between frames: no allocation per ranking
    engine::ScopedSubscriptions events_;
};

}  // namespace race
