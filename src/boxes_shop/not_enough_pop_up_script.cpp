/*
 * Shows one shared prompt for missing coins or diamonds and leads to the matching shop. Awake
 * claims the single instance and wires the closing buttons; ShowPopUp sets the text and rewires
 * the shop button for the currency before opening both windows.
 */
#include "boxes_shop/not_enough_pop_up_script.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

void NotEnoughPopUpScript::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of NotEnoughPopUpScript found");
        // A duplicate removes its whole game object and returns before wiring any button.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    registered_ = true;
    if (CancelButton) CancelButton->onClick.AddListener(this, [this] { HidePopUp(); });
    if (BackgroundButton) BackgroundButton->onClick.AddListener(this, [this] { HidePopUp(); });
}

void NotEnoughPopUpScript::OnDestroy() {
    // A destroyed duplicate must not clear the handle that the first instance holds.
    if (registered_ && instance_.Get() == this) instance_.Reset();
}

void NotEnoughPopUpScript::ShowPopUp(MissingCurrency missingCurrency) {
    const bool diamonds = missingCurrency == MissingCurrency::Diamonds;
    if (PopUpText)
        PopUpText->SetText(diamonds ? "You don't have enough diamonds for this purchase."
                                    : "You don't have enough coins for this purchase.");
    if (engine::Button* shop = ShopButton.Get()) {
        // Listeners would otherwise pile up with each showing, and a press could open the shop of
        // an earlier currency as well.
        shop->onClick.RemoveAllListeners();
        shop->onClick.AddListener(this, [this] { HidePopUp(); });
        shop->onClick.AddListener(this, [diamonds] {
            PlayerManager* player = PlayerManager::Instance();
            if (!player) return;
            if (diamonds) player->GoToDiamondsShop();
            else player->GoToCoinsShop();
        });
    }
    if (UIWindow* background = BackgroundWindow.Get()) {
        // The object is switched on before its window is asked to show.
        background->gameObject().SetActive(true);
        background->Show();
    }
    if (UIWindow* popUp = PopUpWindow.Get()) {
        popUp->gameObject().SetActive(true);
        popUp->ShowWithAnim();
    }
}

void NotEnoughPopUpScript::HidePopUp() {
    if (UIWindow* popUp = PopUpWindow.Get()) popUp->Hide(false);
    if (UIWindow* background = BackgroundWindow.Get()) background->Hide(true);
}
