#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// Drawing in window pixels (origin top-left, y down) for views of the game world
// that are no UI tree, such as the race seen from the side. A window backend
// implements it; headless runs have none, so world views cost nothing there.
class Painter {
public:
    virtual ~Painter() = default;

    // The picture's size in pixels.
    virtual Vector2 size() const = 0;
    virtual void FillRect(Vector2 min, Vector2 max, Color color) = 0;
    // Triangles as vertex triples.
    virtual void FillTriangles(const std::vector<Vector2>& vertices, Color color) = 0;
    virtual void Line(Vector2 from, Vector2 to, float width, Color color) = 0;
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    // One line of plain text whose top-left corner stands at `at`; `height` in pixels.
    virtual void Text(const std::string& text, Vector2 at, float height, Color color) = 0;
    // The width in pixels that Text would give the text at that height.
    virtual float TextWidth(const std::string& text, float height) {
        return static_cast<float>(text.size()) * height * 0.55f;
    }
    // Draws the art of the sprite `name` (an image file under the data folder) over the
    // rectangle, its colours multiplied by `tint`, mirrored left to right with `mirrored`.
    // False when the sprite has no art: the caller then draws plain shapes in its place.
    virtual bool Sprite(const std::string& /*name*/, Vector2 /*min*/, Vector2 /*max*/, Color /*tint*/ = Color{1.0f},
                        bool /*mirrored*/ = false) {
        return false;
    }
    // Whether Sprite would draw art for that name.
    virtual bool HasSprite(const std::string& /*name*/) const { return false; }
};

// The views drawn under the UI each frame, in the order added. A view draws only
// what its scene holds now, so a view whose scene is gone draws nothing.
class WorldViews {
public:
    using View = std::function<void(Painter&)>;

    static int Add(View view);
    static void Remove(int token);
    static void DrawAll(Painter& painter);
    static void Clear();

private:
    struct Entry {
        int token;
        View view;
    };
    static std::vector<Entry>& entries();
    static inline int next_ = 0;
};

}  // namespace engine
