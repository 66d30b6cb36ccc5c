#pragma once

#include <memory>
#include <vector>

#include "competitions/tournament.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/single_instance.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class LossesHandler;
class MilestonesHandler;
class StatusHandler;

// The championship entry that the tournament list carries, shown in place of a tournament.
class ChampionshipsPanelHooks {
public:
    virtual ~ChampionshipsPanelHooks() = default;
    virtual void SetData(const TournamentData& data) = 0;
};

// The root of the scene "Tournaments", loaded over the home scene: the toggle between the
// tournament in progress and the next one, and for the selected one its status panel, losses
// and milestone track, or the championship panel for a championship entry.
class TournamentsScreen : public engine::Component, public engine::SingleInstance<TournamentsScreen> {
public:
    // The list the entries below point into, held while the screen shows it.
    std::shared_ptr<std::vector<Tournament>> list;
    const Tournament* currentTournament = nullptr;
    const Tournament* nextTournament = nullptr;
    const Tournament* selectedTournament = nullptr;
    engine::Handle<LossesHandler> lossesHandler;
    engine::Handle<MilestonesHandler> milestonesHandler;
    engine::Handle<StatusHandler> statusHandler;
    engine::Handle<engine::GameObject> championshipsPanel;
    ChampionshipsPanelHooks* championshipsPanelHooks = nullptr;
    engine::Handle<engine::GameObject> restartWindow;
    engine::Handle<engine::Toggle> currentTournamentToggle, nextTournamentToggle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize();
    void SetData();
    void OnRefresh();
    void ShowCurrentTournament(bool isOn);
    void ShowNextTournament(bool isOn);

    // Button handlers bound by the scene.
    void GoBack();
    void GoChampionships();
    void ShowRestartWindow();
    void RestartApp();

private:
    engine::ScopedSubscriptions whileEnabled_;
};
