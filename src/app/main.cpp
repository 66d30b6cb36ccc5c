#include "app/app.h"

#ifdef FIVESHOT_WINDOW
#include "engine/paths.h"
#include "engine/render/window.h"

namespace {

std::unique_ptr<engine::Display> OpenWindow(const app::Options& options, std::string& error) {
    if (!options.dataDir.empty()) engine::Paths::SetDataRoot(options.dataDir);
    engine::render::WindowOptions w;
    w.dataRoot = engine::Paths::DataRoot().string();
    w.fontDir = FIVESHOT_FONT_DIR;
    return engine::render::Window::Open(w, error);
}

}  // namespace

int main(int argc, char** argv) { return app::Main(argc, argv, OpenWindow); }
#else
int main(int argc, char** argv) { return app::Main(argc, argv); }
#endif
