/*
 * Sets the flag before looking up the runtime, so a quit requested with no runtime still shows in
 * QuitRequested().
 */
#include "engine/platform/app_lifetime.h"

#include "engine/runtime.h"

namespace engine {

void AppLifetime::Quit() {
    quitRequested_ = true;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->RequestQuit();
    }
}

}  // namespace engine
