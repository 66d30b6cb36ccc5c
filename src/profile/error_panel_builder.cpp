#include "profile/error_panel_builder.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/ui_factory.h"
#include "profile/error_message.h"

engine::GameObject& ErrorPanelBuilder::Build(engine::GameObject& canvas) {
    using F = UiFactory;
    engine::GameObject& holder = F::FullScreen(&canvas, "ErrorMessage");
    ErrorMessage& error = holder.AddComponent<ErrorMessage>();
    // The panel shows over a backdrop that hides the screen whose request failed.
    engine::GameObject& screen = F::FullScreen(&holder, "ErrorScreen");
    F::ModalBackdrop(screen);
    engine::GameObject& panel = F::Panel(&screen, "ErrorPanel", {0, 0}, {900, 700});
    panel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    error.ErrorText = &F::Text(&panel, "ErrorText", "", {0, 100}, {800, 400}, 36.0f);
    engine::Button& reload = F::ButtonObject(&panel, "ErrorReloadButton", {0, -250}, {400, 100});
    F::Localized(F::Text(&reload.gameObject(), "Text", "Reload", {0, 0}, {400, 100}, 40.0f), "reload");
    error.ReloadButton = &reload;
    error.GO = &screen;
    screen.SetActive(false);
    return holder;
}
