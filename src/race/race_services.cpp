#include "race/race_services.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"

namespace race {

namespace {
RaceServices* installed = nullptr;
}

void RaceServices::LogEngineError(const std::string& text) { engine::Log::Error(text); }

void RaceServices::ShowScene(const std::string& name) {
    // With no current runtime the request is dropped silently.
    if (engine::Runtime* rt = engine::Runtime::Current())
        rt->scenes().LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

RaceServices& RaceServices::Current() {
    // Built on the first call and kept afterwards.
    static RaceServices standIn;
    return installed ? *installed : standIn;
}

void RaceServices::SetCurrent(RaceServices* services) { installed = services; }

}  // namespace race
