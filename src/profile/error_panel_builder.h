#pragma once

namespace engine {
class GameObject;
}

// Builds a screen scene's error panel over `canvas`: the text and the Reload button,
// hidden until a request fails.
class ErrorPanelBuilder {
public:
    static engine::GameObject& Build(engine::GameObject& canvas);
};
