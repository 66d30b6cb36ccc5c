/*
 * Declares the painter that carries out the engine's drawing interface on an SDL renderer, with
 * text and sprites supplied by caches handed to it.
 */
#pragma once

#include <SDL.h>

#include "engine/painter.h"

namespace engine::render {

// Names are enough here, since the class holds just pointers and a reference to these types.
class DirectBlend;
class SpriteCache;
class TextCache;

// The world views' drawing calls on the window's renderer.
class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* renderer, TextCache& text, SpriteCache* sprites = nullptr, DirectBlend* direct = nullptr)
        : renderer_(renderer), text_(text), sprites_(sprites), direct_(direct) {}

    Vector2 size() const override;
    void FillRect(Vector2 min, Vector2 max, Color color) override;
    void FillTriangles(const std::vector<Vector2>& vertices, Color color) override;
    void Line(Vector2 from, Vector2 to, float width, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void Text(const std::string& text, Vector2 at, float height, Color color) override;
    float TextWidth(const std::string& text, float height) override;
    bool Sprite(const std::string& name, Vector2 min, Vector2 max, Color tint, bool mirrored) override;
    bool HasSprite(const std::string& name) const override;

private:
    // The painter frees none of the objects it is given, so they must outlive it.
    SDL_Renderer* renderer_;
    TextCache& text_;
    // May be null: HasSprite and Sprite then return false.
    SpriteCache* sprites_;
    DirectBlend* direct_;
    // Refilled by each call that uses them; kept as members so their memory is reused.
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Rect> rows_;
};

}  // namespace engine::render
