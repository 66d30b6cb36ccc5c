#pragma once

#include <functional>
#include <string>

#include "boxes_shop/reward_response.h"
#include "profile/service_link.h"

// How a screen shows what a reward script replied. After its request:
//
//     BoxReveal::ShowReply(request->text, /*activateCanvas=*/false);
//
// and, to learn that the reveal has ended, listen to MyUIEvents::OnRewardClaimed (raised when
// the player leaves the box reveal, after the profile, cards, boxes and season tasks have been
// asked for again). What ShowReply does with each reply form:
// - boxes (a BoxOpeningData record): BoxOpeningData::instance becomes the record and the scene's
//   box reveal (BoxRevealLink) opens it box by box and card by card;
// - "Card;id;gained;coins;new": the single-card reveal (CardRevealLink) shows the card, and the
//   profile and cards are refreshed;
// - empty: nothing to reveal; the profile and cards are refreshed;
// - unreadable (not JSON, a value of the wrong type, only boxes of more cards than a reveal
//   shows): the error panel, the four refreshes and OnRewardClaimed, so a waiting screen comes
//   back; the same when a scene has no reveal for its boxes (logged, no panel).
// `activateCanvas`: the home screen's main canvas was hidden for the reveal and comes back at
// its end. A screen that builds its own record (the tutorial) calls StartReveal instead.
namespace BoxReveal {

RewardResponse::Form ShowReply(const std::string& reply, bool activateCanvas);

// Reveals `boxes` through the scene's reveal; false (logged, refreshes run, OnRewardClaimed
// raised) when the scene has none.
bool StartReveal(std::shared_ptr<BoxOpeningData> boxes, bool activateCanvas);

// For a script that answers with boxes only (a box bought, a championship round's reward): a
// reply that is a box record runs `openHolder` (the screen shows its reveal's holder) and
// starts the reveal; any other reply (empty included) is unreadable, as above. True when the
// reveal started.
bool ShowBoxesReply(const std::string& reply, bool activateCanvas, const std::function<void()>& openHolder);

// A reward request that failed or was refused, after its error has been shown: no reveal, the
// refreshes the end of a reveal makes, and OnRewardClaimed.
void EndWithoutReveal();

}  // namespace BoxReveal

// The single-card reveal of the card windows, which a "Card;..." reply is handed to.
class CardRevealHooks {
public:
    virtual ~CardRevealHooks() = default;
    virtual void ShowCard(int cardID, int cardsGained, int coinsGained, bool newCard) = 0;
};
using CardRevealLink = ServiceLink<CardRevealHooks>;
