/*
 * Declares the edit form as a single shared component that logo tiles reach through
 * TeamEditLogoHooks and that saves its inputs in a coroutine.
 */
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "home_social/team_logo_form_hooks.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Label;
class Toggle;
}  // namespace engine

// The leaders' edit form: a team's type, entry requirement, logo and description.
class TeamEditScript : public engine::Component, public TeamEditLogoHooks {
public:
    static TeamEditScript* instance() { return instance_.Get(); }

    engine::Handle<engine::Label> TeamNameText, TeamNameText2, CountryText;
    engine::Handle<engine::InputField> TeamDescriptionInput;
    engine::Handle<engine::Dropdown> EntryRequirement, TeamType;
    engine::Handle<engine::Button> SaveChangesButton;
    // Ordered by logo number: entry 0 is logo 1.
    std::vector<engine::Handle<engine::Toggle>> teamLogos;
    // The logo number that the next save posts, not an index into teamLogos.
    int TeamLogoSelected = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowTeamEdit();
    void SelectTeamLogo(int SelectedLogo) override;
    void SaveChanges();

private:
    engine::Routine SaveChangesIE();

    // Set in Awake and cleared in OnDestroy, so it can be empty.
    static inline engine::Handle<TeamEditScript> instance_;
};
