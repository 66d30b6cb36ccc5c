#pragma once

namespace engine {
class GameObject;
}

// Builds a screen's not-enough object ("NotEnoughGO") over `canvas`: the prompt with its
// background, text and shop and cancel buttons, switched off until a price test fails.
class NotEnoughPromptBuilder {
public:
    static engine::GameObject& Build(engine::GameObject& canvas);
};
