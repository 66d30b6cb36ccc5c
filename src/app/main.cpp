#include "app/app.h"

#include <filesystem>
#include <system_error>

#include "engine/paths.h"
#include "server/game_server.h"
#include "server/local_server.h"

namespace {

// --local: the game server in this process, on a free loopback port, its database beside the
// client's stored settings so that the next run finds the same player.
std::shared_ptr<void> StartLocalServer(const app::Options&, std::string& baseUrl, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(engine::Paths::HomeRoot(), failed);
    if (failed) {
        error = engine::Paths::HomeRoot().string() + ": " + failed.message();
        return nullptr;
    }
    int port = 0;
    auto game = server::StartServer((engine::Paths::HomeRoot() / "local-server.db").string(),
                                    (engine::Paths::DataRoot() / "server").string(), "127.0.0.1", port, error);
    if (!game) return nullptr;
    baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    return game;
}

}  // namespace

#ifdef FIVESHOT_WINDOW_MODULE
#include <dlfcn.h>

#include "engine/render/window_module.h"

namespace {

// The window backend is loaded only here, when a window is asked for: from beside the program,
// never from a search path, so the module that runs is the one built with it.
engine::render::OpenWindowEntry LoadWindowModule(std::string& error) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        error = "cannot find the program's folder for its window backend (" + failed.message() + ")";
        return nullptr;
    }
    const std::filesystem::path module = self.parent_path() / FIVESHOT_WINDOW_MODULE;
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = "cannot load the window backend: " + std::string(why ? why : module.string());
        return nullptr;
    }
    // The module stays loaded for the rest of the process: the window's code runs until exit.
    void* entry = ::dlsym(handle, engine::render::kOpenWindowEntry);
    if (!entry) {
        error = "the window backend " + module.string() + " has no " + engine::render::kOpenWindowEntry;
        return nullptr;
    }
    return reinterpret_cast<engine::render::OpenWindowEntry>(entry);
}

std::unique_ptr<engine::Display> OpenWindow(const app::Options& options, std::string& error) {
    const engine::render::OpenWindowEntry open = LoadWindowModule(error);
    if (!open) return nullptr;
    if (!options.dataDir.empty()) engine::Paths::SetDataRoot(options.dataDir);
    engine::render::WindowOptions w;
    w.dataRoot = engine::Paths::DataRoot().string();
    w.fontDir = FIVESHOT_FONT_DIR;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    return std::unique_ptr<engine::Display>(open(w, error));
}

}  // namespace

int main(int argc, char** argv) { return app::Main(argc, argv, OpenWindow, StartLocalServer); }
#else
int main(int argc, char** argv) { return app::Main(argc, argv, nullptr, StartLocalServer); }
#endif
