/*
 * Lays out the free-reward calendar from a fixed cycle of reward codes. Awake reads today's
 * position and the player's progress, BuildList turns them into eight consecutive days plus four
 * later boxes, and ShowList copies that list into the view's slots. The order of the list matters,
 * because entry i goes to slot i and the slots from kDays on also show a day count. Progress is
 * read once, so a later change needs BuildList and ShowList to run again.
 */
#include "boxes_shop/free_item_rotation.h"

#include <cctype>
#include <optional>

#include "boxes_shop/reward_code.h"
#include "boxes_shop/shop_data.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {

// Players in the first stages see smaller boxes for the biggest ones.
std::string RewriteBox(const std::string& code, int maxStage) {
    // At highest stage 2, "br11" stays as it is while "br13" still becomes "br10"; from stage 3
    // on, codes pass through unchanged.
    if (code == "br11" && maxStage <= 1) return "br10";
    if ((code == "br12" || code == "br13") && maxStage <= 2) return "br10";
    return code;
}

}  // namespace

// The number of entries must stay equal to kCycle, since BuildList wraps its index by that
// constant and not by the vector's size.
std::vector<std::string> FreeItemRotation::Cycle() {
    return {
        "c",     "er1-8", "c",       "d",     "c",       "br3",   "c",     "br11",    "c",   "er2-2", "c",     "c",
        "er1-8", "c",     "d",       "c",     "c",       "br3",   "c",     "er3-0.5", "c",   "c",     "er2-2", "c",
        "c",     "d",     "c",       "er1-8", "c",       "er2-2", "c",     "br3",     "c",   "br13",  "c",     "c",
        "d",     "c",     "br10",    "c",     "er3-0.5", "c",     "c",     "er2-2",   "c",   "br3",   "c",     "d",
        "c",     "er1-8", "c",       "c",     "er1-8",   "c",     "er2-2", "c",       "br3", "c",     "d",     "c",
        "br3",   "c",     "er3-0.5", "c",     "c",       "er2-2", "c",     "br12",    "c",   "d",     "c",     "c",
        "er1-8", "c",     "br7",     "c",     "er2-2",   "c",     "er1-8", "c",       "d",   "c",     "er1-8", "c",
        "er2-2", "c",     "br3",     "c",     "er4-1",   "c",     "c",     "d",       "c",   "br3",   "c",     "er2-2",
        "c",     "c",     "er1-8",   "c",
    };
}

std::vector<FreeItem> FreeItemRotation::BuildList(int rotationPosition, int level, int maxStage) {
    const std::vector<std::string> cycle = Cycle();
    // Outside 1..100 the position is wrapped into the cycle rather than read past its end.
    int index = ((rotationPosition - 1) % kCycle + kCycle) % kCycle;
    // The position has already been wrapped, so this only reports it: 0 gives index 99 and 101
    // gives index 0, and the list is built all the same.
    if (rotationPosition < 1 || rotationPosition > kCycle)
        engine::Log::Warning("Rotation position " + std::to_string(rotationPosition) + " is outside the cycle");
    auto next = [&index] { index = (index + 1) % kCycle; };

    std::vector<FreeItem> list;
    for (int days = 0; days < kDays; ++days) {
        FreeItem item;
        item.reward = cycle[static_cast<size_t>(index)];
        item.days = days;
        // The kind is read from the code as the cycle holds it, before any rewriting. For cards,
        // the part before the dash is kept and the count replaced: "er1-8" with a computed count
        // of 24 becomes "er1-24".
        const RewardKind kind = ReadRewardCode(item.reward, RewardDialect::FreeRewardRotation).kind;
        if (kind == RewardKind::BoxBySize) {
            item.isBox = true;
            item.reward = RewriteBox(item.reward, maxStage);
        } else if (kind == RewardKind::CardOfRarity || kind == RewardKind::Card) {
            item.isCard = true;
            // Rarities 1 to 3 carry a factor of the player's level; any other card code keeps its text.
            if (const std::optional<int> count = RotationCardCount(item.reward, level))
                item.reward = item.reward.substr(0, item.reward.find('-')) + "-" + std::to_string(*count);
        }
        list.push_back(item);
        next();
    }
    // The first loop has moved the index on by kDays, so counting resumes at 8 and stays in step
    // with it. From position 1 the boxes found are "br3" after 17 days, "br3" after 31, "br13"
    // after 33 and "br10" after 38.
    int days = kDays;
    int count = 0;
    // The cycle holds boxes, so the look-ahead always ends within one turn of it.
    for (int guard = 0; count < kLookAheadBoxes && guard < 2 * kCycle; ++guard) {
        const std::string& code = cycle[static_cast<size_t>(index)];
        if (ReadRewardCode(code, RewardDialect::FreeRewardRotation).kind == RewardKind::BoxBySize) {
            FreeItem item;
            item.reward = RewriteBox(code, maxStage);
            item.days = days;
            item.isBox = true;
            list.push_back(item);
            ++count;
        }
        // Index and day count advance for entries that are not boxes too; otherwise the days shown
        // would count boxes instead of days.
        next();
        ++days;
    }
    return list;
}

void FreeItemRotation::Awake() {
    FreeItemRotationTypes = Cycle();
    const PlayerManager* player = PlayerManager::Instance();
    // Without shop data the calendar starts at the first entry, and without a player it assumes
    // level 1 and stage 1, so the list is still filled.
    const int position = ShopData::instance ? ShopData::instance->RotationPosition : 1;
    MyNextFreeItems = BuildList(position, player ? player->level : 1, player ? player->max_stage : 1);
    ShowList();
}

// Bounded by both the list and the slot arrays, and each handle is checked, so a view with missing
// parts shows what it has. Without the preloaded assets the pictures stay as they were, but the
// groups still switch.
void FreeItemRotation::ShowList() {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    for (size_t i = 0; i < MyNextFreeItems.size() && i < static_cast<size_t>(kSlots); ++i) {
        const FreeItem& item = MyNextFreeItems[i];
        if (engine::GameObject* o = NonBox[i].Get()) o->SetActive(!item.isBox);
        if (engine::GameObject* o = Box[i].Get()) o->SetActive(item.isBox);
        if (engine::GameObject* o = CardAmountGO[i].Get()) o->SetActive(item.isCard);
        if (item.isBox) {
            // Drops the two-letter prefix, so "br11" gives 11 as the key of the box picture. If no
            // number can be read, the image is left alone.
            const auto size = PreloadedAssets::ParseCodeNumber(item.reward.size() > 2 ? item.reward.substr(2) : "");
            if (engine::Image* image = BoxImage[i].Get(); image && assets && size)
                image->sprite = assets->BoxesOpened[*size];
        } else if (engine::Image* image = NonBoxImage[i].Get(); image && assets) {
            image->sprite = assets->GetRewardSprite(item.reward);
        }
        if (item.isCard) {
            // Shows what follows the dash, "24" for "er1-24", or nothing for a card code without
            // one.
            const size_t dash = item.reward.find('-');
            if (engine::Label* text = CardAmountText[i].Get())
                text->SetText(dash == std::string::npos ? "" : item.reward.substr(dash + 1));
        }
        // Only the look-ahead slots, 8 to 11, carry a day count, such as "+ 17"; the first eight
        // are consecutive days.
        if (i >= static_cast<size_t>(kDays))
            if (engine::Label* text = DaysUntilBoxes[i].Get()) text->SetText("+ " + std::to_string(item.days));
    }
}
