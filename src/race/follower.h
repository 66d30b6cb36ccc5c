#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace race {

// Copies a target's position after every frame, without being its child.
class Follower : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;

    void Init(engine::GameObject* tar) { target = tar; }
    void LateUpdate() override {
        if (engine::GameObject* t = target.Get()) transform().SetPosition(t->transform().position());
    }
};

}  // namespace race
