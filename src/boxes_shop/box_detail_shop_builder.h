#pragma once

namespace engine {
class GameObject;
}

class BoxDetailShopScript;

// Builds the box contents panel under `parent`, hidden, with its five box panels wired.
class BoxDetailShopBuilder {
public:
    static BoxDetailShopScript& Build(engine::GameObject* parent);
};
