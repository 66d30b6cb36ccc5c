#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// One day of the free-reward calendar.
struct FreeItem {
    std::string reward = "c";
    int days = 0;
    bool isBox = false;
    bool isCard = false;
};

// The calendar of the daily free rewards: the next eight days one by one, then the next
// four boxes further ahead with the days until each. The rewards follow a fixed cycle of
// 100 codes; the shop data says where today is. Built once, when the view is created.
class FreeItemRotation : public engine::Component {
public:
    static constexpr int kCycle = 100;
    static constexpr int kDays = 8;
    static constexpr int kLookAheadBoxes = 4;
    static constexpr int kSlots = kDays + kLookAheadBoxes;

    std::vector<std::string> FreeItemRotationTypes;
    std::vector<FreeItem> MyNextFreeItems;
    std::array<engine::Handle<engine::GameObject>, kSlots> NonBox, Box, CardAmountGO;
    std::array<engine::Handle<engine::Image>, kSlots> NonBoxImage, BoxImage;
    std::array<engine::Handle<engine::Label>, kSlots> CardAmountText, DaysUntilBoxes;

    void Awake() override;

    // The fixed cycle, index = 10 x row + column.
    static std::vector<std::string> Cycle();
    // The twelve entries from today's position in the cycle (1-based; any other value is
    // wrapped into the cycle) for a player's level and highest stage.
    static std::vector<FreeItem> BuildList(int rotationPosition, int level, int maxStage);
    void ShowList();
};
