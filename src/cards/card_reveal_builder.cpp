#include "cards/card_reveal_builder.h"

#include "cards/card_reveal_manager.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

CardRevealManager& CardRevealBuilder::Build(engine::GameObject& holder) {
    using F = UiFactory;
    holder.SetActive(false);
    holder.AddComponent<engine::CanvasGroup>();
    UIWindow& window = holder.AddComponent<UIWindow>();
    CardRevealManager& reveal = holder.AddComponent<CardRevealManager>();
    reveal.thisWindow = &window;
    F::ModalBackdrop(holder, F::kHidden);
    // A tap anywhere hides the reveal: a clear button over the backdrop takes it.
    engine::Button& hide = F::ButtonObject(&holder, "CardRevealHideButton", {0, 0}, {1920, 1080});
    engine::RectTransform::Of(hide.gameObject()).Stretch();
    hide.gameObject().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    reveal.HideButton = &hide;
    reveal.ShineImage = &F::Picture(&holder, "CardRevealShine", "Shine", {0, 40}, {600, 600});
    reveal.ShineImage->raycastTarget = false;
    EquipmentSlot& card = EquipmentSlotBuilder::Build(&holder, "RevealCard", {0, 40});
    card.transform().SetLocalScale({1.4f, 1.4f, 1.0f});
    // The card is only shown: a tap on it, as anywhere on the reveal, reaches the hide button
    // beneath instead of stopping at the card's own inert button.
    card.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    reveal.CurrentCard = &card;
    reveal.CardTransform = &card.gameObject();
    reveal.CurrentCardTextAnimation = card.FillTextAnimation;
    reveal.CardNameText = &F::Text(&holder, "CardRevealNameText", "", {0, 330}, {800, 70}, 48.0f);
    reveal.CardSetNameText = &F::Text(&holder, "CardRevealSetNameText", "", {0, 270}, {800, 50}, 32.0f);
    engine::GameObject& coins = F::Panel(&holder, "CardRevealCoinsPanel", {0, -330}, {400, 80});
    F::Picture(&coins, "CoinIcon", "CoinIcon", {-80, 0}, {60, 60}).raycastTarget = false;
    reveal.CoinsText = &F::Text(&coins, "CardRevealCoinsText", "", {40, 0}, {200, 60}, 36.0f);
    reveal.CoinsTransform = &coins;
    coins.SetActive(false);
    // Awake once, hidden, so that the reveal answers its link before its first card.
    holder.SetActive(true);
    return reveal;
}
