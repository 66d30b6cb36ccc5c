/*
 * Runs the shop screen: fills the offer views, scrolls to sections, shows the reset countdown and
 * carries out purchases. A Buy method checks the index, running requests and funds, then opens a
 * dialog whose confirm callback starts the matching IE coroutine; that one builds the form, awaits
 * Purchase and acts on the reply. Purchase keeps the item's key in inFlight_ while its request
 * runs, so the key must be the same text in the Buy method and its coroutine. The confirm
 * callbacks hold a Handle to the manager because the screen can be gone by the time they run.
 */
#include "boxes_shop/shop_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_detail_shop_script.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "boxes_shop/offer_item_script.h"
#include "boxes_shop/reward_code.h"
#include "boxes_shop/reward_response.h"
#include "boxes_shop/shop_button_script.h"
#include "boxes_shop/shop_data.h"
#include "boxes_shop/shop_tables.h"
#include "cards/all_equipment_data.h"
#include "cards/player_frame_manager.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/web_request.h"
#include "home_social/home_screen_links.h"
#include "presentation/coin_offer_table.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/preloaded_assets.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

constexpr const char* kProcessing = "Processing";
constexpr int kMaxDots = 5;

PlayerManager* Player() { return PlayerManager::Instance(); }

}  // namespace

void ShopManager::Awake() {
    // A second manager gets no further than this: claimed_ stays false, and OnEnable, Start and
    // OnDestroy check it, so the duplicate neither listens nor releases the instance held by the
    // first.
    if (!ClaimInstance(this, engine::DuplicatePolicy::DestroyNewSilently, "ShopManager")) return;
    claimed_ = true;
    PlayerManager* player = Player();
    // Built once, from the stage the player has at this moment; without a player the offers are
    // those of stage 1.
    BoxesOffers = ShopTables::BoxesOffers(player ? player->max_stage : 1);
    CoinOffers = ShopTables::CoinOffers();
    ShopButtons.clear();
    if (engine::GameObject* tabs = TabContainer.Get()) {
        std::vector<ShopButtonScript*> found;
        tabs->GetComponentsInChildren(found, true);
        for (ShopButtonScript* tab : found) ShopButtons.emplace_back(tab);
    }
    if (ReloadButton) {
        ReloadButton->onClick.AddListener(this, [] {
            if (PlayerManager* p = Player()) p->RestartApp();
        });
    }
    if (player) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
    dailyDeals.clear();
    if (engine::GameObject* deals = DailyDealContainer.Get()) {
        std::vector<OfferItemScript*> found;
        deals->GetComponentsInChildren(found, true);
        for (OfferItemScript* view : found) dailyDeals.emplace_back(view);
    }
}

void ShopManager::OnDestroy() {
    if (claimed_) ReleaseInstance(this);
}

void ShopManager::OnEnable() {
    if (!claimed_) return;
    // These subscriptions last while the screen is enabled: OnDisable clears shown_, so a hidden
    // shop does not redraw and enabling it again does not leave doubled listeners.
    shown_.Add(MyUIEvents::OnShopLoad, this, [this] { ShowOffers(); });
    shown_.Add(MyUIEvents::OnEquipmentLoad, this, [this] { ShowOffers(); });
    shown_.Add(MyUIEvents::OnResourceChange, this, [this] { UpdateTopBars(); });
}

void ShopManager::OnDisable() { shown_.Clear(); }

void ShopManager::Start() {
    if (!claimed_) return;
    ShowOffers();
    engine::StartCoroutine(*this, ResetTimerLoop());
}

void ShopManager::Update() {
    PlayerManager* player = Player();
    if (!player || ShopButtons.empty() || player->GoToShopSection == 0) return;
    const int section = player->GoToShopSection;
    // Cleared before the snap so that one request scrolls once; a number outside the sections is
    // dropped by the same step.
    player->GoToShopSection = 0;
    if (section >= 1 && section <= static_cast<int>(ShopSectionMidpoints.size()))
        if (engine::RectTransform* target = ShopSectionMidpoints[static_cast<size_t>(section - 1)].Get())
            SnapTo(*target);
}

// Can run any number of times: it writes the current records into the views that exist and skips
// those whose handle is empty. The deals need a downloaded shop record; the box and coin offers
// come from tables and show without it.
void ShopManager::ShowOffers() {
    const ShopData* shop = ShopData::instance.get();
    if (shop) {
        // More deals than views: only as many as there are views.
        for (size_t j = 0; j < shop->DailyDeals.size() && j < dailyDeals.size(); ++j)
            if (OfferItemScript* view = dailyDeals[j].Get()) view->ShowItem(shop->DailyDeals[j], true);
    }
    for (size_t j = 0; j < BoxesOffers.size() && j < BoxOfferScripts.size(); ++j)
        if (OfferItemScript* view = BoxOfferScripts[j].Get()) view->ShowItem(BoxesOffers[j], true);
    for (size_t k = 0; k < CoinOffers.size() && k < CoinOffersScript.size(); ++k)
        if (OfferItemScript* view = CoinOffersScript[k].Get()) view->ShowItem(CoinOffers[k], false);

    const PlayerManager* player = Player();
    const bool hidePremium = StageProgress::instance && StageProgress::instance->hide_premium_features;
    const bool seasonPass = player && player->SeasonPassOwner;
    const bool premiumPass = player && player->PremiumPassOwner;
    // The upgrade offer shows to a season pass owner who lacks the premium pass, unless premium
    // features are hidden. With no player both flags read false, so the offer is hidden and the
    // last tab stays.
    if (engine::GameObject* pass = PassUpgrade.Get()) pass->SetActive(!hidePremium && seasonPass && !premiumPass);
    // The last section's tab disappears for a season pass owner once the premium pass is owned or
    // premium features are hidden; without the season pass it stays in either case.
    if (ShopButtonsGO.size() >= ShopTables::kSections)
        if (engine::GameObject* tab = ShopButtonsGO[ShopTables::kSections - 1].Get())
            tab->SetActive(!(seasonPass && (hidePremium || premiumPass)));
}

void ShopManager::SelectButton(int section) {
    if (engine::GameObject* window = TimeRemWindow.Get()) window->SetActive(section == ShopTables::kDailyDealsSection);
    if (section >= 1 && section <= static_cast<int>(ShopSectionMidpoints.size()))
        if (engine::RectTransform* target = ShopSectionMidpoints[static_cast<size_t>(section - 1)].Get())
            SnapTo(*target);
}

float ShopManager::ContentX() const {
    const engine::RectTransform* content = Content.Get();
    return content ? content->anchoredPosition().x : 0.0f;
}

float ShopManager::SectionX(const engine::RectTransform& target) const {
    const engine::RectTransform* content = Content.Get();
    if (!content) return 0.0f;
    // At content x 0 the content's left edge is the view's origin; a section sits there
    // when the content has moved left by the section's distance from that edge, measured in
    // the content's own units (the canvas's), as its position is.
    return -LocalOffset(*content, target);
}

float ShopManager::LocalOffset(const engine::RectTransform& content, const engine::RectTransform& target) {
    // World distances carry the canvas's scale; the scroll list and the content's position do not.
    const float scale = content.transform().lossyScale().x;
    const float world = target.GetWorldCorners()[0].x - content.GetWorldCorners()[0].x;
    // A world distance of 1600 at canvas scale 2 is 800 content units, for which SectionX returns
    // -800. A zero scale cannot be divided by, so the world distance is then returned as it is.
    return scale != 0.0f ? world / scale : world;
}

void ShopManager::SnapTo(engine::RectTransform& target) {
    // Layout is brought up to date first, since the corners and the scroll range read below would
    // otherwise be those of the last layout pass.
    engine::Canvas::ForceUpdateCanvases();
    engine::ScrollList* scroll = ScrollView.Get();
    const engine::RectTransform* content = Content.Get();
    if (!scroll || !content) return;
    const float offset = LocalOffset(*content, target);
    const float range = scroll->ScrollRange().x;
    // An offset of 800 in a range of 2000 gives 0.4; a section beyond the range, say at 2400,
    // stops at 1, the end of the list. Content that fits the view has no range and goes to 0.
    const float to = range > 0.0f ? std::clamp(offset / range, 0.0f, 1.0f) : 0.0f;
    const float from = scroll->normalizedPosition().x;
    snap_.Kill();
    // The tween may outlive the scroll list, so its step looks the list up through a handle; y is
    // read anew at every step, which leaves the vertical position as it is.
    engine::Handle<engine::ScrollList> view(scroll);
    snap_ = engine::Tweens::Value(from, to, kSnapSeconds, [view](float x) {
                if (engine::ScrollList* s = view.Get()) s->SetNormalizedPosition({x, s->normalizedPosition().y});
            }).SetTarget(scroll);
}

void ShopManager::UpdateTopBars() {
    for (const auto& bar : TopBars)
        if (PlayerFrameManager* frame = bar.Get()) frame->UpdateInfo();
}

void ShopManager::GoHome() {
    if (PlayerManager* player = Player()) player->MyLoadScene("Homescreen", true);
}

void ShopManager::ShopBoxesI(int index) {
    if (index < 0 || index >= static_cast<int>(ShopTables::BoxOfferRarities.size())) return;
    if (engine::GameObject* detail = BoxDetailGO.Get()) detail->SetActive(true);
    if (BoxDetailShopScript* script = BoxDetailScript.Get())
        script->ShowBoxDetailShop(std::to_string(ShopTables::BoxOfferRarities[static_cast<size_t>(index)]));
}

void ShopManager::UpdateResetTimer() {
    const ShopData* shop = ShopData::instance.get();
    // Once the reset time has passed the difference goes below zero, with no clamp here; without a
    // shop record it is 0. With 90 seconds left, time_rem_ticks is 900,000,000 and the label is
    // formatted from 90,000 milliseconds.
    const std::int64_t remaining = shop ? shop->ResetDateTime - ServerDateTime::NowUnix() : 0;
    time_rem_ticks = remaining * 10'000'000;
    if (engine::Label* text = ResetTimeText.Get())
        text->SetText(PreloadedAssets::FormatRemainingTime(std::chrono::milliseconds(remaining * 1000), false));
}

engine::Routine ShopManager::ResetTimerLoop() {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        UpdateResetTimer();
    }
}

void ShopManager::ShowProcessing() {
    if (engine::GameObject* overlay = ProcessingGO.Get()) overlay->SetActive(true);
    // A loop still running from an earlier call is stopped, or two loops would add dots at twice
    // the pace.
    engine::StopCoroutine(processing_);
    processing_ = engine::StartCoroutine(*this, ProcessingLoop());
}

void ShopManager::HideProcessing() {
    engine::StopCoroutine(processing_);
    if (engine::GameObject* overlay = ProcessingGO.Get()) overlay->SetActive(false);
    // Text and count are reset together, because ProcessingStep appends to whatever text is there
    // and relies on count to tell how many dots it has.
    if (engine::Label* text = ProcessingText.Get()) text->SetText(kProcessing);
    count = 0;
}

void ShopManager::ProcessingStep() {
    engine::Label* text = ProcessingText.Get();
    // Five steps take the text from no dots to five and the sixth sets it back to the bare word,
    // so a cycle takes six seconds under ProcessingLoop.
    if (count < kMaxDots) {
        ++count;
        if (text) text->SetText(text->text() + ".");
    } else {
        count = 0;
        if (text) text->SetText(kProcessing);
    }
}

engine::Routine ShopManager::ProcessingLoop() {
    while (true) {
        ProcessingStep();
        co_await engine::WaitSeconds(1.0);
    }
}

// --- purchases ----------------------------------------------------------------------------

namespace {

ConfirmationDialog* Dialog() { return ConfirmationDialog::instance.Get(); }

// The dialogs are given whole prices: 4.99 becomes 4, by truncation. The clamp keeps the value
// within int, since converting a larger one would be undefined behaviour, and NaN or infinity
// gives 0.
int WholePrice(float price) {
    if (!std::isfinite(price)) return 0;
    return static_cast<int>(std::clamp(static_cast<double>(price), -2e9, 2e9));
}

}  // namespace

void ShopManager::OpenConfirmation() {
    if (engine::GameObject* popUp = BuyConfirmPopUpGO.Get()) popUp->SetActive(true);
}

void ShopManager::ShowNotEnough(bool diamonds) {
    if (engine::GameObject* holder = NotEnoughGO.Get()) holder->SetActive(true);
    if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance())
        prompt->ShowPopUp(diamonds ? NotEnoughPopUpScript::MissingCurrency::Diamonds
                                   : NotEnoughPopUpScript::MissingCurrency::Coins);
}

void ShopManager::StartPurchase(engine::Routine routine) { engine::StartCoroutine(*this, std::move(routine)); }

// Finishes when the request has ended, with accepted set just for a reply that arrived and is not
// a refusal, so callers need to test nothing else. The strings are taken by value: the coroutine
// owns them across the wait and does not depend on the caller's temporaries.
engine::Task<PurchaseReply> ShopManager::Purchase(std::string item, std::string script, engine::WebForm form,
                                                  PurchaseReply::Expect expect) {
    PlayerManager* player = Player();
    if (!player) co_return PurchaseReply{};
    player->AddMultiLoginInfo(form);
    // Inserted after the player check, as the early return above has no matching erase; the erase
    // follows the wait whether or not the request gave a text.
    inFlight_.insert(item);
    const engine::Handle<ShopManager> self(this);
    // The one request rule of every screen: a failed or unreadable reply has shown the panel and
    // gives nothing; a refusal is a reply, and says so.
    auto pending = player->FetchRead<std::string>(
        {.script = script, .form = std::move(form)},
        [expect](const std::string& text, std::string& error) { return PurchaseReply::Check(text, expect, error); });
    const std::optional<std::string> text = co_await pending;
    if (ShopManager* shop = self.Get()) shop->inFlight_.erase(item);
    PurchaseReply reply;
    if (!text) co_return reply;
    if (PurchaseReply::IsRefusal(*text)) {
        // The server's own text goes to the log; the player sees kRefusedText instead.
        engine::Log::Error(script + ": " + *text);
        ErrorMessage::Show(PurchaseReply::kRefusedText);
        co_return reply;
    }
    reply.accepted = true;
    reply.text = *text;
    co_return reply;
}

bool ShopManager::RevealBoxes(const std::string& reply) {
    return BoxReveal::ShowBoxesReply(reply, false, [this] {
        if (engine::GameObject* reveal = BoxOpeningGO.Get()) {
            if (engine::GameObject* host = reveal->parent()) host->SetActive(true);
            reveal->SetActive(true);
        }
    });
}

void ShopManager::FlyIn(bool diamonds, int amount) {
    AddRewardsAnimation* flyIn = AddRewardsAnimation::instance();
    if (!flyIn) return;
    if (diamonds) flyIn->AddDiamonds(amount);
    else flyIn->AddCoins(amount);
}

// Funds are tested before the purchase limit, so a sold-out deal the player cannot pay for leads
// to the not-enough prompt, while a sold-out one they can pay for does nothing.
void ShopManager::BuyDailyDeal(int index) {
    PlayerManager* player = Player();
    const ShopData* shop = ShopData::instance.get();
    if (!player || !shop || index < 0 || index >= static_cast<int>(shop->DailyDeals.size()) ||
        PurchaseInFlight("deal" + std::to_string(index)))
        return;
    const OfferItemInfo deal = shop->DailyDeals[static_cast<size_t>(index)];
    const bool affordable = player->CanIBuyThis(deal.price, deal.currency);
    if (affordable && deal.times_purchased < deal.max_purchases) {
        const engine::Handle<ShopManager> self(this);
        // Only the index travels on: the coroutine sends it with the user and level, and the price
        // shown in the dialog is not part of the form.
        auto buy = [self, index] {
            if (ShopManager* m = self.Get()) m->StartPurchase(m->BuyDailyDealIE(index));
        };
        ConfirmationDialog* dialog = Dialog();
        const RewardCode reward = ReadRewardCode(deal.reward_type, RewardDialect::DailyDealPurchase);
        const int price = WholePrice(deal.price);
        switch (reward.kind) {
        case RewardKind::Diamonds:
            OpenConfirmation();
            if (dialog) dialog->ShowDiamondDialog(deal.reward_amount, price, deal.currency, buy);
            break;
        case RewardKind::Coins:
            OpenConfirmation();
            if (dialog) dialog->ShowDDCoinsDialog(deal.reward_amount, price, deal.currency, buy);
            break;
        case RewardKind::Card: {
            OpenConfirmation();
            const EquipmentInfo card =
                AllEquipmentData::instance ? AllEquipmentData::instance->GetByID(reward.number) : EquipmentInfo{};
            if (dialog) dialog->ShowEquipmentDialog(card, deal.reward_amount, price, deal.currency, buy);
            break;
        }
        case RewardKind::BoxBySize:
            OpenConfirmation();
            if (dialog) dialog->ShowBoxDialog(reward.number, player->max_stage, price, deal.currency, buy);
            break;
        // Unlike a box by size, which is shown for the player's max_stage, this one brings its own
        // size and stage. An unknown number returns before OpenConfirmation, so no empty pop-up is
        // left open.
        case RewardKind::CatalogueBox: {
            const BoxPreview* box =
                BoxPreviewDatabase::instance ? BoxPreviewDatabase::instance->GetByID(reward.number) : nullptr;
            if (!box) return;
            OpenConfirmation();
            if (dialog) dialog->ShowBoxDialog(box->Size, box->Stage, price, deal.currency, buy);
            break;
        }
        default: break;
        }
        return;
    }
    if (affordable) return;  // sold out: the view shows it already
    switch (NotEnoughPromptFor(deal.currency)) {
    case NotEnoughPrompt::Coins: ShowNotEnough(false); break;
    case NotEnoughPrompt::Diamonds: ShowNotEnough(true); break;
    case NotEnoughPrompt::None:
        if (engine::GameObject* holder = NotEnoughGO.Get()) holder->SetActive(true);
        break;
    }
}

engine::Routine ShopManager::BuyDailyDealIE(int index) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("index", index);
    form.AddField("level", player->level);
    const PurchaseReply reply =
        co_await Purchase("deal" + std::to_string(index), "buyDailyDeal.php", std::move(form),
                          PurchaseReply::Expect::Reward);
    // The player manager is fetched again after the wait: the pointer from before may refer to an
    // object destroyed in the meantime.
    player = Player();
    if (!player) co_return;
    if (!reply.accepted) {
        // Whatever the server did is read back; nothing flies in for a purchase not made.
        player->getProfile();
        player->UpdateEquipmentInfo();
        player->GetShopData();
        co_return;
    }
    // The reply is read here only for its form: an empty or card reply refreshes profile and
    // equipment, while boxes pass the raw text on to RevealBoxes.
    const RewardResponse::Form replyForm = RewardResponse::Read(reply.text).form;
    if (replyForm == RewardResponse::Form::Empty || replyForm == RewardResponse::Form::Card) {
        // The card itself was shown by the dialog's count-up.
        player->getProfile();
        player->UpdateEquipmentInfo();
    } else if (replyForm == RewardResponse::Form::Boxes) {
        RevealBoxes(reply.text);
    }
    // The deal kind comes from the record held now: the new shop data has not arrived yet.
    const ShopData* shop = ShopData::instance.get();
    // A download may have replaced the record with a shorter one during the wait, so the index is
    // checked again; kind 0 starts no fly-in.
    const int kind =
        shop && index < static_cast<int>(shop->DailyDeals.size()) ? shop->DailyDeals[static_cast<size_t>(index)].ID : 0;
    player->GetShopData();
    // The fly-in amounts follow from the kind, not from the reply: at level 10 kind 2 sends 20
    // coins, and kind 1 sends 3 diamonds at any level.
    if (kind == 2) FlyIn(false, 2 * player->level);
    else if (kind == 1) FlyIn(true, 3);
}

void ShopManager::BuyBox(int index) {
    PlayerManager* player = Player();
    if (!player || index < 0 || index >= static_cast<int>(BoxesOffers.size()) ||
        PurchaseInFlight("box" + std::to_string(index)))
        return;
    // The price comes from BoxesOffers and the box shown from BoxOfferRarities at the same index,
    // so the two must keep the same order.
    const float price = BoxesOffers[static_cast<size_t>(index)].price;
    if (!player->CanIBuyThis(price, "diamonds")) {
        ShowNotEnough(true);
        return;
    }
    OpenConfirmation();
    const engine::Handle<ShopManager> self(this);
    if (ConfirmationDialog* dialog = Dialog())
        dialog->ShowBoxDialog(ShopTables::BoxOfferRarities[static_cast<size_t>(index)], player->max_stage,
                              WholePrice(price), "diamonds", [self, index] {
                                  if (ShopManager* m = self.Get()) m->StartPurchase(m->BuyBoxIE(index));
                              });
}

engine::Routine ShopManager::BuyBoxIE(int index) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("index", index);
    form.AddField("max_stage", player->max_stage);
    const PurchaseReply reply = co_await Purchase("box" + std::to_string(index), "buyBox.php", std::move(form),
                                                  PurchaseReply::Expect::Boxes);
    // Exactly one of the two runs once the reply is in, so the reveal is also told when no boxes
    // will come.
    if (reply.accepted) RevealBoxes(reply.text);
    else BoxReveal::EndWithoutReveal();
}

void ShopManager::BuyCoins(int index) {
    PlayerManager* player = Player();
    if (!player || index < 0 || index >= CoinOfferTable::Count || PurchaseInFlight("coins" + std::to_string(index)))
        return;
    if (!player->CanIBuyThis(static_cast<float>(CoinOfferTable::CoinPrice(index)), "diamonds")) {
        ShowNotEnough(true);
        return;
    }
    OpenConfirmation();
    const engine::Handle<ShopManager> self(this);
    if (ConfirmationDialog* dialog = Dialog())
        dialog->ShowCoinDialog(index, [self, index] {
            if (ShopManager* m = self.Get()) m->StartPurchase(m->BuyCoinsIE(index));
        });
}

engine::Routine ShopManager::BuyCoinsIE(int index) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("index", index);
    const PurchaseReply reply = co_await Purchase("coins" + std::to_string(index), "buyCoins.php", std::move(form),
                                                  PurchaseReply::Expect::NotRead);
    // The profile is read back after a failure too, as the server may have booked the coins even
    // when its reply was lost.
    if (PlayerManager* p = Player()) p->getProfile();
    // Index 0 gives 2 * 0 + 6 = 6 and index 3 gives 12; the amount is not read from the reply.
    if (reply.accepted) FlyIn(false, 2 * index + 6);
}

void ShopManager::BuyCombo(int index) {
    PlayerManager* player = Player();
    // Index 0 is the only combo accepted, so the key "combo" needs no number, unlike those of the
    // deals, boxes and coins.
    if (!player || index != 0 || PurchaseInFlight("combo")) return;
    const int price = ShopTables::ComboPrices[0];
    if (!player->CanIBuyThis(static_cast<float>(price), "diamonds")) {
        ShowNotEnough(true);
        return;
    }
    OpenConfirmation();
    const engine::Handle<ShopManager> self(this);
    if (ConfirmationDialog* dialog = Dialog())
        dialog->ShowBoxDialog(ShopTables::ComboBoxes[0], player->max_stage, price, "diamonds", [self, index] {
            if (ShopManager* m = self.Get()) m->StartPurchase(m->BuyComboIE(index));
        });
}

engine::Routine ShopManager::BuyComboIE(int index) {
    PlayerManager* player = Player();
    if (!player) co_return;
    // The overlay opens after the player check, so the early return leaves none behind; past this
    // point both outcomes run on to HideProcessing.
    ShowProcessing();
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("index", index);
    form.AddField("max_stage", player->max_stage);
    const PurchaseReply reply =
        co_await Purchase("combo", "buySpecialCombo.php", std::move(form), PurchaseReply::Expect::Boxes);
    if (reply.accepted) RevealBoxes(reply.text);
    else BoxReveal::EndWithoutReveal();
    HideProcessing();
}

int ShopManager::SeasonDaysLeft(const std::string& seasonEnd, std::int64_t now) {
    const auto end = ServerDateTime::Parse(seasonEnd);
    if (!end || *end <= now) return 0;
    // Whole days, rounded down: 216,000 seconds are 2.5 days and give 2. Less than a day gives 0,
    // as do an ended season and an end time that does not parse.
    return static_cast<int>((*end - now) / 86'400);
}

std::string ShopManager::PassUpgradeText(int days) {
    return "You gain access to <color #A6FF6C> Automatic Chest Unlocking </color> and <color #A6FF6C>Unlimited "
           "Tournament Challange Retries*.</color> for the duration of this season.\n\n Season ends in <color "
           "#A6FF6C>" +
           std::to_string(days) + " day(s).</color> Are you sure you want to purchase the Season Pass ?";
}

void ShopManager::BuyPassUpgrade() {
    PlayerManager* player = Player();
    if (!player || PurchaseInFlight("pass")) return;
    if (!player->CanIBuyThis(static_cast<float>(ShopTables::kPassUpgradePrice), "diamonds")) {
        ShowNotEnough(true);
        return;
    }
    const ::Challange* season = ChallangeBox::instance ? ChallangeBox::instance->Season(0) : nullptr;
    // Without a season record the dialog says 0 days, and the purchase can still be confirmed.
    const int days = season ? SeasonDaysLeft(season->SeasonEndtime, ServerDateTime::NowUnix()) : 0;
    DialogObject text;
    text.Topic = "Buy Premium Pass ?";
    text.Content = PassUpgradeText(days);
    text.ConfirmText = "CONFIRM";
    text.ConfirmTextKey = "confirm";
    OpenConfirmation();
    const engine::Handle<ShopManager> self(this);
    if (ConfirmationDialog* dialog = Dialog())
        dialog->ShowTextDialog(text, [self] {
            if (ShopManager* m = self.Get()) m->StartPassUpgrade();
        });
}

void ShopManager::StartPassUpgrade() { StartPurchase(BuyPassUpgradeIE()); }

engine::Routine ShopManager::BuyPassUpgradeIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    // The outcome is not looked at: profile and shop data are requested again either way, so what
    // the player owns is taken from the server and not assumed here.
    co_await Purchase("pass", "buyPassUpgrade.php", std::move(form), PurchaseReply::Expect::NotRead);
    if (PlayerManager* p = Player()) {
        p->getProfile();
        p->GetShopData();
    }
}
