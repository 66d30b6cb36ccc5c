#pragma once

namespace engine {
class GameObject;
}

// Builds a scene's not-enough object "NotEnoughGO" under `canvas`, switched off, with the
// prompt and its windows and buttons wired. Callers switch it on before showing the prompt.
class NotEnoughBuilder {
public:
    static engine::GameObject& Build(engine::GameObject& canvas);
};
