#include "profile/startup_scenes.h"

#include "presentation/preloaded_assets.h"

#include <string>

#include "cards/equipment_colors.h"
#include "competitions/tournaments_manager.h"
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
#include "presentation/ui_factory.h"
#include "profile/error_message.h"
#include "profile/facebook_sdk_init.h"
#include "profile/firebase_init.h"
#include "profile/google_sign_in_demo.h"
#include "profile/player_manager.h"
#include "profile/register_form_builder.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"

namespace {

// Over the screens of every scene (theirs draw at order 0 and above).
constexpr int kErrorPanelSortingOrder = 1000;

// A label that follows the text store: its scene text stays until a file with the key is loaded.
void Localize(engine::Label& label, const std::string& key) {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.key = key;
    text.textComponent = &label;
}

engine::Button& ButtonObject(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                             const std::string& key) {
    engine::GameObject& object = UiFactory::Panel(&parent, name, anchor, position, size);
    object.AddComponent<engine::Image>().sprite = engine::MakeSprite("ButtonBackground", size.x, size.y);
    engine::Button& button = object.AddComponent<engine::Button>();
    Localize(UiFactory::Text(&object, "Text", caption, {0.5f, 0.5f}, {0.0f, 0.0f}, size, 40.0f), key);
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
    // The tournament list and its refresh loop, downloaded after the first profile load.
    engine::GameObject::Create(scene, "TournamentsManager").AddComponent<TournamentsManager>();

    // The loading screen.
    engine::GameObject& canvasObject = engine::GameObject::Create(scene, "Canvas");
    UiFactory::RootCanvas(canvasObject);
    engine::RectTransform::Of(canvasObject).Stretch();
    // Over the whole window: the bar and the tip keep their heights in it, the panels sit at its centre.
    engine::GameObject& screenObject = UiFactory::FullScreen(&canvasObject, "RegisterScreen");
    RegisterScreen& screen = screenObject.AddComponent<RegisterScreen>();

    // The bar, its percentage under it and the tip at the bottom, in the lower third of the window.
    engine::GameObject& barObject = UiFactory::Panel(&screenObject, "LoadingBar", {0.5f, 0.28f}, {0, 0}, {800, 40});
    barObject.AddComponent<engine::Image>().sprite = engine::MakeSprite("BarBackground", 800, 40);
    engine::GameObject& fillObject = UiFactory::Panel(&barObject, "Fill", {0.5f, 0.5f}, {0, 0}, {800, 40});
    engine::Image& fill = fillObject.AddComponent<engine::Image>();
    fill.sprite = engine::MakeSprite("BarFill", 800, 40);
    fill.SetFillAmount(0.0f);  // empty until the first step of loading, as its "0 %" says
    fill.type = engine::ImageType::Filled;
    engine::Slider& bar = barObject.AddComponent<engine::Slider>();
    bar.fillImage = &fill;
    bar.interactable = false;
    screen.LoadingBarFill = &bar;
    screen.loadingPercentageText =
        &UiFactory::Text(&screenObject, "LoadingPercentage", "0 %", {0.5f, 0.28f}, {0, -60}, {300, 60}, 36.0f);
    // The tips name themselves in yellow: light text on a dark band reads, yellow included.
    engine::GameObject& tipBand = UiFactory::Panel(&screenObject, "LoadingTipBand", {0.5f, 0.1f}, {0, 0}, {1060, 130});
    engine::Image& band = tipBand.AddComponent<engine::Image>();
    band.sprite = engine::MakeSprite("MessagePanel", 1060, 130);
    band.color = {0.1f, 0.12f, 0.2f, 0.9f};
    band.raycastTarget = false;
    engine::Label& tip = UiFactory::Text(&screenObject, "LoadingTip", "", {0.5f, 0.1f}, {0, 0}, {1000, 120}, 32.0f);
    tip.color = {1.0f, 1.0f, 1.0f, 1.0f};
    screen.LoadingTipText = &tip;

    engine::GameObject& versions = UiFactory::Panel(&screenObject, "VersionsWindow", {0.5f, 0.5f}, {0, 0}, {900, 600});
    versions.AddComponent<engine::Image>();
    Localize(UiFactory::Text(&versions, "VersionsTitle", "A new version of the game is available.", {0.5f, 0.85f},
                             {0, 0}, {800, 100}, 40.0f),
             "new_version");
    screen.VersionsText = &UiFactory::Text(&versions, "VersionsText", "", {0.5f, 0.6f}, {0, 0}, {800, 300}, 36.0f);
    screen.UpdateButton =
        &ButtonObject("UpdateButton", versions, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Update", "update");
    screen.VersionsGO = &versions;
    versions.SetActive(false);

    engine::GameObject& ban = UiFactory::Panel(&screenObject, "BanWindow", {0.5f, 0.5f}, {0, 0}, {900, 600});
    ban.AddComponent<engine::Image>();
    Localize(UiFactory::Text(&ban, "BanText", "Your account has been banned.", {0.5f, 0.7f}, {0, 0}, {800, 200}, 40.0f),
             "account_banned");
    screen.accountIDtext = &UiFactory::Text(&ban, "AccountID", "", {0.5f, 0.45f}, {0, 0}, {800, 80}, 36.0f);
    screen.QuitButton = &ButtonObject("QuitButton", ban, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Quit", "quit");
    screen.BanWindow = &ban;
    ban.SetActive(false);

    BuildRegisterForm(screen, screenObject);

    // The error panel, on a canvas of its own over every screen and kept across scene
    // changes: no scene change can take a shown panel away.
    engine::GameObject& errorHolder = engine::GameObject::Create(scene, "ErrorMessage");
    // Fitted to the window like every screen.
    UiFactory::RootCanvas(errorHolder).sortingOrder = kErrorPanelSortingOrder;
    engine::RectTransform::Of(errorHolder).Stretch();
    ErrorMessage& error = errorHolder.AddComponent<ErrorMessage>();
    engine::GameObject& errorScreen = UiFactory::FullScreen(&errorHolder, "ErrorScreen");
    UiFactory::ModalBackdrop(errorScreen);
    engine::GameObject& panel = UiFactory::Panel(&errorScreen, "ErrorPanel", {0.5f, 0.5f}, {0, 0}, {900, 700});
    panel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel", 900, 700);
    error.ErrorText = &UiFactory::Text(&panel, "ErrorText", "", {0.5f, 0.6f}, {0, 0}, {800, 400}, 36.0f);
    error.ReloadButton = &ButtonObject("ReloadButton", panel, {0.5f, 0.15f}, {0, 0}, {400, 100}, "Reload", "reload");
    error.GO = &errorScreen;
    errorScreen.SetActive(false);

    // The player object with the sign-in and social-SDK components on its own object.
    engine::GameObject& playerObject = engine::GameObject::Create(scene, "PlayerManager");
    playerObject.AddComponent<GoogleSignInDemo>();
    FacebookSDKinit& social = playerObject.AddComponent<FacebookSDKinit>();
    PlayerManager& player = playerObject.AddComponent<PlayerManager>();
    player.RS = &screen;
    player.FacebookInit = &social;
}
