#pragma once

#include <vector>

#include "competitions/tournament_data.h"
#include "competitions/tournaments_screen.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class Timer;

// The championship entry of the tournaments screen: its name, a countdown to its start and,
// once it has started, the button that opens the championship scene.
class ChampionshipsPanel : public engine::Component, public ChampionshipsPanelHooks {
public:
    static constexpr int kChampionshipsBuildIndex = 9;

    engine::Handle<Timer> timer;
    engine::Handle<engine::Button> goToChampionshipButton;
    engine::Handle<engine::Label> championshipsName;
    std::vector<engine::Handle<engine::Label>> userName;
    TournamentData data;

    void Awake() override;
    void SetData(const TournamentData& tournament) override;
    void ShowButton();
    void GoToChampionShip();

private:
    engine::Routine ShowButtonIE();
    engine::Routine GoToChampionShipIE();
};
