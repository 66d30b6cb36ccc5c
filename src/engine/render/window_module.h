#pragma once

#include <string>

#include "engine/display.h"
#include "engine/render/window.h"

namespace engine::render {

// The program opens its window through the module fiveshot_window.so that sits beside it, so that
// a headless run never loads SDL and its libraries. The module takes the engine from the program
// that loads it (the program exports its symbols) and names one entry, looked up by this name.
inline constexpr const char* kOpenWindowEntry = "fiveshot_open_window";

// Window::Open: a new window the caller owns, or null with the reason in `error`.
using OpenWindowEntry = Display* (*)(const WindowOptions& options, std::string& error);

}  // namespace engine::render
