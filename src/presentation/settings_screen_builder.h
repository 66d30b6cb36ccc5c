#pragma once

namespace engine {
class GameObject;
}

class SettingsScript;

// Builds the settings screen under `parent`: the four switches with their labels,
// the language buttons, the version and player id, the page buttons and the
// restart note, with every control wired to the screen's operations.
class SettingsScreenBuilder {
public:
    static SettingsScript& Build(engine::GameObject* parent);
};
