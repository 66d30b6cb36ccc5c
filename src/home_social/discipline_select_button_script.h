#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

class LocalizedText;

// One discipline button of the picker: the discipline, the venue drawn for it, the
// player's loadout power for it and, unless it is the free discipline, the currency of
// the match price.
class DisciplineSelectButtonScript : public engine::Component {
public:
    int discipline = 1;
    int venueID = 1;
    engine::Handle<engine::Label> DisciplineNameText, ResortNameText, DisciplinePowerText;
    engine::Handle<engine::Image> buttonImage, DisciplineIconImage, FlagImage, CurrencyIcon;

    void Awake() override;

    void UpdateButton(int VenueID);
    void UpdatePowerText();
    void selectDiscipline();

private:
    engine::Handle<LocalizedText> nameLoc_;
};
