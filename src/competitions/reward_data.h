#pragma once

#include "engine/json_fields.h"

#include <optional>

#include "cards/equipment_info.h"
#include "competitions/card_reward.h"
#include "competitions/chest_reward.h"
#include "competitions/reward_type.h"

struct BoxPreview;

// One tournament milestone reward.
struct RewardData {
    RewardType type = RewardType::Coin;
    int amount = 0;
    std::optional<CardReward> card;
    std::optional<ChestReward> chest;

    struct EquipmentLookup {
        std::optional<EquipmentInfo> card;  // the catalogue card, when the reward names one
        bool byRarity = false;              // any card of `CardReward::rarity`
    };

    // A named card comes from the card catalogue (a blank card when it lacks the ID);
    // a card part with only a rarity is shown by that rarity alone.
    EquipmentLookup FindCorrectEquipment() const;
    // A box by ID, or the box of that size at the player's highest stage (capped at 13).
    const BoxPreview* FindCorrectBox(int maxStage) const;

    FIVESHOT_FIELDS(RewardData, type, amount, card, chest)
};
