#pragma once

#include <SDL.h>

namespace engine::render {

// Blending straight into the window's pixels, where the software renderer draws into them:
// SDL's own blending loops go a pixel at a time through every channel, these go a row at a
// time in a form the compiler turns into vector instructions, with the same arithmetic. Used
// for large translucent areas (a darkened screen, a vignette); anything else, and any other
// renderer, goes through SDL as before.
class DirectBlend {
public:
    DirectBlend(SDL_Renderer* renderer, SDL_Window* window) : renderer_(renderer), window_(window) {}

    // Blends a colour over `rect` (window pixels) as SDL_RenderFillRect does with blending on.
    bool FillRect(const SDL_Rect& rect, SDL_Color color);
    // Blends the `src` part of an ARGB8888 picture at its own size, tinted by `color` (its
    // colours and alpha multiplied by it), its top-left corner at `at`, as SDL_RenderCopy does
    // with blending on.
    bool Copy(SDL_Surface* picture, const SDL_Rect& src, SDL_Point at, SDL_Color color);
    // Below this many pixels SDL's own loops are as fast.
    static constexpr int kMinArea = 32 * 32;

private:
    // The window's pixels after everything queued so far has been drawn, and the part of them
    // drawing may change now (the renderer's clip); null where drawing does not go there.
    SDL_Surface* Target(SDL_Rect& clip);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
};

}  // namespace engine::render
