/*
 * Collects the root objects of the loaded scenes and the kept scene, sorts them for drawing and
 * lays out their trees on request.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

int SortingOrder(const GameObject& root) {
    const Canvas* c = root.GetComponent<Canvas>();
    // A root without a canvas sorts as order 0.
    return c ? c->sortingOrder : 0;
}

}  // namespace

void Canvas::ForceUpdateCanvases() {
    ++refreshCount_;
    for (GameObject* root : LoadedRoots()) RectTransform::Layout(*root);
}

std::vector<GameObject*> Canvas::LoadedRoots() {
    std::vector<GameObject*> roots;
    Runtime* rt = Runtime::Current();
    // With no current runtime there are no roots, and a forced update only raises the count.
    if (!rt) return roots;
    SceneManager& sm = rt->scenes();
    for (Scene* s : sm.LoadedScenes())
        for (GameObject* g : s->GetRootGameObjects()) roots.push_back(g);
    for (GameObject* g : sm.KeptScene().GetRootGameObjects()) roots.push_back(g);
    // Stability matters: roots of equal order keep scene order, with kept objects after them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const GameObject* a, const GameObject* b) { return SortingOrder(*a) < SortingOrder(*b); });
    return roots;
}

}  // namespace engine
