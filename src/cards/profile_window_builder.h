#pragma once

namespace engine {
class GameObject;
}

class ProfileScript;

// Builds the profile window and its controller into `profileGO`, the scene's holder of the
// window. The controller wakes (and becomes the one profile window) when a screen first
// switches the holder on to ask for a profile, so a scene loaded over another one, whose
// window is then still the instance, takes over only once that scene is gone.
class ProfileWindowBuilder {
public:
    static ProfileScript& Build(engine::GameObject& profileGO);
};
