// The replies of the scripts that grant rewards (the shop's purchases, box slots, season tasks, the
// championship reward, team boxes): RewardResponse in its three forms, the "Card;..." single card and
// the box reveal's record.

#include <memory>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/reward_response.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

FIVESHOT_FUZZ_TARGET(rewards) {
    const RewardResponse reply = RewardResponse::Read(input);
    switch (reply.form) {
    case RewardResponse::Form::Empty:
        fuzz::Check(!reply.card && !reply.boxes, "an empty reply reveals nothing");
        break;
    case RewardResponse::Form::Card:
        fuzz::Check(reply.card.has_value() && !reply.boxes, "a card reply holds its card and no boxes");
        break;
    case RewardResponse::Form::Boxes:
        fuzz::Check(reply.boxes != nullptr && !reply.card, "a box reply holds its boxes and no card");
        if (reply.boxes) fuzz::CheckRoundTrip(*reply.boxes);
        break;
    case RewardResponse::Form::Unreadable:
        fuzz::Check(!reply.card && !reply.boxes && !reply.error.empty(), "an unreadable reply says why, nothing else");
        break;
    }
    // The reason goes to the log and the panel, and a reply may carry a token: what the reply
    // ends with is never quoted.
    constexpr const char* kToken = "tok3n-9f8e7d6c5b4a";
    const RewardResponse withToken = RewardResponse::Read(input + kToken);
    fuzz::Check(withToken.error.find(kToken) == std::string::npos, "the reason quotes no reply");

    const std::optional<CardRewardResponse> card = CardRewardResponse::Parse(input);
    if (card) fuzz::Check(input.rfind("Card", 0) == 0, "a single card is read only from a card reply");

    // The record of championshipCollectReward.php, read as the championship reads it.
    engine::JsonResult<BoxOpeningData> boxes = engine::JsonFields::Read<BoxOpeningData>(input);
    if (boxes.HasValue()) fuzz::CheckRoundTrip(*boxes.value);
}
