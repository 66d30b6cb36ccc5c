/*
 * Turns a reward script's reply into the matching reveal. Both reply functions parse with
 * RewardResponse::Read, and box records go on to StartReveal, which publishes the record and hands
 * control to the scene's registered hook. Unreadable replies and a missing box hook end in
 * EndWithoutReveal, so a screen waiting for OnRewardClaimed is released.
 */
#include "boxes_shop/box_reveal.h"

#include "engine/log.h"
#include "home_social/home_screen_links.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

void RefreshProfileAndCards() {
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->getProfile();
        player->UpdateEquipmentInfo();
    }
}

}  // namespace

namespace BoxReveal {

// What the end of a reveal does, for a reveal that cannot take place.
void EndWithoutReveal() {
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->getProfile();
        player->UpdateEquipmentInfo();
        player->UpdateBoxesInfo();
        player->GetChallangeBox();
    }
    // Outside the null check, so listeners are told even when there is no player manager.
    MyUIEvents::OnRewardClaimed.Invoke();
}

namespace {

void RefuseUnreadable(const std::string& why) {
    engine::Log::Error("The reward reply could not be read: " + why);
    ErrorMessage::Show("The reward could not be read");
    EndWithoutReveal();
}

}  // namespace

bool StartReveal(std::shared_ptr<BoxOpeningData> boxes, bool activateCanvas) {
    // Stored before the hook runs, because the hook is passed no boxes and works from the shared
    // instance. It stays set even when the scene has no reveal.
    BoxOpeningData::instance = std::move(boxes);
    BoxRevealHooks* reveal = BoxRevealLink::Get();
    if (!reveal) {
        engine::Log::Error("This screen has no box reveal; the boxes are not shown");
        EndWithoutReveal();
        return false;
    }
    reveal->StartReveal(activateCanvas);
    return true;
}

RewardResponse::Form ShowReply(const std::string& reply, bool activateCanvas) {
    RewardResponse response = RewardResponse::Read(reply);
    switch (response.form) {
    case RewardResponse::Form::Empty: RefreshProfileAndCards(); break;
    case RewardResponse::Form::Card: {
        const CardRewardResponse& card = *response.card;
        if (CardRevealHooks* reveal = CardRevealLink::Get())
            reveal->ShowCard(card.cardID, card.cardsGained, card.coinsGained, card.newCard);
        else
            engine::Log::Error("This screen has no card reveal; card " + std::to_string(card.cardID) + " is not shown");
        RefreshProfileAndCards();
        break;
    }
    case RewardResponse::Form::Boxes: StartReveal(response.boxes, activateCanvas); break;
    case RewardResponse::Form::Unreadable: RefuseUnreadable(response.error); break;
    }
    // Tells how the reply was read, not whether a reveal began: Boxes is returned even when
    // StartReveal found no hook.
    return response.form;
}

bool ShowBoxesReply(const std::string& reply, bool activateCanvas, const std::function<void()>& openHolder) {
    RewardResponse response = RewardResponse::Read(reply);
    // A card reply or an empty one is refused here too; having no parse error of its own, it is
    // logged with a fixed text.
    if (response.form != RewardResponse::Form::Boxes) {
        RefuseUnreadable(response.form == RewardResponse::Form::Unreadable ? response.error
                                                                            : "the reply is not a box record");
        return false;
    }
    if (openHolder) openHolder();
    return StartReveal(std::move(response.boxes), activateCanvas);
}

}  // namespace BoxReveal
