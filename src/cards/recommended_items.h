#pragma once

#include <array>
#include <string>

#include "cards/equipment_info.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "presentation/press_guard.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The loadout screen's pop-up of two candidate loadouts for the shown discipline: the best
// owned card of every slot, and the discipline's set (its set card where the set has one,
// the best card elsewhere), each with its power; either is equipped with one
// `equipCards.php`.
class RecommendedItems : public engine::Component {
public:
    static constexpr int kSlotEntries = 6;  // indexed by slot 1..5; entry 0 is not read
    using Images = std::array<engine::Handle<engine::Image>, kSlotEntries>;
    using Windows = std::array<engine::Handle<UIWindow>, kSlotEntries>;

    Images BestBackground, SetBackground, BestIcons, SetIcons, SetSetIcons;
    engine::Handle<engine::Image> SetIcon;
    Windows SetIconWindows, Grey;
    engine::Handle<engine::Label> BestPowerText, SetPowerText, SetNameText;
    engine::Handle<LocalizedText> SetNameLocText;
    engine::Handle<engine::Button> EquipBestButton, EquipSetButton;
    engine::Handle<engine::Slider> BestSlider, SetSlider;
    engine::Handle<engine::GameObject> thisTransform;
    std::array<EquipmentInfo, kSlotEntries> BestInSlot;
    std::array<EquipmentInfo, kSlotEntries> SetItems;
    std::string bestIDs;
    std::string setIDs;
    engine::Handle<UIWindow> thisUIWindow;

    // The set bonus as this window previews it (its Sprint and Pursuit rows are those of
    // the loadout's Pursuit and Sprint; the loadout's own table decides the real totals).
    static float PreviewSetMultiplier(int discipline, int attributeId);
    // The preview of one card: every attribute raised by the discipline's row and rounded
    // up, summed and divided by 11.
    static int PreviewPower(const EquipmentInfo& card, int discipline);
    // "### ##0" followed by " / 11 000".
    static std::string PowerText(long long total);

    // Totals of the last showing.
    long long bestTotal = 0;
    long long setTotal = 0;

    void Awake() override;

    void ShowRecommendedItems();
    void EquipBest();
    void EquipSet();
    void GetBestEquipment();

private:
    void Equip(const std::string& ids);
    engine::Routine EquipIE(std::string ids);

    PressGuard equipGuard_;
};
