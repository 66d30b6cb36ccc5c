/*
 * Puts together the season recap's object tree under a given canvas and hands its parts to a
 * SeasonRecapScript, which animates them. Everything starts in the state the script's steps
 * expect: the button dead, the shine and hint transparent, and the arena, trophy and state fields
 * blank until the script fills them.
 */
#include "competitions/season_recap_builder.h"

#include "competitions/season_recap_script.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui_factory.h"

SeasonRecapScript& SeasonRecapBuilder::Build(engine::GameObject& canvas) {
    using F = UiFactory;
    engine::GameObject& root = F::FullScreen(&canvas, "SeasonRecap");
    // Inactive while the parts are added, so the recap turns active only after its references are
    // set.
    root.SetActive(false);
    SeasonRecapScript& recap = root.AddComponent<SeasonRecapScript>();
    F::ModalBackdrop(root);
    // Over the backdrop, clear: once the recap has played, a tap anywhere moves it on.
    engine::Button& background = F::ButtonObject(&root, "RecapBackground", {0, 0}, {1920, 1080});
    engine::RectTransform::Of(background.gameObject()).Stretch();
    background.gameObject().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // Taps do nothing until AdvanceStep has faded the hint in and turns the button on.
    background.interactable = false;
    recap.BackgroundButton = &background;
    engine::GameObject& summary = F::Panel(&root, "SeasonSummary", {0, 0}, {900, 800});
    recap.SeasonSummary = &summary;
    // Its own panel under its texts, over the dimmed home screen.
    F::Picture(&summary, "SummaryPanel", "DialogPanel", {0, 0}, {900, 800}).raycastTarget = false;
    F::Text(&summary, "RecapTitle", "Season ended", {0, 330}, {800, 80}, 48.0f);
    engine::Image& shine = F::Picture(&summary, "Shine", "Shine", {0, 80}, {500, 500});
    shine.raycastTarget = false;
    // Transparent to begin with: the first step fades it to 0.35 after a one-second delay.
    shine.color.a = 0.0f;
    recap.Shine = &shine.gameObject();
    recap.ArenaImage = &F::Picture(&summary, "ArenaImage", "", {0, 80}, {300, 300});
    recap.TrophiesText = &F::Text(&summary, "TrophiesText", "", {0, -140}, {500, 80}, 56.0f);
    recap.RecapStateText = &F::Text(&summary, "RecapStateText", "", {0, -230}, {800, 60}, 40.0f);
    engine::Label& hint = F::Text(&summary, "ClickToAdvanceText", "Tap to continue", {0, -330}, {800, 60}, 34.0f);
    hint.color.a = 0.0f;
    recap.ClickToAdvanceText = &hint;
    root.SetActive(true);
    return recap;
}
