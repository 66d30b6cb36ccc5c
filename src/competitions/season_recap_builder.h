#pragma once

namespace engine {
class GameObject;
}

class SeasonRecapScript;

// The recap template: one copy under `canvas`, active, with every reference wired.
class SeasonRecapBuilder {
public:
    static SeasonRecapScript& Build(engine::GameObject& canvas);
};
