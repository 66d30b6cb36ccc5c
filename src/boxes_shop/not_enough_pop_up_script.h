#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class UIWindow;

// The prompt of every screen that sells for coins or diamonds when the player has too
// few: it names the missing currency and offers the matching shop section.
class NotEnoughPopUpScript : public engine::Component {
public:
    enum class MissingCurrency { Coins = 0, Diamonds = 1 };

    static NotEnoughPopUpScript* instance() { return instance_.Get(); }

    engine::Handle<UIWindow> BackgroundWindow, PopUpWindow;
    engine::Handle<engine::Label> PopUpText;
    engine::Handle<engine::Button> ShopButton, CancelButton, BackgroundButton;

    void Awake() override;
    void OnDestroy() override;

    void ShowPopUp(MissingCurrency missingCurrency);
    void HidePopUp();

private:
    static inline engine::Handle<NotEnoughPopUpScript> instance_;
    bool registered_ = false;
};
