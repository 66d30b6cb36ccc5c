#pragma once

#include <atomic>

namespace engine {

// The app's own end. A quit request is recorded here and passed to the frame loop
// (when one runs), which stops after the current frame.
class AppLifetime {
public:
    void Quit();
    bool QuitRequested() const { return quitRequested_.load(); }

private:
    std::atomic<bool> quitRequested_{false};
};

}  // namespace engine
