#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/math.h"

namespace engine::render {

// An RGBA picture, rows top to bottom (a screenshot, or a PNG read back).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Reads a PNG file; an empty picture, with the reason, when it cannot.
Picture LoadPng(const std::string& path, std::string& error);

struct WindowOptions {
    std::string title = "fiveshot";
    // A phone on its side, 16:9; the window can be resized.
    int width = 1280;
    int height = 720;
    // Draw with the software renderer (the offscreen driver always does).
    bool software = false;
    bool vsync = true;
    bool audio = true;
    // Where sprite images and sound clips are looked up.
    std::string dataRoot;
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are.
    std::string fontDir;
};

// The desktop window: draws every loaded scene's UI tree (and the world views
// under it) each Present, and turns the mouse into touches on the hit test, the
// keyboard into the engine's key state and typed text into the focused input field.
//
// Screen coordinates are window pixels, top-left origin, y down; the engine's
// screen size follows the window's drawable size.
class Window : public Display {
public:
    // Opens a window; null, with the reason, when no display can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;

    bool PollEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    bool vsync() const override;

    // Draws the loaded scenes without showing them (benchmarks, tests).
    void Draw();
    // The picture last drawn.
    Picture ReadPixels();
    // Queues a mouse event at a window pixel, as the person's mouse would make it;
    // it is handled by the next PollEvents.
    enum class Mouse { Press, Move, Release };
    void QueueMouse(Mouse kind, int x, int y);
    // Queues typed text (as the text-input events of a keyboard) and key presses.
    void QueueText(const std::string& text);
    void QueueKey(Key key, bool down);
    int width() const;
    int height() const;
    // Sounds playing now (0 when the run has no audio device).
    int soundsPlaying() const;
    // The name of SDL's video driver ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    // Ink of one line of text as the window draws it: 1 where the glyphs cover a
    // pixel by half or more (tests compare what a label should show with what is drawn).
    Picture TextInk(const std::string& text, int pixelSize, bool bold);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
