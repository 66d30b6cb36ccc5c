#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace engine

class UIWindow;

// The helpers every scene builder makes its UI objects with: each makes one
// object with its rectangle, at a point anchor at the parent's centre unless an
// anchor is given (0,0 the parent's bottom-left corner, 1,1 its top-right one).
class UiFactory {
public:
    static engine::GameObject& Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size);
    static engine::GameObject& Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size);
    static engine::GameObject& FullScreen(engine::GameObject* parent, const std::string& name);
    static engine::Label& Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vector2 position, engine::Vector2 size, float fontSize = 36.0f);
    static engine::Label& Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               float fontSize = 36.0f);
    static engine::Image& Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vector2 position, engine::Vector2 size);
    // An image that catches the pointer, with a button.
    static engine::Button& ButtonObject(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size);
    static engine::Toggle& Switch(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size);
    // A panel with a window (and its canvas group), starting hidden or shown.
    static UIWindow& Window(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool startShown);
};
