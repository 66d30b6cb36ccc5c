// The nation colour table (CountryColors.JSON) and the colour texts in it.

#include "cards/equipment_colors.h"
#include "fuzz/fuzz_target.h"

namespace {

// Both comparisons are false for NaN, so a channel that is not a number fails as well.
bool IsChannel(float value) { return value >= 0.0f && value <= 1.0f; }

bool IsColour(const engine::Color& colour) {
    return IsChannel(colour.r) && IsChannel(colour.g) && IsChannel(colour.b) && IsChannel(colour.a);
}

}  // namespace

FIVESHOT_FUZZ_TARGET(colours) {
    EquipmentColors table;
    // A table that does not read is an accepted outcome; the input is still tried below as a
    // single colour text.
    if (table.ReadTable(input)) {
        for (auto& [nation, set] : table.nationColors) {
            const EquipmentColor& shown = table.GetEquipmentColors(nation);
            for (const engine::Color* colour : {&shown.Suit, &shown.Chest, &shown.Waist, &shown.Gloves, &shown.Skin,
                                                &shown.Beard, &shown.BootsInner, &shown.BootsOuter, &shown.Rifle}) {
                fuzz::Check(IsColour(*colour), "a colour read from the table has channels from 0 to 1");
                const std::string hex = EquipmentColors::colorToHex(*colour);
                const auto again = EquipmentColors::hexToColor(hex);
                // Texts are compared, not floats: writing a channel as hex digits can round it,
                // but a colour read from such a text must give the same text again.
                fuzz::Check(again && EquipmentColors::colorToHex(*again) == hex, "a colour written as text reads back");
            }
        }
    }
    // The colour texts alone, as a table item carries them.
    const auto colour = EquipmentColors::hexToColor(input);
    // Most inputs are no colour text and give an empty result, which passes; only a colour that
    // was read is checked.
    if (colour) fuzz::Check(IsColour(*colour), "a colour text reads as channels from 0 to 1");
}
