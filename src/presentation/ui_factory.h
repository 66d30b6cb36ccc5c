#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Button;
class Canvas;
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
    // The screen the game's screens are laid out for, a phone on its side.
    static constexpr engine::Vector2 kReferenceResolution{1920.0f, 1080.0f};

    // Makes a root object a canvas whose layout scales from the reference resolution
    // to fit the screen: scale = min(width / 1920, height / 1080), so the whole
    // reference rectangle is always inside the window and never cut. On a wider or
    // taller screen the canvas is larger than the reference on that side: what is
    // anchored to an edge or corner follows the window's edge, what is anchored at the
    // centre stays in the reference rectangle, and full-screen backgrounds fill the band.
    // The canvas stretches over the whole window.
    static engine::Canvas& RootCanvas(engine::GameObject& object);

    static engine::GameObject& Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size);
    static engine::GameObject& Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size);
    static engine::GameObject& FullScreen(engine::GameObject* parent, const std::string& name);
    // A screen's background picture stretched over its parent: on a window wider or taller than
    // the reference it fills the spare band too. It lets the pointer through.
    static engine::Image& Background(engine::GameObject* parent, const std::string& name, const std::string& sprite);

    // Edge anchors. An object laid out at the parent's centre (as every helper above places it) is
    // moved onto an anchor of its parent, keeping where it stands in the reference layout: in a
    // parent of the reference size nothing moves, in a wider or taller one it keeps its distance to
    // that edge or corner. `anchor` is (0,0) for bottom-left ... (1,1) for top-right, 0.5 for a middle.
    static engine::GameObject& Pin(engine::GameObject& object, engine::Vector2 anchor);
    // A bar along the top (`top`) or the bottom edge of its parent: it keeps its distance to that
    // edge and stretches with the parent's width, as wide as the parent less what the reference
    // layout left free at its two ends.
    static engine::GameObject& EdgeBar(engine::GameObject& object, bool top);
    // Stretches the object with its parent's width as EdgeBar does, keeping its height and its
    // place up and down (a strip that scrolls across the whole window).
    static engine::GameObject& Span(engine::GameObject& object);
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
    // A switch that carries its own caption (a tab, a round, a discipline): on, it lights up
    // under its caption rather than ticking over it.
    static engine::Toggle& Tab(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size);
    // The layer a modal screen or window lays first, under everything else it shows: a plain
    // colour stretched over its parent (a holder that covers the whole canvas), which hides or
    // dims the screen below and catches every tap that misses the modal's own controls. A
    // window over a screen (a dialog, a prompt) dims it, dark, and shows its texts on a panel
    // of its own; a screen of its own (settings, pre-match, a card window) hides it under the
    // window's light background, on which the screens' dark texts read.
    static constexpr const char* kModalBackdrop = "ModalBackdrop";
    enum class Backdrop { Dim, Hide };
    static constexpr Backdrop kDimmed = Backdrop::Dim;
    static constexpr Backdrop kHidden = Backdrop::Hide;
    static engine::Image& ModalBackdrop(engine::GameObject& parent, Backdrop style = kDimmed);
    // A modal screen's own background picture over its backdrop: the picture (its art, when
    // there is some) stretched over the screen, which the backdrop beneath hides the screen
    // below from either way.
    static engine::Image& ModalScreenBackground(engine::GameObject& screen, const std::string& sprite);

    // A panel with a window (and its canvas group), starting hidden or shown.
    static UIWindow& Window(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool startShown);
    // Gives the label the text of `key` in the player's language, kept up when the language changes.
    static engine::Label& Localized(engine::Label& label, const std::string& key);
    // A button with a caption over its whole rectangle.
    static engine::Button& Captioned(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                     engine::Vector2 position, engine::Vector2 size, float fontSize);

    // The window every menu scene hands to the player record for its inactivity and lost-focus
    // notices: a dimmed full screen with a text and a reload button, built hidden.
    struct ReloadWindow {
        engine::GameObject* window = nullptr;
        engine::Label* text = nullptr;
        engine::Button* reload = nullptr;
    };
    static ReloadWindow InactivityWindow(engine::GameObject& parent);
};
