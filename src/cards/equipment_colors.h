#pragma once

#include <map>
#include <optional>
#include <string>

#include "cards/equipment_color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

// The nation colour table: downloaded once at start-up from "CountryColors.JSON" under
// the base address and kept for the whole run. One holder, kept across scene changes.
class EquipmentColors : public engine::Component {
public:
    static inline engine::Handle<EquipmentColors> instance;

    std::map<int, EquipmentColor> nationColors;
    bool isReady = false;

    void Awake() override;
    void Start() override;

    void LoadEquipmentColors();
    // The stored set of that nation (Poles and Skis aligned first). A nation the table
    // lacks gets the default set, so races and screens keep working.
    EquipmentColor& GetEquipmentColors(int nationality);

    // Reads the table text into `nationColors`: duplicates keep the first item, and an
    // unreadable item is logged and skipped. False when the text is not a table at all.
    bool ReadTable(const std::string& text);

    // "#FF0000", "0xff0000" and "FF000080" forms; none when the text is not a colour.
    static std::optional<engine::Color> hexToColor(const std::string& hex);
    static std::string colorToHex(const engine::Color& color);

private:
    engine::Routine Download();

    bool duplicate_ = false;
    EquipmentColor defaultSet_;
};
