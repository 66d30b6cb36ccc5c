#pragma once

#include <memory>

#include "boxes_shop/box_reveal.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class EquipmentSlot;
class UIWindow;
class textAnimation1;
struct EquipmentInfo;

// The reveal of one card a reward has just granted: the card grows into view with its
// name and set, its count rises by the cards gained, a new-card tag and the coins that
// came with it show; then the profile and the cards are downloaded again. It answers the
// scene's CardRevealLink, through which a "Card;..." reward reply reaches it.
class CardRevealManager : public engine::Component, public CardRevealHooks {
public:
    static CardRevealManager* instance() { return instance_.Get(); }

    engine::Handle<EquipmentSlot> CurrentCard;
    engine::Handle<engine::GameObject> CardTransform, CoinsTransform;
    engine::Handle<engine::Label> CardNameText, CardSetNameText, CoinsText;
    engine::Handle<textAnimation1> CurrentCardTextAnimation;
    engine::Handle<engine::Image> ShineImage;
    engine::Handle<engine::Button> HideButton;
    float animationDuration = 1.0f;
    std::shared_ptr<EquipmentInfo> thisCard;
    engine::Handle<engine::GameObject> CardNameTransform, CardSetNameTransform;
    engine::Handle<UIWindow> thisWindow;

    void Awake() override;
    void OnDestroy() override;

    // The caller activates the reveal's object first; newCard is 1 for a card the player did not have.
    void ShowCard(int cardID, int cardsGained, int coinsGained, int newCard);
    void ShowCard(int cardID, int cardsGained, int coinsGained, bool newCard) override {
        ShowCard(cardID, cardsGained, coinsGained, newCard ? 1 : 0);
    }
    void HideReveal();

private:
    engine::Routine EnableHideButton();

    static inline engine::Handle<CardRevealManager> instance_;
    bool registered_ = false;
};
