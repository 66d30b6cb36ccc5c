#pragma once

#include "engine/math.h"

namespace engine {

// The size of the screen in pixels. Headless runs use the desktop window's default
// size (16:9, landscape) unless the command line, a test or the window backend sets
// another, so that a headless dump and a window's picture of a run agree.
//
// Screen coordinates are pixels with the origin at the top-left corner and y
// down, as a window's pointer reports them; the hit test takes them and the
// screen dump writes them. The UI's world space is the same pixels seen from the
// centre of the screen with y up (where a root rectangle is centred).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Also lays out every loaded UI tree against the new size.
    static void SetSize(int width, int height);

    static Vector2 FromWorld(Vector3 world);
    static Vector2 ToWorld(Vector2 screen);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
