#pragma once

#include <memory>

#include "cards/equipment_color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "race/render_material.h"

// Colours an athlete model of the home screen in a nation's outfit colours, with a rarity
// strip in the colour of the suit equipped for the shown discipline.
class EquipmentColorScript : public engine::Component {
public:
    static constexpr const char* kBaseColor = "_BaseColor";

    std::shared_ptr<race::RenderMaterial> RarityStrip, Suit, Chest, Waist, Gloves, Skin, Beard, BootsInner, BootsOuter,
        Rifle, Poles, Skis;
    EquipmentColor colors;
    // The home screen's current discipline, whose suit colours the strip.
    int discipline = 1;

    // The component on a home model with one material of each part, named after it.
    static EquipmentColorScript& AddTo(engine::GameObject& model);

    // The player's nation, for the discipline now shown.
    void UpdateColors(int currentDiscipline);
    void UpdateColors() { UpdateColors(discipline); }
    // A nation drawn evenly from 1 up to, not including, the number of nations in the table.
    void GetRandomNationColors();

private:
    void Apply(int nationality);
};
