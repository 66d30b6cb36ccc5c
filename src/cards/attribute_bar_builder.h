#pragma once

#include <string>

#include "cards/attribute_loadouts.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

// Builds an attribute bar under `parent` at `position`, wired and awake; with a toggle when
// the bar opens the attribute detail (the loadout screen's bars). The percentage and the
// in-game groups start transparent: the bar's fade loop brings them in.
class AttributeBarBuilder {
public:
    static constexpr engine::Vector2 kSize{600.0f, 80.0f};

    static AttributeLoadouts& Build(engine::GameObject* parent, const std::string& name,
                                    AttributeLoadouts::Attribute attribute, engine::Vector2 position,
                                    bool withToggle = false);
};
