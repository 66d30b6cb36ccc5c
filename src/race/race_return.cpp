#include "race/race_return.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "race/home_screen_hooks.h"
#include "race/race_services.h"

namespace race {

namespace {

engine::SceneManager& Scenes() { return engine::Runtime::Get().scenes(); }

// A scene that cannot be loaded leaves the race where it is: unloading it would leave nothing
// on the screen and lose the race's results.
bool Loaded(const std::shared_ptr<engine::SceneOperation>& load) {
    if (load && load->Succeeded()) return true;
    RaceServices::Current().LogEngineError("The race cannot hand over: " +
                                           (load ? load->error() : std::string("no load")));
    return false;
}

// The load of the race scene the return started from. A scene is named by its load's handle,
// never by its address: what the home screen does meanwhile may replace every scene (the
// championship end loads its scene alone), and a race scene that is gone then is left alone.
int RaceHandle() {
    engine::Scene* race = Scenes().GetActiveScene();
    return race ? race->handle() : 0;
}

void UnloadRace(int handle) {
    if (handle == 0) return;
    for (engine::Scene* scene : Scenes().LoadedScenes())
        if (scene->handle() == handle) {
            Scenes().UnloadSceneAsync(scene);
            return;
        }
}

// The home screen's routine, or a report when the home scene brought no manager.
engine::RoutineHandle RunHome(engine::RoutineHandle (HomescreenManagerHooks::*routine)()) {
    HomescreenManagerHooks* home = HomescreenManagerLink::Get();
    if (!home) {
        RaceServices::Current().LogEngineError("The home screen is not there to take the race's results");
        return {};
    }
    return (home->*routine)();
}

engine::Routine Normal() {
    co_await engine::WaitSeconds(RaceReturn::kWait);
    const int race = RaceHandle();
    auto load = Scenes().LoadSceneAsync(RaceReturn::kHomeBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    if (!Loaded(load)) co_return;
    if (load->scene()) Scenes().SetActiveScene(load->scene());
    co_await RunHome(&HomescreenManagerHooks::EndPMduel);
    UnloadRace(race);
}

engine::Routine Tournament() {
    co_await engine::WaitSeconds(RaceReturn::kWait);
    auto load = Scenes().LoadSceneAsync(RaceReturn::kHomeBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    if (!Loaded(load)) co_return;
    const int race = RaceHandle();
    co_await RunHome(&HomescreenManagerHooks::EndTournamentPMduel);
    if (HomescreenManagerHooks* home = HomescreenManagerLink::Get()) home->OpenTournaments();
    UnloadRace(race);
}

engine::Routine Championship() {
    engine::Log::Info("LoadChampionshipScreen");
    co_await engine::WaitSeconds(RaceReturn::kWait);
    auto load = Scenes().LoadSceneAsync(RaceReturn::kHomeBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    if (!Loaded(load)) co_return;
    const int race = RaceHandle();
    co_await RunHome(&HomescreenManagerHooks::EndChampionshipDuel);
    UnloadRace(race);
}

engine::Routine Tutorial() {
    co_await engine::WaitSeconds(RaceReturn::kWait);
    const int race = RaceHandle();
    auto load = Scenes().LoadSceneAsync(RaceReturn::kTutorialBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    if (!Loaded(load)) co_return;
    if (load->scene()) Scenes().SetActiveScene(load->scene());
    engine::Log::Info("Calling tutorial menu");
    UnloadRace(race);
}

}  // namespace

engine::RoutineHandle RaceReturn::Start(engine::Component& owner, Kind kind) {
    switch (kind) {
    case Kind::Normal: return engine::StartCoroutine(owner, Normal());
    case Kind::Tournament: return engine::StartCoroutine(owner, Tournament());
    case Kind::Championship: return engine::StartCoroutine(owner, Championship());
    case Kind::Tutorial: return engine::StartCoroutine(owner, Tutorial());
    }
    return {};
}

}  // namespace race
