#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalizedText;
struct EquipmentInfo;

// One attribute row of the card windows: the attribute's name and icon, the value at the
// card's level and the gain the next level brings (shown only for an upgradable card).
class CardDetailAttribute : public engine::Component {
public:
    engine::Handle<engine::Label> AttributeText;
    engine::Handle<engine::Label> AttributeValue;
    engine::Handle<engine::Label> AttributeAddedValue;
    int AttributeNumber = 0;
    int CurrentAttributeValue = 0;
    int MaxAttributeValue = 0;
    int UpgradeChangeValue = 0;
    engine::Handle<engine::GameObject> attributeGO;
    engine::Handle<engine::Image> AttributeIcon;
    std::shared_ptr<EquipmentInfo> card;
    engine::Handle<LocalizedText> localizedNameText;

    void Awake() override;

    // Redraws the row for the record; a record with ID 0 (or none) stands for the loadout
    // screen's selected card.
    void UpdateAttributeDetail(std::shared_ptr<EquipmentInfo> Card);
    void UpdateAttributeDetail() { UpdateAttributeDetail(nullptr); }

    static int GetAttributeValue(int MaxAttributeValue, int level);
    // The gain label's text: " +" and the gain when it is at least 1, else a blank and the gain.
    static std::string GainText(int gain);
};
