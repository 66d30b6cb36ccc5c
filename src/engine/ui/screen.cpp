/*
 * Converts between screen pixels and centred UI world space, and lays out the loaded canvases
 * again on a resize.
 */
#include "engine/ui/screen.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    for (GameObject* root : Canvas::LoadedRoots()) RectTransform::Layout(*root);
}

Vector2 Screen::FromWorld(Vector3 world) {
    // At 1280 x 720, world (100, 50) becomes (740, 310); z plays no part.
    return {world.x + static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f - world.y};
}

Vector2 Screen::ToWorld(Vector2 screen) {
    return {screen.x - static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f - screen.y};
}

}  // namespace engine
