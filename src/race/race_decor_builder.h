#pragma once

namespace engine {
class GameObject;
}

namespace race {

// Builds the race scene's decoration: the weather controller with its effects ("Sunny",
// "Snow", "Blizzard") and the billboards along the start straight, which share one material.
class RaceDecorBuilder {
public:
    static constexpr int kBillboards = 3;

    RaceDecorBuilder() = delete;
    static engine::GameObject& Build(engine::GameObject* parent = nullptr);
};

}  // namespace race
