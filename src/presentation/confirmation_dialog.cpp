/*
 * Fills and opens one shared confirmation dialog for texts, coins, diamonds, equipment and boxes.
 * Each public Show method picks the layout and section, writes its texts and pictures, and ends in
 * ShowDialog, which ties the yes buttons to the caller's action and scales the panel in.
 * Confirming closes the dialog at once, except for equipment: there AddCardsAnimation runs the
 * action and the count-ups, and the dialog closes a second after they end.
 */
#include "presentation/confirmation_dialog.h"

#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/coin_offer_table.h"
#include "presentation/dialog_card.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"

namespace {

// Serves both as the currency value that marks a free offer and as the caption of the yes button;
// the comparison is exact, so "Free" would count as a priced offer.
constexpr const char* kFree = "FREE";

// This and the helpers below skip an emptied handle, so a layout that lacks a widget can still be
// shown.
void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

void SetSprite(const engine::Handle<engine::Image>& image, engine::SpriteRef sprite) {
    if (engine::Image* i = image.Get()) i->sprite = std::move(sprite);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void ShowWindow(const engine::Handle<UIWindow>& window, bool shown) {
    if (UIWindow* w = window.Get()) {
        if (shown) w->Show();
        else w->Hide(false);
    }
}

}  // namespace

void ConfirmationDialog::Awake() {
    instance = this;  // the newest dialog wins
    auto find = [](const engine::Handle<engine::Label>& label) {
        engine::Label* l = label.Get();
        // A label without a LocalizedText beside it yields an empty handle, which users of the
        // binding have to check.
        return engine::Handle<LocalizedText>(l ? l->GetComponent<LocalizedText>() : nullptr);
    };
    TopicLocText = find(TopicText);
    ContentLocText = find(ContentText);
    YesLocText = find(YesText);
}

void ConfirmationDialog::OnEnable() {
    // The count-up reports its end through this shared event; being subscribed only while enabled
    // keeps a disabled dialog from starting the closing routine.
    subscriptions_.Add(MyUIEvents::OnAddCardsAnimationFinish, this, [this] { CloseWithDelay(); });
}

void ConfirmationDialog::OnDisable() { subscriptions_.Clear(); }

void ConfirmationDialog::OnDestroy() {
    // A dialog that woke later may hold the instance by now, and it must stay registered when this
    // one goes.
    if (instance.Get() == this) instance.Reset();
}

bool ConfirmationDialog::IsOpen() const {
    const engine::GameObject* root = Root.Get();
    // Looks at the whole hierarchy, so a root that is switched on under an inactive parent counts
    // as closed.
    return root && root->activeInHierarchy();
}

// Prepares the layout shared by all dialogs but the box one. Exactly one section is switched on
// and the other four off, so nothing of the previous offer stays visible. Block is hidden here
// because an equipment purchase shows it and does not hide it again.
void ConfirmationDialog::StartGeneral(Section section) {
    SetActive(NonBox, true);
    SetActive(Box, false);
    if (UIWindow* block = Block.Get()) block->Hide(false);
    SetActive(DDCoins, section == Section::DDCoins);
    SetActive(Coins, section == Section::Coins);
    SetActive(Equipment, section == Section::Equipment);
    SetActive(Text, section == Section::Text);
    SetActive(Diamonds, section == Section::Diamonds);
}

void ConfirmationDialog::YesWithIcon(bool withIcon) {
    ShowWindow(WithIcon, withIcon);
    ShowWindow(WithoutIcon, !withIcon);
}

// A free offer says so on its yes button; a priced one shows the price beside its currency.
void ConfirmationDialog::ShowPrice(const std::string& currency, int price, bool inDiamonds) {
    // The price is not written for a free offer; YesWithIcon(false) hides the window with the
    // icon.
    if (currency == kFree) {
        YesWithIcon(false);
        SetText(YesText, kFree);
        return;
    }
    YesWithIcon(true);
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    // The icon follows inDiamonds alone; the currency string only decides whether the offer is
    // free.
    SetSprite(CurrencyImage, assets ? (inDiamonds ? assets->DiamondIcon : assets->CoinIcon) : nullptr);
    SetText(PriceText, DigitPattern::Amount(price));
}

void ConfirmationDialog::ShowTextDialog(const DialogObject& dialog, Action EventToHappen) {
    StartGeneral(Section::Text);
    SetText(TopicText, dialog.Topic);
    SetText(ContentText, dialog.Content);
    SetText(YesText, dialog.ConfirmText);
    // The plain caption is set first and the key applied after it, so the key's text has the last
    // word. Topic and content are shown as given.
    if (LocalizedText* yes = YesLocText.Get()) yes->UpdateTextKey(dialog.ConfirmTextKey);
    YesWithIcon(false);
    ShowDialog(std::move(EventToHappen), true);
}

void ConfirmationDialog::ShowTextDialog(const std::string& DialogText, const std::string& Topic,
                                        const std::string& ConfirmText, Action EventToHappen) {
    StartGeneral(Section::Text);
    SetText(TopicText, Topic);
    SetText(ContentText, DialogText);
    SetText(YesText, ConfirmText);
    YesWithIcon(false);
    ShowDialog(std::move(EventToHappen), true);
}

// Takes only the offer's index, as name, amount and price all come from CoinOfferTable: index 2
// asks "Get Wagon of Coins ?" for 100000 coins at 4500 diamonds. These packs always show the
// diamond icon.
void ConfirmationDialog::ShowCoinDialog(int index, Action EventToHappen) {
    StartGeneral(Section::Coins);
    SetText(TopicText, "Get " + CoinOfferTable::CoinOfferName(index) + " ?");
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    SetSprite(CoinsImage, assets ? assets->ShopCoins.At(index) : nullptr);
    SetText(CoinsAmountText, DigitPattern::Amount(CoinOfferTable::CoinAmount(index)));
    SetText(PriceText, DigitPattern::Amount(CoinOfferTable::CoinPrice(index)));
    YesWithIcon(true);
    SetSprite(CurrencyImage, assets ? assets->DiamondIcon : nullptr);
    ShowDialog(std::move(EventToHappen), true);
}

void ConfirmationDialog::ShowDiamondDialog(int amount, int price, const std::string& currency, Action EventToHappen) {
    StartGeneral(Section::Diamonds);
    SetText(TopicText, "Get " + std::to_string(amount) + " diamonds ?");
    SetText(DiaondsAmountText, DigitPattern::Amount(amount));
    ShowPrice(currency, price, /*inDiamonds=*/false);
    ShowDialog(std::move(EventToHappen), true);
}

void ConfirmationDialog::ShowDDCoinsDialog(int amount, int price, const std::string& currency, Action EventToHappen) {
    StartGeneral(Section::DDCoins);
    SetText(TopicText, "Get " + std::to_string(amount) + " coins ?");
    SetText(DDCoinsAmountText, DigitPattern::Amount(amount));
    ShowPrice(currency, price, /*inDiamonds=*/true);
    ShowDialog(std::move(EventToHappen), true);
}

void ConfirmationDialog::ShowEquipmentDialog(const EquipmentInfo& Card, int CardsGained, int Price,
                                             const std::string& Currency, Action EventToHappen) {
    StartGeneral(Section::Equipment);
    SetText(TopicText, "Get " + Card.name + " ?");
    // The widget draws a copy marked as owned; the catalogue's own record is left as
    // it is until a purchase is confirmed and the cards are downloaded again.
    EquipmentInfo shown = Card;
    shown.owns = true;
    if (DialogCard* card = EquipCard.Get()) {
        card->ShowItemCard(shown, false);
        card->ShowCardsGained(CardsGained);
    }
    ShowPrice(Currency, Price, /*inDiamonds=*/false);
    // The caller's action is wrapped, so confirming starts the card animation, which runs the
    // action itself. Passing false keeps the root open, since closing it at once would hide the
    // count-up.
    ShowDialog([this, CardsGained, action = std::move(EventToHappen)] { AddCardsAnimation(CardsGained, action); },
               false);
}

// Switches to the box layout by itself instead of through StartGeneral, turning all five other
// sections off. Name, coins and card counts come from the preview for this stage and size; the
// price and currency come from the caller.
void ConfirmationDialog::ShowBoxDialog(int BoxSize, int BoxStage, int BoxPrice, const std::string& Currency,
                                       Action EventToHappen) {
    SetActive(NonBox, false);
    SetActive(Box, true);
    for (const auto* section : {&DDCoins, &Coins, &Equipment, &Text, &Diamonds}) SetActive(*section, false);
    if (UIWindow* block = Block.Get()) block->Hide(false);

    const BoxPreviewDatabase* catalogue = BoxPreviewDatabase::instance.get();
    const BoxPreview* preview = catalogue ? catalogue->GetByStageSize(BoxStage, BoxSize) : nullptr;
    // A missing preview is logged but does not stop the dialog: it opens with an empty name, 0
    // coins and no card rows.
    if (!preview) {
        engine::Log::Error("No box preview for stage " + std::to_string(BoxStage) + " and size " +
                           std::to_string(BoxSize) + (catalogue ? "" : " (no box catalogue)"));
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    SetSprite(BoxImage, assets ? assets->BoxesClosed.At(BoxSize) : nullptr);
    SetText(BoxNameText, preview ? preview->Name : "");
    SetText(BoxStageName, PreloadedAssets::ArenaNames[BoxStage]);
    SetText(BoxStageText, "Stage " + std::to_string(BoxStage));
    SetSprite(BoxStageImage, assets ? assets->StageLogos.At(BoxStage) : nullptr);
    SetText(BoxPriceText, DigitPattern::Amount(BoxPrice));
    SetText(BoxCoinsAmount, DigitPattern::Amount(preview ? preview->Coins : 0));
    // The order must match CardsContained and CardsAmount, which are read with the same index.
    const std::array<int, 4> counts =
        preview ? std::array<int, 4>{preview->Amateur, preview->Professional, preview->Champion, preview->Legendary}
                : std::array<int, 4>{0, 0, 0, 0};
    for (size_t i = 0; i < counts.size(); ++i) {
        // Counts of {8, 2, 0, 0} show the first two card rows and hide the last two, whose texts
        // are left untouched.
        SetActive(CardsContained[i], counts[i] > 0);
        if (counts[i] > 0) SetText(CardsAmount[i], DigitPattern::CardCount(counts[i]));
    }
    const bool free = Currency == kFree;
    ShowWindow(BoxWithoutIcon, free);
    ShowWindow(BoxWithIcon, !free);
    if (free) SetText(YesText, kFree);
    ShowDialog(std::move(EventToHappen), true);
}

void ConfirmationDialog::CloseRoot() {
    if (engine::GameObject* root = Root.Get()) root->SetActive(false);
}

// Common last step of the Show methods. It replaces the stored dialog, rewires the buttons,
// shrinks the panels, opens the root and then starts the scaling. With hide true, confirming also
// closes the root; with false, the action must see to the closing.
void ConfirmationDialog::ShowDialog(Action EventToHappen, bool hide) {
    dialog_ = DialogObject{};
    dialog_.confirmEvent.push_back(std::move(EventToHappen));
    const auto confirm = dialog_.confirmEvent;  // each listener keeps its own copy of the action
    for (const auto* handle : {&YesButton, &BoxYesButton}) {
        engine::Button* button = handle->Get();
        if (!button) continue;
        // The buttons serve one offer after another; without this, a tap would also run the
        // actions of earlier offers.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [confirm] {
            for (const auto& action : confirm)
                if (action) action();
        });
        if (hide) button->onClick.AddListener(this, [this] { CloseRoot(); });
    }
    if (engine::Button* background = BackgroundButton.Get()) {
        background->onClick.RemoveAllListeners();
        // Tapping beside the dialog cancels it: the root closes and the action is not run.
        background->onClick.AddListener(this, [this] { CloseRoot(); });
    }
    // Shrunk while the root is still off, so that the panel does not flash at full size before it
    // grows.
    for (const auto* layout : {&BoxTransform, &NonBoxTransform})
        if (engine::GameObject* panel = layout->Get()) panel->transform().SetLocalScale(engine::Vector3(0.0f));
    if (engine::GameObject* root = Root.Get()) root->SetActive(true);
    // Only after the root is on can a panel count as active in the hierarchy. That picks the
    // layout in use, which grows to full size in 0.2 seconds.
    for (const auto* layout : {&BoxTransform, &NonBoxTransform})
        if (engine::GameObject* panel = layout->Get(); panel && panel->activeInHierarchy())
            engine::Tweens::Scale(*panel, 1.0f, 0.2f);
}

// Runs as the confirm action of the equipment dialog. The purchase action goes first, then two
// count-ups move in opposite directions: for 5 cards the gained number changes by -5 while the
// fill text changes by +5. Their end event leads to CloseWithDelay.
void ConfirmationDialog::AddCardsAnimation(int amountAdded, Action EventToHappen) {
    if (engine::GameObject* root = Root.Get()) root->SetActive(true);
    if (UIWindow* block = Block.Get()) block->Show();
    if (EventToHappen) EventToHappen();
    if (amountAdded == 0) {
        // No count-up runs for nothing gained, so no end event will come: close as
        // after any other count-up.
        CloseWithDelay();
        return;
    }
    if (textAnimation1* gained = CardsGainedAnim.Get()) gained->ChangeValueSequenceStart(-amountAdded, 10, false, 0.2f);
    if (textAnimation1* fill = FillTextAnim.Get()) fill->ChangeValueSequenceStart(amountAdded, 10, false, 0.2f);
}

void ConfirmationDialog::CloseWithDelay() {
    delay = 1.0f;
    engine::StartCoroutine(*this, CloseWithDelayIE());
}

// Waits so that the final numbers can be read. The root is checked again afterwards, because a tap
// on the background may have closed it meanwhile.
engine::Routine ConfirmationDialog::CloseWithDelayIE() {
    co_await engine::WaitSeconds{delay};
    if (engine::GameObject* root = Root.Get(); root && root->activeInHierarchy()) root->SetActive(false);
}
