#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/math.h"
#include "engine/render/window.h"

namespace engine {
class GameObject;
}

namespace render_test {

// A rectangle of whole window pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

// Where an object's rectangle stands in the window, as the engine lays it out.
PixelRect RectOf(const engine::GameObject& object);

float Distance(engine::Color a, engine::Color b);
// The colour that covers most of the rectangle.
engine::Color DominantColor(const engine::render::Picture& picture, PixelRect rect);

// The text, as the window's font draws it, is what stands in the rectangle: the
// pixels of the label's colour there have the shape of the text's glyphs (at the
// size that fits them best, so a label shrunk to fit still passes, a wrong or
// missing text does not).
::testing::AssertionResult TextShown(engine::render::Window& window, const engine::render::Picture& picture,
                                     PixelRect rect, const std::string& text, engine::Color color);

// Every active, visible label and image of the loaded scenes lies inside the window.
::testing::AssertionResult NothingOutside(int width, int height);

}  // namespace render_test
