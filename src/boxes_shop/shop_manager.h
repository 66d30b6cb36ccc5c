#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "boxes_shop/offer_item_info.h"
#include "boxes_shop/purchase_reply.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"
#include "engine/task.h"
#include "engine/tween.h"
#include "engine/web_form.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class ScrollList;
}  // namespace engine

class BoxDetailShopScript;
class OfferItemScript;
class PlayerFrameManager;
class ShopButtonScript;

// The shop scene's controller: one long horizontal scroll of seven sections with a row
// of tabs that follows it, the daily deals with their reset countdown, the fixed box and
// coin offers, the pass upgrade and the processing overlay.
class ShopManager : public engine::Component, public engine::SingleInstance<ShopManager> {
public:
    static constexpr float kSnapSeconds = 0.4f;

    // --- references set in the scene -----------------------------------------------------
    engine::Handle<engine::GameObject> TabContainer, DailyDealContainer, PassUpgrade, TimeRemWindow, ProcessingGO,
        BoxDetailGO, BuyConfirmPopUpGO, NotEnoughGO, BoxOpeningGO, InactivityWindow;
    std::vector<engine::Handle<engine::RectTransform>> ShopSectionTransform, ShopSectionMidpoints;
    engine::Handle<engine::ScrollList> ScrollView;
    engine::Handle<engine::RectTransform> Content;
    std::vector<engine::Handle<engine::GameObject>> ShopButtonsGO;
    std::vector<engine::Handle<OfferItemScript>> BoxOfferScripts, CoinOffersScript;
    engine::Handle<engine::Label> ResetTimeText, ProcessingText, InactivityText;
    engine::Handle<BoxDetailShopScript> BoxDetailScript;
    std::vector<engine::Handle<PlayerFrameManager>> TopBars;
    engine::Handle<engine::Button> ReloadButton;

    // --- run-time state ---------------------------------------------------------------------
    std::vector<OfferItemInfo> BoxesOffers, CoinOffers;
    std::vector<engine::Handle<ShopButtonScript>> ShopButtons;
    std::vector<engine::Handle<OfferItemScript>> dailyDeals;
    int count = 0;
    std::int64_t time_rem_ticks = 0;

    static ShopManager* Instance() { return instance(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowOffers();
    void SelectButton(int section);
    void SnapTo(engine::RectTransform& target);
    void UpdateTopBars();
    void GoHome();
    void ShopBoxesI(int index);
    void ShowProcessing();
    void HideProcessing();
    // One run of the reset countdown.
    void UpdateResetTimer();

    // --- purchases ------------------------------------------------------------------------
    void BuyDailyDeal(int index);
    void BuyBox(int index);
    void BuyCoins(int index);
    void BuyCombo(int index);
    void BuyPassUpgrade();
    void StartPassUpgrade();
    engine::Routine BuyDailyDealIE(int index);
    engine::Routine BuyBoxIE(int index);
    engine::Routine BuyCoinsIE(int index);
    engine::Routine BuyComboIE(int index);
    engine::Routine BuyPassUpgradeIE();
    // The whole days left in the current season, for the pass upgrade's text.
    static int SeasonDaysLeft(const std::string& seasonEnd, std::int64_t now);
    static std::string PassUpgradeText(int days);
    // That item's purchase request is on its way: its buy button waits for the reply.
    bool PurchaseInFlight(const std::string& item) const { return inFlight_.count(item) > 0; }

    // The content's x at which `target` sits at the view's origin (the tab tracking's S).
    float SectionX(const engine::RectTransform& target) const;
    float ContentX() const;
    // How far right of the content's left edge `target`'s left edge lies, in the content's units.
    static float LocalOffset(const engine::RectTransform& content, const engine::RectTransform& target);

private:
    engine::Routine ResetTimerLoop();
    engine::Routine ProcessingLoop();
    void ProcessingStep();
    // Posts a purchase and reads its reply by the purchase rule (purchase_reply.h); a reply
    // that is not accepted has been shown on the error panel (or the multi-login window).
    engine::Task<PurchaseReply> Purchase(std::string item, std::string script, engine::WebForm form,
                                         PurchaseReply::Expect expect);
    // Starts a purchase routine unless one is on its way.
    void StartPurchase(engine::Routine routine);
    // Reads a box reply into the shared reveal record and starts the reveal; false when
    // the reply is not such a record.
    bool RevealBoxes(const std::string& reply);
    void FlyIn(bool diamonds, int amount);
    void ShowNotEnough(bool diamonds);
    void OpenConfirmation();

    std::set<std::string> inFlight_;

    bool claimed_ = false;
    engine::ScopedSubscriptions shown_;
    engine::RoutineHandle processing_;
    engine::Tween snap_;
};
