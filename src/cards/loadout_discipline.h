#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// A discipline tab of the loadout screen with its loadout power: its button shows that
// discipline, and its status (selected or not) picks its sprite and icon.
class LoadoutDiscipline : public engine::Component {
public:
    enum class ButtonStatus { Selected = 0, Deselected = 1 };

    ButtonStatus InitialStatus = ButtonStatus::Deselected;
    ButtonStatus CurrenStatus = ButtonStatus::Deselected;
    engine::Handle<engine::Image> ButtonImage;
    engine::Handle<engine::Image> DisciplineIcon;
    engine::Handle<engine::Button> ThisButton;
    engine::Handle<engine::Label> LoadoutPowerText;
    int discipline = 1;
    engine::SpriteRef SelectedButton, DeselectedButton;

    void Awake() override;
    void Start() override;

    void SelectDiscipline();
    void SetStatus(ButtonStatus newStatus);

protected:
    // The large tab lifts its icon and shows its power label while deselected.
    virtual bool large() const { return true; }

private:
    void Apply();
};
