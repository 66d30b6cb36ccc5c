#pragma once

#include <array>
#include <functional>
#include <string>

#include "cards/equipment_info.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "presentation/dialog_object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class DialogCard;
class LocalizedText;
class UIWindow;
class textAnimation1;

// The one pop-up through which screens ask for confirmation: a text question, or
// an offer (coin pack, diamonds, coins, a card, a box) with its price. Yes runs the
// caller's action and closes the dialog; a tap on the background closes it without
// the action. For a card, Yes keeps the dialog open for the count-up of the cards
// gained and closes it one second after the count-up ends.
//
// The component sits on an object that stays active; the dialog's root below it is
// active while the dialog is open.
class ConfirmationDialog : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline engine::Handle<ConfirmationDialog> instance;

    engine::Handle<engine::Button> BackgroundButton, YesButton, BoxYesButton;
    engine::Handle<engine::Label> TopicText, ContentText, PriceText, BoxPriceText, YesText;
    engine::Handle<LocalizedText> TopicLocText, ContentLocText, YesLocText;
    engine::Handle<engine::GameObject> DDCoins;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::GameObject> Coins, Equipment, Diamonds, Text;
    engine::Handle<UIWindow> WithIcon, WithoutIcon, BoxWithIcon, BoxWithoutIcon, Block;
    engine::Handle<engine::GameObject> Box, NonBox;
    engine::Handle<engine::GameObject> BoxTransform, NonBoxTransform;
    engine::Handle<DialogCard> EquipCard;
    engine::Handle<engine::Image> CoinsImage, BoxImage, BoxStageImage, CurrencyImage;
    engine::Handle<engine::Label> CoinsAmountText, DDCoinsAmountText, DiaondsAmountText, BoxNameText, BoxStageName,
        BoxStageText, BoxCoinsAmount;
    std::array<engine::Handle<engine::Label>, 4> CardsAmount;
    std::array<engine::Handle<engine::GameObject>, 4> CardsContained;
    engine::Handle<textAnimation1> FillTextAnim, CardsGainedAnim;
    float delay = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowTextDialog(const DialogObject& dialog, Action EventToHappen);
    void ShowTextDialog(const std::string& DialogText, const std::string& Topic, const std::string& ConfirmText,
                        Action EventToHappen);
    void ShowCoinDialog(int index, Action EventToHappen);
    void ShowDiamondDialog(int amount, int price, const std::string& currency, Action EventToHappen);
    void ShowDDCoinsDialog(int amount, int price, const std::string& currency, Action EventToHappen);
    void ShowEquipmentDialog(const EquipmentInfo& Card, int CardsGained, int Price, const std::string& Currency,
                             Action EventToHappen);
    void ShowBoxDialog(int BoxSize, int BoxStage, int BoxPrice, const std::string& Currency, Action EventToHappen);
    void ShowDialog(Action EventToHappen, bool hide);
    void AddCardsAnimation(int amountAdded, Action EventToHappen);
    void CloseWithDelay();

    bool IsOpen() const;
    // The record of the last ShowDialog, holding its one action.
    const DialogObject& currentDialog() const { return dialog_; }

private:
    enum class Section { DDCoins, Coins, Equipment, Text, Diamonds };
    void StartGeneral(Section section);
    void YesWithIcon(bool withIcon);
    void ShowPrice(const std::string& currency, int price, bool inDiamonds);
    void CloseRoot();
    engine::Routine CloseWithDelayIE();

    DialogObject dialog_;
    engine::ScopedSubscriptions subscriptions_;
};
