#pragma once

namespace engine {
class GameObject;
}

class ConfirmationDialog;

// Builds the confirmation dialog under `parent` (the scene's pop-up object), with
// every reference of the component wired and a rectangle for every object. The
// dialog starts closed.
class ConfirmationDialogBuilder {
public:
    static ConfirmationDialog& Build(engine::GameObject* parent);
};
