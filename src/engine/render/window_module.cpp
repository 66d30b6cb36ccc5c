#include "engine/render/window_module.h"

extern "C" __attribute__((visibility("default"))) engine::Display* fiveshot_open_window(
    const engine::render::WindowOptions& options, std::string& error) {
    return engine::render::Window::Open(options, error).release();
}

// The entry's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&fiveshot_open_window), engine::render::OpenWindowEntry>);
