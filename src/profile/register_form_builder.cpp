#include "profile/register_form_builder.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "home_social/team_logo.h"
#include "profile/register_screen.h"

namespace {

constexpr int kAvatarTiles = 30;
constexpr int kTilesPerRow = 6;
constexpr float kTileSize = 140.0f;

engine::GameObject& UiObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).Set(anchor, position, size);
    return object;
}

engine::Label& TextObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& text, float fontSize) {
    engine::Label& label = UiObject(name, parent, anchor, position, size).AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
}

}  // namespace

void BuildRegisterForm(RegisterScreen& screen, engine::GameObject& screenObject) {
    engine::GameObject& form = UiObject("RegisterForm", screenObject, {0.5f, 0.5f}, {0, 0}, {1000, 1500});
    form.AddComponent<engine::Image>();

    engine::GameObject& nameObject = UiObject("NameInput", form, {0.5f, 0.9f}, {0, 0}, {800, 100});
    nameObject.AddComponent<engine::Image>();
    engine::InputField& input = nameObject.AddComponent<engine::InputField>();
    input.characterLimit = 20;
    engine::Label& typed = TextObject("Text", nameObject, {0.5f, 0.5f}, {0, 0}, {780, 90}, "", 40.0f);
    input.textComponent = &typed;
    screen.nameInputText = &typed;

    engine::GameObject& avatarObject = UiObject("Avatar", form, {0.5f, 0.75f}, {0, 0}, {200, 200});
    screen.Avatar = &avatarObject.AddComponent<engine::Image>();

    engine::GameObject& grid = UiObject("Avatars", form, {0.5f, 0.42f}, {0, 0}, {kTileSize * kTilesPerRow, 700});
    for (int i = 0; i < kAvatarTiles; ++i) {
        const float x = (static_cast<float>(i % kTilesPerRow) - (kTilesPerRow - 1) / 2.0f) * kTileSize;
        const float y = -static_cast<float>(i / kTilesPerRow) * kTileSize;
        engine::GameObject& tileObject =
            UiObject("AvatarTile" + std::to_string(i + 1), grid, {0.5f, 1.0f}, {x, y}, {kTileSize - 10, kTileSize - 10});
        engine::Image& picture = tileObject.AddComponent<engine::Image>();
        engine::Button& button = tileObject.AddComponent<engine::Button>();
        TeamLogo& tile = tileObject.AddComponent<TeamLogo>();
        tile.LogoImage = &picture;
        tile.SelectButton = &button;
        screen.avatars.emplace_back(&tile);
    }

    engine::Label& warning = TextObject("WarningText", form, {0.5f, 0.12f}, {0, 0}, {900, 80}, "", 34.0f);
    warning.color.a = 0.0f;
    screen.WarningText = &warning;

    engine::GameObject& buttonObject = UiObject("RegisterButton", form, {0.5f, 0.04f}, {0, 0}, {400, 100});
    buttonObject.AddComponent<engine::Image>();
    engine::Button& registerButton = buttonObject.AddComponent<engine::Button>();
    TextObject("Text", buttonObject, {0.5f, 0.5f}, {0, 0}, {400, 100}, "Register", 40.0f);
    const engine::Handle<RegisterScreen> owner(&screen);
    registerButton.onClick.AddListener(&screen, [owner] {
        if (RegisterScreen* live = owner.Get()) {
            live->OnRegisterClicked();
        }
    });
    screen.RegisterButton = &registerButton;

    form.SetActive(false);
}
