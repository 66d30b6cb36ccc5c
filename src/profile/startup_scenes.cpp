#include "profile/startup_scenes.h"

#include "presentation/preloaded_assets.h"

#include <string>

#include "cards/equipment_colors.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "profile/error_message.h"
#include "profile/facebook_sdk_init.h"
#include "profile/firebase_init.h"
#include "profile/google_sign_in_demo.h"
#include "profile/player_manager.h"
#include "profile/register_form_builder.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"

namespace {

engine::GameObject& UiObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).Set(anchor, position, size);
    return object;
}

engine::Label& TextObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& text, float fontSize) {
    engine::GameObject& object = UiObject(name, parent, anchor, position, size);
    engine::Label& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
}

// A label that follows the text store: its scene text stays until a file with the key is loaded.
void Localize(engine::Label& label, const std::string& key) {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.key = key;
    text.textComponent = &label;
}

engine::Button& ButtonObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                             const std::string& key) {
    engine::GameObject& object = UiObject(name, parent, anchor, position, size);
    object.AddComponent<engine::Image>();
    engine::Button& button = object.AddComponent<engine::Button>();
    Localize(TextObject("Text", object, {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption, 40.0f), key);
    return button;
}

}  // namespace

void BuildRegistrationScene(engine::Scene& scene) {
    // Idempotent: the remote error log is installed once per process, before the first scene wakes.
    RemoteLogger::BeforeFirstSceneLoad();

    // Services kept across scene changes.
    engine::GameObject::Create(scene, "LocalizationManager").AddComponent<LocalizationManager>();
    engine::GameObject::Create(scene, "EquipmentColors").AddComponent<EquipmentColors>();
    engine::GameObject::Create(scene, "FirebaseInit").AddComponent<FirebaseInit>();
  // The shared tables and sprites the loading screen's tips and avatar tiles read.
  engine::GameObject::Create(scene, "PreloadedAssets").AddComponent<PreloadedAssets>();

    // The loading screen.
    engine::GameObject& canvasObject = engine::GameObject::Create(scene, "Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasObject).Stretch();
    engine::GameObject& screenObject = UiObject("RegisterScreen", canvasObject, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    RegisterScreen& screen = screenObject.AddComponent<RegisterScreen>();

    engine::GameObject& barObject = UiObject("LoadingBar", screenObject, {0.5f, 0.2f}, {0, 0}, {800, 40});
    barObject.AddComponent<engine::Image>();
    engine::GameObject& fillObject = UiObject("Fill", barObject, {0.5f, 0.5f}, {0, 0}, {800, 40});
    engine::Image& fill = fillObject.AddComponent<engine::Image>();
    fill.type = engine::ImageType::Filled;
    engine::Slider& bar = barObject.AddComponent<engine::Slider>();
    bar.fillImage = &fill;
    bar.interactable = false;
    screen.LoadingBarFill = &bar;
    screen.loadingPercentageText =
        &TextObject("LoadingPercentage", screenObject, {0.5f, 0.2f}, {0, -60}, {300, 60}, "0 %", 36.0f);
    screen.LoadingTipText = &TextObject("LoadingTip", screenObject, {0.5f, 0.1f}, {0, 0}, {1000, 120}, "", 32.0f);

    engine::GameObject& versions = UiObject("VersionsWindow", screenObject, {0.5f, 0.5f}, {0, 0}, {900, 600});
    versions.AddComponent<engine::Image>();
    Localize(TextObject("VersionsTitle", versions, {0.5f, 0.85f}, {0, 0}, {800, 100},
                        "A new version of the game is available.", 40.0f),
             "new_version");
    screen.VersionsText = &TextObject("VersionsText", versions, {0.5f, 0.6f}, {0, 0}, {800, 300}, "", 36.0f);
    screen.UpdateButton = &ButtonObject("UpdateButton", versions, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Update", "update");
    screen.VersionsGO = &versions;
    versions.SetActive(false);

    engine::GameObject& ban = UiObject("BanWindow", screenObject, {0.5f, 0.5f}, {0, 0}, {900, 600});
    ban.AddComponent<engine::Image>();
    Localize(TextObject("BanText", ban, {0.5f, 0.7f}, {0, 0}, {800, 200}, "Your account has been banned.", 40.0f),
             "account_banned");
    screen.accountIDtext = &TextObject("AccountID", ban, {0.5f, 0.45f}, {0, 0}, {800, 80}, "", 36.0f);
    screen.QuitButton = &ButtonObject("QuitButton", ban, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Quit", "quit");
    screen.BanWindow = &ban;
    ban.SetActive(false);

    BuildRegisterForm(screen, screenObject);

    // The error panel.
    engine::GameObject& errorHolder = UiObject("ErrorMessage", canvasObject, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    ErrorMessage& error = errorHolder.AddComponent<ErrorMessage>();
    engine::GameObject& panel = UiObject("ErrorPanel", errorHolder, {0.5f, 0.5f}, {0, 0}, {900, 700});
    panel.AddComponent<engine::Image>();
    error.ErrorText = &TextObject("ErrorText", panel, {0.5f, 0.6f}, {0, 0}, {800, 400}, "", 36.0f);
    error.ReloadButton = &ButtonObject("ReloadButton", panel, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Reload", "reload");
    error.GO = &panel;
    panel.SetActive(false);

    // The player object with the sign-in and social-SDK components on its own object.
    engine::GameObject& playerObject = engine::GameObject::Create(scene, "PlayerManager");
    playerObject.AddComponent<GoogleSignInDemo>();
    FacebookSDKinit& social = playerObject.AddComponent<FacebookSDKinit>();
    PlayerManager& player = playerObject.AddComponent<PlayerManager>();
    player.RS = &screen;
    player.FacebookInit = &social;
}

void BuildHomescreenScene(engine::Scene& scene) {
    engine::GameObject& canvas = engine::GameObject::Create(scene, "Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas).Stretch();
}

void BuildTutorialScene(engine::Scene& scene) {
    engine::GameObject& canvas = engine::GameObject::Create(scene, "Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas).Stretch();
}
