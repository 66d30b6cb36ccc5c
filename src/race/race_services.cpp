#include "race/race_services.h"

#include "engine/log.h"

namespace race {

namespace {
RaceServices* installed = nullptr;
}

void RaceServices::LogEngineError(const std::string& text) { engine::Log::Error(text); }

RaceServices& RaceServices::Current() {
    static RaceServices standIn;
    return installed ? *installed : standIn;
}

void RaceServices::SetCurrent(RaceServices* services) { installed = services; }

}  // namespace race
