#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
}

class EquipmentSlot;
class EquipmentSlotSmall;
class TournamentEquipmentSlot;

// Builders of the card tiles, each under `parent` at `position` with every reference wired
// and a rectangle for every object; a tile shows nothing until it is given a card.
class EquipmentSlotBuilder {
public:
    static constexpr engine::Vector2 kCardSize{200.0f, 280.0f};
    static constexpr engine::Vector2 kSmallSize{160.0f, 120.0f};

    static EquipmentSlot& Build(engine::GameObject* parent, const std::string& name, engine::Vector2 position);
    static TournamentEquipmentSlot& BuildTournament(engine::GameObject* parent, const std::string& name,
                                                    engine::Vector2 position);
    static EquipmentSlotSmall& BuildSmall(engine::GameObject* parent, const std::string& name,
                                          engine::Vector2 position);
};
