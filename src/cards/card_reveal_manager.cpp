/*
 * Presents one granted card and then refreshes the player's data. ShowCard blocks the hide button,
 * starts the parts growing from nothing, fills them from the shared record and ends with the
 * profile and equipment requests. A coroutine gives the button back after half a second, and a
 * click on it closes the reveal. The first instance to wake answers the scene's link until it is
 * destroyed.
 */
#include "cards/card_reveal_manager.h"

#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

void CardRevealManager::Awake() {
    // A further instance leaves the link alone but still sets up its own handles and hide button
    // below.
    if (!instance_ || instance_.Get() == this) {
        instance_ = this;
        CardRevealLink::Register(*this, *this);
        registered_ = true;
    }
    if (!thisWindow) thisWindow = gameObject().GetComponent<UIWindow>();
    // The name objects are taken from their labels, so ShowCard can scale them together with the
    // card.
    if (CardNameText) CardNameTransform = &CardNameText->gameObject();
    if (CardSetNameText) CardSetNameTransform = &CardSetNameText->gameObject();
    if (engine::Button* hide = HideButton.Get()) hide->onClick.AddListener(this, [this] { HideReveal(); });
}

void CardRevealManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    // Only an instance that registered the link removes it.
    if (registered_) CardRevealLink::Unregister(*this);
}

// Taps in the first half second do not close the reveal, because ShowCard has turned the button
// off.
engine::Routine CardRevealManager::EnableHideButton() {
    co_await engine::WaitSeconds(0.5);
    if (engine::Button* hide = HideButton.Get()) hide->interactable = true;
}

void CardRevealManager::ShowCard(int cardID, int cardsGained, int coinsGained, int newCard) {
    if (engine::Button* hide = HideButton.Get()) hide->interactable = false;
    gameObject().SetActive(true);
    engine::StartCoroutine(*this, EnableHideButton());

    // The panel may still be showing from an earlier reveal. It comes back below only when this
    // reward has coins.
    if (engine::GameObject* coins = CoinsTransform.Get()) coins->SetActive(false);
    for (const engine::Handle<engine::GameObject>& part : {CardTransform, CardNameTransform, CardSetNameTransform}) {
        if (engine::GameObject* o = part.Get()) {
            // Width and height start at zero while depth stays 1, and the tween then brings the
            // scale to 1.
            o->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
            engine::Tweens::Scale(*o, 1.0f, animationDuration).SetTarget(o);
        }
    }
    if (UIWindow* window = thisWindow.Get()) window->Show();

    // The shared record: the reveal marks it owned until the download below replaces it.
    thisCard = AllEquipmentData::SharedByID(cardID);
    thisCard->owns = true;
    EquipmentSlot* widget = CurrentCard.Get();
    if (widget != nullptr) {
        widget->ShowItemCard(thisCard, false);
        widget->ShowCardsGained(cardsGained);
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Label* name = CardNameText.Get()) name->SetText(thisCard->name);
    if (engine::Label* set = CardSetNameText.Get(); set != nullptr && assets != nullptr) {
        set->SetText(assets->SetNames.At(thisCard->set));
    }
    if (widget != nullptr) {
        // Set after ShowItemCard has drawn the widget, so the reveal has the last word on the
        // button and the tag.
        if (engine::Button* own = widget->ThisButton.Get()) own->interactable = false;
        if (engine::GameObject* tag = widget->NewTag.Get()) tag->SetActive(newCard == 1);
    }
    if (textAnimation1* count = CurrentCardTextAnimation.Get()) count->ChangeValue(cardsGained, 1.0f, 0.2f, false);
    if (coinsGained > 0) {
        if (engine::Label* coins = CoinsText.Get()) coins->SetText(std::to_string(coinsGained));
        if (engine::GameObject* panel = CoinsTransform.Get()) panel->SetActive(true);
    }
    if (widget != nullptr) widget->UpdateFillBar();
    // The requests come last, when the card is already on show, so the reveal does not wait for
    // their replies.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->getProfile();
        player->UpdateEquipmentInfo();
    }
}

void CardRevealManager::HideReveal() {
    if (UIWindow* window = thisWindow.Get()) {
        // With a UIWindow the reveal closes with its animation. Without one the object is switched
        // off at once.
        window->HideWithAnim(true);
    } else {
        gameObject().SetActive(false);
    }
}
