/*
 * Builds the whole ranking scene in code and wires it to RankingScreenScript. The canvas is kept
 * inactive until the last step, so the screen script wakes only after its handles are set. Header
 * and rows take their widgets from the same helper and thus line up in the same columns. The
 * header is made once here, while rows are made later, when the list calls the RowPrefab given to
 * the screen.
 */
#include "competitions/rankings_scene_builder.h"

#include <string>

#include "cards/profile_window_builder.h"
#include "competitions/ranking_screen_script.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "presentation/ui_factory.h"
#include "profile/error_message.h"
#include "profile/error_panel_builder.h"

namespace {

using engine::GameObject;
using F = UiFactory;

// The player's row widgets, shared by the header and every ranked row.
struct RowWidgets {
    // These pointers do not own anything: the widgets belong to the row's object tree. Widgets
    // sets each one before it returns, so callers copy them without a null check.
    engine::Image* medal = nullptr;
    GameObject* medalWindow = nullptr;
    engine::Label* position = nullptr;
    engine::Image* avatar = nullptr;
    engine::Image* flag = nullptr;
    engine::Image* logo = nullptr;
    engine::Label* level = nullptr;
    engine::Label* name = nullptr;
    engine::Label* team = nullptr;
    engine::Label* trophies = nullptr;
};

RowWidgets Widgets(GameObject& row) {
    RowWidgets w;
    // The medal and the position text share the spot at x -700. That works because the scripts
    // empty the text whenever they show the medal.
    GameObject& medal = F::Panel(&row, "PositionImageWindow", {-700, 0}, {80, 80});
    w.medalWindow = &medal;
    w.medal = &F::Picture(&medal, "PositionImage", "", {0, 0}, {80, 80});
    w.position = &F::Text(&row, "PositionText", "", {-700, 0}, {120, 60}, 32.0f);
    w.avatar = &F::Picture(&row, "Avatar", "", {-580, 0}, {80, 80});
    w.flag = &F::Picture(&row, "Flag", "", {-490, 0}, {60, 40});
    w.level = &F::Text(&row, "LevelText", "", {-410, 0}, {80, 60}, 30.0f);
    w.name = &F::Text(&row, "UserName", "", {-150, 0}, {400, 60}, 32.0f);
    w.logo = &F::Picture(&row, "TeamLogo", "", {120, 0}, {70, 70});
    w.team = &F::Text(&row, "TeamName", "", {350, 0}, {360, 60}, 28.0f);
    w.trophies = &F::Text(&row, "Trophies", "", {640, 0}, {200, 60}, 32.0f);
    return w;
}

GameObject& Row(GameObject* parent, int index) {
    GameObject& row = F::Panel(parent, "RankingRow" + std::to_string(index), {0, 0}, {1600, 100});
    // Rows are made while the scene runs: built asleep, so that the row wakes wired.
    row.SetActive(false);
    // This faint image gives the button an area to be clicked. The shade over it is left out of
    // hit tests, since ShowData switches it on and off from row to row.
    row.AddComponent<engine::Image>().color = {1, 1, 1, 0.02f};
    engine::Button& button = row.AddComponent<engine::Button>();
    engine::Image& shade = F::Picture(&row, "RowImage", "RowShade", {0, 0}, {1600, 100});
    shade.raycastTarget = false;
    RankingRowScript& script = row.AddComponent<RankingRowScript>();
    const RowWidgets w = Widgets(row);
    script.RowButton = &button;
    script.RowImage = &shade;
    script.PositionImage = w.medal;
    script.PositionImageGO = w.medalWindow;
    script.PositionText = w.position;
    script.Avatar = w.avatar;
    script.Flag = w.flag;
    script.TeamLogo = w.logo;
    // Hidden until ShowData finds a logo number above 0 for the player.
    w.logo->gameObject().SetActive(false);
    script.LevelText = w.level;
    script.UserName = w.name;
    script.TeamName = w.team;
    script.Trophies = w.trophies;
    // Waking runs RankingRowScript::Awake, which adds the click listener only if RowButton is set,
    // so this comes after the wiring.
    row.SetActive(true);
    return row;
}

}  // namespace

void RankingsSceneBuilder::Build(engine::Scene& scene) {
    GameObject& canvas = GameObject::Create(scene, "RankingsCanvas");
    F::RootCanvas(canvas);
    // RankingScreenScript::Awake reads the reload button and the inactivity widgets once, and
    // those are assigned near the end of this method. An active canvas would let it run too early
    // and miss them.
    canvas.SetActive(false);
    F::Background(&canvas, "RankingsBackground", "RankingsBackground");
    GameObject& screenObject = F::FullScreen(&canvas, "RankingScreen");
    RankingScreenScript& screen = screenObject.AddComponent<RankingScreenScript>();

    GameObject& header = F::Panel(&screenObject, "Header", {0, 380}, {1600, 110});
    header.AddComponent<engine::Image>().sprite = engine::MakeSprite("RankingHeader");
    const RowWidgets w = Widgets(header);
    screen.PositionImage = w.medal;
    screen.PositionImageWindow = w.medalWindow;
    screen.PositionText = w.position;
    screen.Avatar = w.avatar;
    screen.Flag = w.flag;
    screen.TeamLogo = w.logo;
    screen.LevelText = w.level;
    screen.UserName = w.name;
    screen.TeamName = w.team;
    screen.Trophies = w.trophies;

    GameObject& viewport = F::Panel(&screenObject, "RankingList", {0, -90}, {1600, 800});
    engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
    // Content has to be a direct child of the viewport that holds the ScrollList, because
    // ListOfContent looks for the list on Content's parent.
    GameObject& content = F::Panel(&viewport, "Content", {0, 0}, {1600, 800});
    list.viewport = &engine::RectTransform::Of(viewport);
    list.content = &engine::RectTransform::Of(content);
    screen.Content = &content;
    screen.RowPrefab = [](GameObject* parent, int index) -> GameObject& { return Row(parent, index); };

    engine::Button& back = F::ButtonObject(&screenObject, "RankingsBackButton", {-820, 480}, {200, 80});
    F::Pin(back.gameObject(), {0.0f, 1.0f});
    F::Text(&back.gameObject(), "Text", "Back", {0, 0}, {200, 80}, 32.0f);
    back.onClick.AddListener(&screen, [h = engine::Handle<RankingScreenScript>(&screen)] {
        if (RankingScreenScript* s = h.Get()) s->ChangeScene("Homescreen");
    });

    GameObject& popUps = F::FullScreen(&canvas, "PopUps");
    GameObject& profile = F::FullScreen(&popUps, "ProfileGO");
    // Switched off before its content is built, so the profile window stays asleep until a row's
    // OpenProfile activates it.
    profile.SetActive(false);
    ProfileWindowBuilder::Build(profile);
    screen.ProfileGO = &profile;

    const F::ReloadWindow inactivity = F::InactivityWindow(popUps);
    screen.InactivityWindow = inactivity.window;
    screen.InactivityText = inactivity.text;
    screen.ReloadButton = inactivity.reload;

    ErrorPanelBuilder::Build(popUps);

    canvas.SetActive(true);
}
