/*
 * Finds the object under a screen point and passes clicks and presses to the control that holds
 * it. Raycast converts the point to world space, lays out each active root and walks its tree,
 * keeping the last match. ClickAt and PointerDownAt climb from that match to a control, while
 * Click and PointerDown first work out an object's centre and then take the same route, so
 * whatever covers the object gets in the way.
 */
#include "engine/ui/hit_test.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_hold.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

bool CatchesPointer(const GameObject& o, Vector2 point) {
    bool graphic = false;
    // One enabled graphic that is a raycast target is enough, however many others are not.
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) graphic = true;
    if (!graphic) return false;
    const RectTransform* r = o.GetComponent<RectTransform>();
    if (!r || !r->ContainsWorldPoint(point)) return false;
    return CanvasGroup::BlocksRaycasts(o);
}

// Depth first in drawing order; the last match is the topmost.
void Walk(GameObject& o, Vector2 point, GameObject*& hit) {
    if (!o.IsAlive() || !o.activeSelf()) return;
    // Set before the children are visited, so a matching child replaces its parent.
    if (CatchesPointer(o, point)) hit = &o;
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
        const RectTransform* r = o.GetComponent<RectTransform>();
        if (r && !r->ContainsWorldPoint(point)) return;  // what lies under it is cut away here
    }
    for (const auto& child : o.children()) Walk(*child, point, hit);
}

// The first enabled control from the object upwards; an inert one still takes the pointer.
Selectable* ControlAbove(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

bool CentreOf(GameObject& object, Vector2& point) {
    const RectTransform* r = object.GetComponent<RectTransform>();
    if (!r || !object.activeInHierarchy()) return false;
    // The rectangles above must be current before the centre is read, or the point could come from
    // an old layout.
    RectTransform::LayoutAbove(object);
    point = Screen::FromWorld(r->WorldCenter());
    return true;
}

}  // namespace

GameObject* HitTest::Raycast(Vector2 point) { return Raycast(Canvas::LoadedRoots(), point); }

GameObject* HitTest::Raycast(const std::vector<GameObject*>& roots, Vector2 point) {
    const Vector2 world = Screen::ToWorld(point);
    GameObject* hit = nullptr;
    for (GameObject* root : roots) {
        if (!root || !root->activeInHierarchy()) continue;
        // Layout must come before the walk, which compares the point with the laid-out rectangles.
        RectTransform::Layout(*root);
        // hit carries over from root to root, so a match in a later one wins; callers must pass
        // the roots in drawing order.
        Walk(*root, world, hit);
    }
    return hit;
}

Selectable* HitTest::ClickAt(Vector2 point) {
    Selectable* s = ControlAbove(Raycast(point));
    // An inert control ends the click here; it does not fall through to a control further up or
    // behind.
    if (!s || !s->IsInteractable()) return nullptr;
    s->Press();
    return s;
}

Selectable* HitTest::Click(GameObject& object) {
    Vector2 point;
    return CentreOf(object, point) ? ClickAt(point) : nullptr;
}

PointerHold* HitTest::PointerDownAt(Vector2 point) {
    Selectable* s = ControlAbove(Raycast(point));
    // The hold must sit on the same object as the control found; one on a parent is not looked
    // for.
    PointerHold* hold = s ? s->gameObject().GetComponent<PointerHold>() : nullptr;
    return hold && hold->Down() ? hold : nullptr;
}

PointerHold* HitTest::PointerDown(GameObject& object) {
    Vector2 point;
    return CentreOf(object, point) ? PointerDownAt(point) : nullptr;
}

}  // namespace engine
