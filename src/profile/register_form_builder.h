#pragma once

namespace engine {
class GameObject;
}

class RegisterScreen;

// Builds the loading screen's register form under `screenObject`, hidden: a name field, the
// chosen avatar, a grid of avatar tiles, a warning line and the register button, all wired to
// `screen`. The start-up road does not open it.
void BuildRegisterForm(RegisterScreen& screen, engine::GameObject& screenObject);
