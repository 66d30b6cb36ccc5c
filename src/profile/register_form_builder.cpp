/*
 * Builds the form from the top down as nested panels and hands the screen handles to the parts it
 * must reach later. The tiles and the warning get no behaviour here: the screen's SetUpLogos
 * numbers the tiles and wires their clicks, and ShowWarning fades the text. Only the register
 * button is connected on the spot, through a handle to the screen.
 */
#include "profile/register_form_builder.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "home_social/team_logo.h"
#include "presentation/ui_factory.h"
#include "profile/register_screen.h"

namespace {

// Laid out for a screen on its side: the name and the chosen avatar above a wide grid of
// three rows, the warning and the button below it, all inside the 1920 x 1080 reference.
constexpr int kAvatarTiles = 30;
constexpr int kTilesPerRow = 10;
constexpr float kTileSize = 140.0f;
constexpr engine::Vector2 kFormSize{1800.0f, 1000.0f};

}  // namespace

void BuildRegisterForm(RegisterScreen& screen, engine::GameObject& screenObject) {
    engine::GameObject& form = UiFactory::Panel(&screenObject, "RegisterForm", {0, 0}, kFormSize);
    form.AddComponent<engine::Image>();

    engine::GameObject& nameObject = UiFactory::Panel(&form, "NameInput", {0, 400}, {800, 100});
    nameObject.AddComponent<engine::Image>();
    engine::InputField& input = nameObject.AddComponent<engine::InputField>();
    input.characterLimit = 20;
    engine::Label& typed = UiFactory::Text(&nameObject, "Text", "", {0.5f, 0.5f}, {0, 0}, {780, 90}, 40.0f);
    input.textComponent = &typed;
    // The screen reads the name from the same label that the input field types into, so the two
    // must stay one object.
    screen.nameInputText = &typed;

    engine::GameObject& avatarObject = UiFactory::Panel(&form, "Avatar", {0, 230}, {200, 200});
    screen.Avatar = &avatarObject.AddComponent<engine::Image>();

    // Rounds up, so a part-filled last row still gets its height: (30 + 9) / 10 is 3 rows, and 31
    // tiles would give 4.
    constexpr int kRows = (kAvatarTiles + kTilesPerRow - 1) / kTilesPerRow;
    engine::GameObject& grid =
        UiFactory::Panel(&form, "Avatars", {0, -90}, {kTileSize * kTilesPerRow, kTileSize * kRows});
    for (int i = 0; i < kAvatarTiles; ++i) {
        // Columns 0 to 9 are centred on the grid: (0 - 4.5) * 140 is -630 and (9 - 4.5) * 140 is
        // 630. Rows hang down from the top edge, at -70, -210 and -350.
        const float x = (static_cast<float>(i % kTilesPerRow) - (kTilesPerRow - 1) / 2.0f) * kTileSize;
        const float y = -(static_cast<float>(i / kTilesPerRow) + 0.5f) * kTileSize;
        engine::GameObject& tileObject = UiFactory::Panel(&grid, "AvatarTile" + std::to_string(i + 1), {0.5f, 1.0f},
                                                          {x, y}, {kTileSize - 10, kTileSize - 10});
        engine::Image& picture = tileObject.AddComponent<engine::Image>();
        engine::Button& button = tileObject.AddComponent<engine::Button>();
        TeamLogo& tile = tileObject.AddComponent<TeamLogo>();
        tile.LogoImage = &picture;
        tile.SelectButton = &button;
        // The order here matters, because SetUpLogos numbers the tiles by their position in this
        // list.
        screen.avatars.emplace_back(&tile);
    }

    engine::Label& warning = UiFactory::Text(&form, "WarningText", "", {0, -350}, {900, 80}, 34.0f);
    // Fully transparent until ShowWarning raises the alpha.
    warning.color.a = 0.0f;
    screen.WarningText = &warning;

    engine::GameObject& buttonObject = UiFactory::Panel(&form, "RegisterButton", {0, -440}, {400, 100});
    buttonObject.AddComponent<engine::Image>();
    engine::Button& registerButton = buttonObject.AddComponent<engine::Button>();
    UiFactory::Text(&buttonObject, "Text", "Register", {0.5f, 0.5f}, {0, 0}, {400, 100}, 40.0f);
    // The click goes through a handle, so a screen that is already gone is skipped instead of
    // called.
    const engine::Handle<RegisterScreen> owner(&screen);
    registerButton.onClick.AddListener(&screen, [owner] {
        if (RegisterScreen* live = owner.Get()) {
            live->OnRegisterClicked();
        }
    });
    screen.RegisterButton = &registerButton;

    form.SetActive(false);
}
