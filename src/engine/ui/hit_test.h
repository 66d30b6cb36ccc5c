#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;
class PointerHold;
class Selectable;

// Pointer input for the UI, headless or not. Points are screen coordinates:
// pixels from the top-left corner, y down, as a window's pointer reports them
// (see Screen). Every loaded UI tree is laid out before it is searched.
//
// The object under a point is the topmost one whose Graphic catches the pointer:
// active, a raycast target, its rectangle (scale included) containing the point,
// and no canvas group above it letting the pointer through. Later siblings and
// children lie over earlier ones; canvases with a higher sorting order lie over
// the rest. A click goes to the first control found from that object upwards and
// acts only when the control responds (its own flag and every canvas group above).
class HitTest {
public:
    // Searches every loaded scene (and the objects kept across scenes).
    static GameObject* Raycast(Vector2 point);
    static GameObject* Raycast(const std::vector<GameObject*>& roots, Vector2 point);

    // A click at the point; the control that acted, or null when none did.
    static Selectable* ClickAt(Vector2 point);
    // A click at the centre of the object's rectangle, as a finger would make it:
    // nothing acts when another object lies on top, when the object's panel lets
    // the pointer through, or when its control does not respond.
    static Selectable* Click(GameObject& object);

    // A finger put down at the point: the first control found from the topmost object
    // there upwards takes the press when it responds and holds (has a PointerHold). The
    // hold that took it, or null; the caller lets go with its Up.
    static PointerHold* PointerDownAt(Vector2 point);
    // The same at the centre of the object's rectangle, as Click finds it.
    static PointerHold* PointerDown(GameObject& object);
};

}  // namespace engine
