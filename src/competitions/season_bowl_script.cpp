/*
 * Offers the season bowl and carries out its purchase. UpdateButton works out the coins and
 * decides whether the button is open; a click runs BuySeasonBowl, which checks the diamonds and
 * asks for confirmation; on confirming, a coroutine sends the request. Once the request ends, the
 * profile and the challenge boxes are loaded again if the player object still exists. The button
 * state rests on the shared ChallangeBox, where a successful purchase is marked.
 */
#include "competitions/season_bowl_script.h"

#include <algorithm>
#include <optional>

#include "boxes_shop/challange_box.h"
#include "boxes_shop/challange_box_screen_script.h"
#include "boxes_shop/purchase_reply.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/web_request.h"
#include "home_social/homescreen_manager.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/digit_pattern.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"

// The two formulas meet without a drop: task 35 gives 34000 and task 36 gives 35000. Task 1 gives
// 0 and task 0 gives -1000, which UpdateButton treats as no reward. The 64-bit arithmetic and the
// clamp keep huge task numbers within int.
int SeasonBowlScript::CoinsFor(int taskNumber) {
    const long long n = taskNumber;
    const long long coins = n <= 35 ? 1000 * n - 1000 : 250 * n + 26000;
    return static_cast<int>(std::clamp(coins, -2'000'000'000LL, 2'000'000'000LL));
}

void SeasonBowlScript::Start() { UpdateButton(); }

void SeasonBowlScript::UpdateButton() {
    engine::Button* button = BuyButton.Get();
    if (button) {
        // UpdateButton may run again, and without this each run would add one more purchase to a
        // single click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { BuySeasonBowl(); });
        // Closed first, so the early return for an empty reward leaves it closed.
        button->interactable = false;
    }
    if (engine::Label* price = PriceText.Get()) price->SetText(std::to_string(kPrice));
    const ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
    const int season = screen ? screen->Season : 0;
    const ::Challange* shown = ChallangeBox::instance ? ChallangeBox::instance->Season(season) : nullptr;
    RewardAmount = CoinsFor(shown ? shown->ChallangeNumber : 0);
    if (RewardAmount <= 0) {
        if (engine::Label* amount = RewardAmountText.Get()) amount->SetText("0");
        return;
    }
    if (engine::Label* amount = RewardAmountText.Get()) amount->SetText(DigitPattern::Format(RewardAmount, 2));
    const ::Challange* previous = ChallangeBox::instance ? ChallangeBox::instance->Season(1) : nullptr;
    if (button) button->interactable = season == 1 && previous && previous->seasonBowlBought == 0;
}

void SeasonBowlScript::BuySeasonBowl() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !player->CanIBuyThis(static_cast<float>(kPrice), "diamonds")) return;
    if (engine::GameObject* popUp = ConfirmPopUp.Get()) popUp->SetActive(true);
    const ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
    const int season = screen ? screen->Season : 0;
    const engine::Handle<SeasonBowlScript> self(this);
    if (ConfirmationDialog* dialog = ConfirmationDialog::instance.Get())
        dialog->ShowDDCoinsDialog(RewardAmount, kPrice, "diamonds", [self, season] {
            SeasonBowlScript* bowl = self.Get();
            if (!bowl) return;
            // The home screen manager owns the coroutine when there is one, so the request is not
            // tied to the bowl's own object.
            engine::Component* owner = HomescreenManager::instance();
            engine::StartCoroutine(owner ? *owner : static_cast<engine::Component&>(*bowl),
                                   bowl->BuySeasonBowlIE(season));
        });
}

engine::Routine SeasonBowlScript::BuySeasonBowlIE(int season) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) co_return;
    const engine::Handle<SeasonBowlScript> self(this);
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("season", season);
    player->AddMultiLoginInfo(form);
    engine::Log::Info(std::to_string(player->userID) + " " + std::to_string(season));
    auto pending = player->FetchRead<std::string>(
        {.script = "buySeasonBowl.php", .form = std::move(form)}, [](const std::string& text, std::string& error) {
            return PurchaseReply::Check(text, PurchaseReply::Expect::Words, error);
        });
    const std::optional<std::string> reply = co_await pending;
    // The player object and the bowl may be gone after the wait, so the player is fetched again
    // and the bowl is reached through self instead of this.
    player = PlayerManager::Instance();
    if (!player) co_return;
    if (reply && PurchaseReply::IsRefusal(*reply)) {
        engine::Log::Error("buySeasonBowl.php: " + *reply);
        ErrorMessage::Show(PurchaseReply::kRefusedText);
    } else if (reply) {
        if (SeasonBowlScript* bowl = self.Get(); bowl && bowl->BuyButton) bowl->BuyButton->interactable = false;
        // Marked bought only once the server took the purchase; a failure leaves the deal open.
        if (ChallangeBox* box = ChallangeBox::instance.get();
            box && season >= 0 && season < static_cast<int>(box->Challange.size()))
            box->Challange[static_cast<size_t>(season)].seasonBowlBought = 1;
    }
    // Runs for success, refusal and a missing reply alike.
    player->getProfile();
    player->GetChallangeBox();
}
