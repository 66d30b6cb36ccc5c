#pragma once

#include <string>

namespace engine {

// A window that shows the loaded scenes, as the frame loop sees it. The engine
// core knows only this face; the window backend (src/engine/render) fills it in.
class Display {
public:
    virtual ~Display() = default;

    // Reads the window's events into the input state; called before each frame.
    // False once the person closed the window.
    virtual bool PollEvents() = 0;
    // Draws every loaded scene and shows the picture; with vsync this waits for
    // the display's refresh.
    virtual void Present() = 0;
    // Writes the last drawn picture as PNG. False, with the reason, on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // True when Present already paces the loop at the display's rate.
    virtual bool vsync() const = 0;
};

}  // namespace engine
