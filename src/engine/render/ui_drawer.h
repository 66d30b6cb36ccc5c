#pragma once

#include <array>
#include <vector>

#include <SDL.h>

#include "engine/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::render {

class DirectBlend;
class SpriteCache;
class TextCache;

// A rectangle on screen in window pixels: top-left, top-right, bottom-right,
// bottom-left (a rotated or mirrored rectangle keeps its corners' roles).
using Quad = std::array<Vector2, 4>;

// An object's rectangle in window pixels, which are the engine's screen coordinates:
// what is drawn where is what the hit test finds there.
Quad ScreenQuad(const RectTransform& rect);

// Draws the UI trees of every loaded scene, in the hit test's order (lower sorting
// orders first, later siblings over earlier ones): images with their sprite or
// colour and fill, labels with their rich text, canvas group alpha multiplied down
// the tree, and the contents of scroll lists clipped to their viewport.
class UiDrawer {
public:
    UiDrawer(SDL_Renderer* renderer, TextCache& text, SpriteCache& sprites, DirectBlend* direct = nullptr)
        : renderer_(renderer), text_(text), sprites_(sprites), direct_(direct) {}

    void DrawLoadedScenes();
    // Lays out the loaded scenes for this frame and tells whether one of their pictures covers
    // the whole window opaquely (a screen's full-window background): then nothing under the UI
    // can show, and the window leaves out its background and the world views.
    bool CoversWindow();
    // Draws a texture (or, with none, a plain colour) over a quad; `fill` keeps that
    // part of it from the left.
    void DrawQuad(SDL_Texture* texture, const Quad& quad, Color color, float fill = 1.0f);

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{0, 0, 0, 0};
    };
    void DrawObject(const GameObject& object, float alpha, Clip clip);
    bool Covers(const GameObject& object, float alpha, int depth);
    void LayOutRoots();
    void DrawLabel(const GameObject& object, const RectTransform& rect, const Quad& quad, float alpha);
    void ApplyClip(const Clip& clip);
    void DrawEdge(const Quad& quad, Color color);
    // Copies a picture without blending where that shows the same: every pixel of it opaque and
    // drawn at full alpha.
    void SetTextureBlend(SDL_Texture* texture, SDL_Color color);
    // A stretched sprite by its nine slices: corners at their size (picture pixels as
    // canvas units, times `scale` window pixels a unit), edges and middle stretched.
    void DrawSliced(SDL_Texture* texture, const Quad& quad, Color color, const std::array<int, 4>& border,
                    float scale);

    SDL_Renderer* renderer_;
    TextCache& text_;
    SpriteCache& sprites_;
    DirectBlend* direct_;
    std::vector<const GameObject*> masks_;
    bool laidOut_ = false;  // by CoversWindow, for the DrawLoadedScenes that follows it
};

}  // namespace engine::render
