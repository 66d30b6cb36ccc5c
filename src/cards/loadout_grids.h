#pragma once

#include <array>

// Shapes of the loadout grids the player object carries. Rows are disciplines
// (DisciplineType 1..4, row 0 blank) or sports (sport 1 only, row 0 blank);
// columns are attribute ids (1..11, columns 0 and 12 blank) or disciplines.
struct LoadoutGrids {
    static constexpr int DisciplineRows = 5;
    static constexpr int AttributeColumns = 13;
    static constexpr int BonusColumns = 12;
    static constexpr int SportRows = 2;

    using AttributeGrid = std::array<std::array<int, AttributeColumns>, DisciplineRows>;
    using BonusGrid = std::array<std::array<int, BonusColumns>, DisciplineRows>;
    using PowerGrid = std::array<std::array<int, DisciplineRows>, SportRows>;

    AttributeGrid CurrentSportAttributes{};
    BonusGrid SetAttributeBonus{};
    PowerGrid LoadoutPowers{};
    PowerGrid SetPowerBonus{};

    static constexpr bool ValidDiscipline(int discipline) { return discipline >= 0 && discipline < DisciplineRows; }
};
