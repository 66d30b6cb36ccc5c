/*
 * Assembles a screen's currency prompt in code: a full-screen holder carries the
 * NotEnoughPopUpScript, and two windows under it form the background and the dialog. The windows,
 * the dialog's text and the three buttons are stored in the script's handles as they are made, so
 * the script needs no lookup by object name. The holder is switched off last and handed back
 * inactive.
 */
#include "boxes_shop/not_enough_prompt_builder.h"

#include "boxes_shop/not_enough_pop_up_script.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

engine::GameObject& NotEnoughPromptBuilder::Build(engine::GameObject& canvas) {
    using F = UiFactory;
    engine::GameObject& holder = F::FullScreen(&canvas, "NotEnoughGO");
    NotEnoughPopUpScript& prompt = holder.AddComponent<NotEnoughPopUpScript>();
    UIWindow& background = F::Window(&holder, "NotEnoughBackground", {0, 0}, {1920, 1080}, false);
    engine::RectTransform::Of(background.gameObject()).Stretch();
    prompt.BackgroundWindow = &background;
    // The backdrop shows and hides with the background window, whose clear face takes a tap beside the prompt.
    F::ModalBackdrop(background.gameObject());
    engine::Button& backgroundButton = background.gameObject().AddComponent<engine::Button>();
    background.gameObject().AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    prompt.BackgroundButton = &backgroundButton;
    UIWindow& popUp = F::Window(&holder, "NotEnoughPopUp", {0, 0}, {800, 450}, false);
    popUp.gameObject().AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    prompt.PopUpWindow = &popUp;
    // Starts empty because the wording depends on which currency is missing.
    prompt.PopUpText = &F::Text(&popUp.gameObject(), "NotEnoughText", "", {0, 80}, {720, 160}, 36.0f);
    // Shop and Cancel mirror each other around x = 0: 300 apart and 260 wide, they leave a gap of
    // 40.
    prompt.ShopButton = &F::ButtonObject(&popUp.gameObject(), "NotEnoughShopButton", {150, -140}, {260, 100});
    F::Text(&prompt.ShopButton->gameObject(), "Text", "Shop", {0, 0}, {260, 100}, 34.0f);
    prompt.CancelButton = &F::ButtonObject(&popUp.gameObject(), "NotEnoughCancelButton", {-150, -140}, {260, 100});
    F::Text(&prompt.CancelButton->gameObject(), "Text", "Cancel", {0, 0}, {260, 100}, 34.0f);
    holder.SetActive(false);
    return holder;
}
