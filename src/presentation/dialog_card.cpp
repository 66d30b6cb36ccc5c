/*
 * Copies an equipment record into the card and writes it to whichever parts are wired, so
 * shownCard() keeps returning the values last shown even if the caller's record changes.
 */
#include "presentation/dialog_card.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"

void DialogCard::ShowItemCard(const EquipmentInfo& newEquipmentCard, bool /*isBoxOpening*/) {
    card_ = newEquipmentCard;
    if (engine::Label* l = NameText.Get()) l->SetPlainText(card_.name);
    if (engine::Label* l = LevelText.Get()) l->SetText(std::to_string(card_.level));
    if (engine::GameObject* m = NotOwnedMark.Get()) m->SetActive(!card_.owns);
    // Without loaded assets the texts and the ownership mark still change, but both pictures stay
    // as they were.
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        if (engine::Image* i = Picture.Get()) i->sprite = assets->GetEquipmentSprite(card_.ID, card_.slot);
        if (engine::Image* i = RarityStrip.Get()) i->sprite = assets->CardRarityIcons.At(card_.rarity);
    }
}

void DialogCard::ShowCardsGained(int amount) {
    if (engine::Label* l = CardsGainedText.Get()) l->SetText(std::to_string(amount));
}
