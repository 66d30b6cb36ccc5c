/*
 * Builds the tutorial scene's object tree in code and wires it up. Build creates the sound object
 * and the canvas, then one full-screen object with the TutorialManager, and hands both to a
 * builder per view. Each builder creates its widgets, stores handles to them in the manager or in
 * the loadout panel's TutorialManager2, and binds clicks to manager methods. The manager therefore
 * has to exist before any view, and a widget without its handle stored is out of the manager's
 * reach. The loadout, registration, consent, box reveal and version panels are switched off once
 * built; the home view is left on.
 */
#include "tutorial/tutorial_scene_builder.h"

#include <functional>
#include <string>
#include <tuple>

#include "boxes_shop/box_reveal_builder.h"
#include "cards/attribute_bar_builder.h"
#include "cards/attribute_loadouts.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "home_social/team_logo.h"
#include "presentation/sound_manager.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/dev/developer_access.h"
#include "tutorial/tutorial_card_detail.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_manager2.h"

namespace {

using engine::GameObject;
using F = UiFactory;

// A button with a caption whose click runs `action` on the live manager.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption,
                       engine::Vector2 position, engine::Vector2 size, TutorialManager& manager,
                       std::function<void(TutorialManager&)> action) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    // An empty caption leaves the button without a text child.
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 36.0f);
    // The click looks the manager up through a handle, not a reference, so a click that comes
    // after the manager is gone does nothing. The action is captured by value because it runs long
    // after this call has returned.
    const engine::Handle<TutorialManager> owner(&manager);
    button.onClick.AddListener(&manager, [owner, action] {
        if (TutorialManager* live = owner.Get()) action(*live);
    });
    return button;
}

// A hand that points at a control. It starts hidden unless `shown` is set, which is used for hands
// inside a view that is itself switched off at the start.
GameObject& Hand(GameObject* parent, const std::string& name, engine::Vector2 position, bool shown = false) {
    engine::Image& picture = F::Picture(parent, name, "PointingHand", position, {100, 100});
    // The hand may overlap the control it points at, so it must not take the click meant for that
    // control.
    picture.raycastTarget = false;
    picture.gameObject().AddComponent<TutorialHand>();
    picture.gameObject().SetActive(shown);
    return picture.gameObject();
}

// A speech bubble, hidden until its object is switched on. A caller that wants to change the words
// later passes `label` and receives the text widget; the others leave it null and the text stays
// out of their hands.
GameObject& Bubble(GameObject* parent, const std::string& name, const std::string& text, engine::Vector2 position,
                   engine::Label** label = nullptr) {
    engine::Image& picture = F::Picture(parent, name, "SpeechBubble", position, {360, 140});
    picture.raycastTarget = false;
    engine::Label& caption = F::Text(&picture.gameObject(), "Text", text, {0, 0}, {340, 120}, 30.0f);
    if (label != nullptr) *label = &caption;
    picture.gameObject().SetActive(false);
    return picture.gameObject();
}

// Builds the home view and stores its controls in the manager. Play and Loadouts start unusable
// and the box starts hidden, so the player can take none of these ways on until the step at hand
// opens one.
void BuildHomeView(GameObject& canvas, TutorialManager& manager) {
    GameObject& normal = F::FullScreen(&canvas, "NormalCanvas");
    manager.NormalCanvas = &normal;
    GameObject& home = F::FullScreen(&normal, "HomescreenCanvas");
    manager.HomescreenCanvas = &home;
    F::Background(&home, "HomeBackground", "HomeBackground").raycastTarget = false;

    // Pinned to the middle of the top edge, so the bar follows that edge when the window's
    // proportions change.
    GameObject& topBars = F::Pin(F::Panel(&home, "TopBars", {0, 460}, {1080, 160}), {0.5f, 1.0f});
    manager.TopBars.emplace_back(&PlayerFrameBuilder::Build(&topBars));

    GameObject& arena = F::Panel(&home, "ArenaProgress", {0, 340}, {700, 40});
    arena.AddComponent<engine::Image>().raycastTarget = false;
    engine::Image& fill = F::Picture(&arena, "ArenaFill", "ArenaFill", {0, 0}, {700, 40});
    // The fill has the same size as the bar behind it and shows progress by its filled share, not
    // by its width; at 0 the bar looks empty.
    fill.type = engine::ImageType::Filled;
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    manager.ArenaFill = &fill;

    // The button and its hand and bubble share x = 600 and are stacked upwards at y -350, -200 and
    // -120. Move them together, or the hand points at nothing.
    engine::Button& play = Action(&home, "PlayButton", "Play", {600, -350}, {420, 180}, manager,
                                  [](TutorialManager& m) { m.PlayTutorialMatch(); });
    play.interactable = false;
    manager.PlayButton = &play;
    manager.PlayHand = &Hand(&home, "PlayHand", {600, -200});
    manager.PlayBubble = &Bubble(&home, "PlayBubble", "Race again!", {600, -120});

    engine::Button& loadouts = Action(&home, "LoadoutsButton", "Loadouts", {-600, -350}, {360, 160}, manager,
                                      [](TutorialManager& m) { m.OnLoadoutsClicked(); });
    loadouts.interactable = false;
    manager.LoadoutsButton = &loadouts;
    manager.LoadoutsHand = &Hand(&home, "LoadoutsHand", {-600, -210});
    // This bubble's words can change, so its label is fetched and kept next to the bubble. The
    // text given here is just the first one.
    engine::Label* loadoutsText = nullptr;
    manager.LoadoutsBubble = &Bubble(&home, "LoadoutsBubble", "Upgrade your skis", {-600, -130}, &loadoutsText);
    manager.LoadoutsBubbleText = loadoutsText;

    engine::Button& box = Action(&home, "TutorialBox", "Open box", {0, -250}, {260, 260}, manager,
                                 [](TutorialManager& m) { m.OpenTutorialBox(); });
    manager.Box = &box.gameObject();
    box.gameObject().SetActive(false);
    // The shine is larger than the box (360 against 260) and is created after it, at the same
    // centre. With its raycast target on it would take the clicks meant for the box.
    engine::Image& shine = F::Picture(&home, "BoxShine", "BoxShine", {0, -250}, {360, 360});
    shine.raycastTarget = false;
    manager.BoxShine = &shine.gameObject();
    manager.BoxHand = &Hand(&home, "BoxHand", {0, -90});
    manager.BoxBubble = &Bubble(&home, "BoxBubble", "Open your first box", {0, -20});

    // A dark sheet over the home view while a race starts. Unlike the decorative pictures it keeps
    // its raycast target, so the buttons beneath it do not get a second click.
    GameObject& starting = F::Panel(&home, "StartingGO", {0, 0}, {1920, 1080});
    starting.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    F::Text(&starting, "StartingText", "Starting race...", {0, 0}, {800, 100}, 48.0f);
    manager.StartingGO = &starting;
    starting.SetActive(false);
}

// Builds the loadout view, with TutorialManager2 on the view's own object, and the card upgrade
// window inside it. The panel finds its widgets through the handles and lists filled here, so the
// order in which the lists are filled is part of the contract.
void BuildLoadoutPanel(GameObject& canvas, TutorialManager& manager) {
    GameObject& view = F::FullScreen(&canvas, "LoadoutCanvas");
    manager.LoadoutCanvas = &view;
    TutorialManager2& panel = view.AddComponent<TutorialManager2>();
    F::Background(&view, "LoadoutBackground", "LoadoutBackground").raycastTarget = false;

    GameObject& content = F::Panel(&view, "LoadoutContent", {0, 0}, {1920, 1080});
    panel.ParentTransform = &content;
    panel.DisciplineNameText = &F::Text(&content, "DisciplineNameText", "", {0, 470}, {600, 70}, 44.0f);
    panel.LoadoutPowerText = &F::Text(&content, "LoadoutPowerText", "", {500, 470}, {300, 70}, 44.0f);
    panel.ReccomendedSetNameText = &F::Text(&content, "ReccomendedSetNameText", "", {-500, 470}, {400, 60}, 32.0f);
    panel.ReccomendedSetIcon = &F::Picture(&content, "ReccomendedSetIcon", "", {-760, 470}, {70, 70});

    GameObject& equipped = F::Panel(&content, "EquipmentSlotsParent", {-300, 200}, {1200, 300});
    // Slots are centred on slot 3: slot 1 lies at (1 - 3) * 230 = -460 and slot 5 at +460.
    // EquippedSlots is filled from index 0, so slot n is at n - 1, unlike Slots below, which is
    // indexed by the slot number itself.
    for (int slot = 1; slot <= 5; ++slot) {
        EquipmentSlot& widget = EquipmentSlotBuilder::Build(&equipped, "EquippedSlot" + std::to_string(slot),
                                                            {static_cast<float>(slot - 3) * 230.0f, 0.0f});
        panel.EquippedSlots.emplace_back(&widget);
        // Only the first slot's widget carries the tutorial button, and the panel holds a single
        // handle to its script. The caption is built empty because the script has a separate
        // method for each wording.
        if (slot == 1) {
            UIWindow& window = F::Window(&widget.gameObject(), "TutorialButton", {0, -90}, {180, 70}, false);
            TutorialButtonScript& script = window.gameObject().AddComponent<TutorialButtonScript>();
            script.thisWindow = &window;
            engine::Button& button = F::ButtonObject(&window.gameObject(), "TutorialCardButton", {0, 0}, {180, 70});
            script.button = &button;
            // The button's own picture is used, so recolouring or replacing it through the script
            // changes the button itself.
            script.buttonImage = button.gameObject().GetComponent<engine::Image>();
            script.buttonText = &F::Text(&button.gameObject(), "Text", "", {0, 0}, {180, 70}, 30.0f);
            panel.tutButtonScript = &script;
        }
    }

    GameObject& bars = F::Panel(&content, "AttributesParent", {600, 0}, {620, 700});
    // The bar at index i shows the attribute with enum value i, and the cast checks nothing, so
    // the enum has to keep values for 0 to 10. The rows run from y = 300 down to 300 - 10 * 60 =
    // -300, inside the panel's height of 700.
    for (int i = 0; i < 11; ++i) {
        const auto attribute = static_cast<AttributeLoadouts::Attribute>(i);
        panel.Attributes.emplace_back(&AttributeBarBuilder::Build(&bars, "Attribute" + std::to_string(i + 1), attribute,
                                                                  {0.0f, 300.0f - static_cast<float>(i) * 60.0f}));
    }

    // The spare cards of each slot in a column under its equipped card, at a smaller size, so that
    // the panel stays within the window on its side.
    GameObject& spare = F::Panel(&content, "EquipmentCardsParent", {-300, -300}, {1200, 480});
    panel.EquipmentCardsParent = &spare;
    // An empty handle fills index 0, so that Slots[slot] works with the slot number; without it
    // each column would be off by one.
    panel.Slots.emplace_back();  // slot numbers start at 1
    for (int slot = 1; slot <= 5; ++slot) {
        // The same x formula as for the equipped cards, under a parent at the same x of -300,
        // keeps each column below its own slot. A change of spacing has to be made in both loops.
        GameObject& column = F::Panel(&spare, "Slot" + std::to_string(slot),
                                      {static_cast<float>(slot - 3) * 230.0f, 220.0f}, {220, 300});
        // The scale applies to what is placed in the column, so a step of kSpareStep = 300 column
        // units comes out as 300 * 0.6 = 180 on the panel.
        column.transform().SetLocalScale(engine::Vector3(TutorialManager2::kSpareScale));
        panel.Slots.emplace_back(&column);
    }

    engine::Button& homeButton = Action(&view, "LoadoutHomeButton", "Home", {-860, 480}, {180, 90}, manager,
                                        [](TutorialManager& m) { m.CloseTutorialLoadout(); });
    // Unusable at first, so the player cannot leave the panel before EnableHome allows it.
    homeButton.interactable = false;
    panel.HomeButton = &homeButton;
    // The panel drives this hand as a UIWindow, so it is not made with Hand; the picture and the
    // TutorialHand are added to the window's object below.
    UIWindow& homeHand = F::Window(&view, "HomeHand", {-860, 380}, {100, 100}, false);
    // Home in the window's top-left corner, and the hand that points at it with it.
    F::Pin(homeButton.gameObject(), {0.0f, 1.0f});
    F::Pin(homeHand.gameObject(), {0.0f, 1.0f});
    homeHand.gameObject().AddComponent<engine::Image>().raycastTarget = false;
    homeHand.gameObject().AddComponent<TutorialHand>();
    panel.HomeHand = &homeHand;

    // The card upgrade window, woken the first time the upgrade button opens it.
    GameObject& window = F::Panel(&view, "TutorialCardDetail", {0, 0}, {1100, 900});
    window.AddComponent<engine::Image>();
    tutorialCardDetail& detail = window.AddComponent<tutorialCardDetail>();
    detail.CardNameText = &F::Text(&window, "CardNameText", "", {150, 380}, {600, 70}, 44.0f);
    detail.RarityText = &F::Text(&window, "RarityText", "", {150, 310}, {400, 50}, 32.0f);
    detail.TypeText = &F::Text(&window, "TypeText", "", {150, 260}, {400, 50}, 32.0f);
    detail.SetNameText = &F::Text(&window, "SetNameText", "", {150, 210}, {400, 50}, 32.0f);
    detail.ItemInfoText = &F::Text(&window, "ItemInfoText", "", {150, 140}, {700, 80}, 28.0f);
    detail.CardPowerText = &F::Text(&window, "CardPowerText", "", {-380, 380}, {200, 60}, 40.0f);
    detail.LevelText = &F::Text(&window, "CardLevelText", "", {-380, -80}, {200, 60}, 40.0f);
    detail.XPText = &F::Text(&window, "XPText", "", {-380, -150}, {200, 50}, 32.0f);
    // The card widget stands at the same point, {-380, 150}, as the origins of the upgrade effects
    // below; move them together.
    detail.Card = &EquipmentSlotBuilder::Build(&window, "CardDetailCard", {-380, 150});
    // One row per attribute, from y = 60 down to 60 - 10 * 40 = -340. Each pass adds one entry to
    // CardAttributes, AttributeAnimText and AttributeChangeAnimText, so index i means the same row
    // in all three lists.
    for (int i = 0; i < 11; ++i) {
        const float y = 60.0f - static_cast<float>(i) * 40.0f;
        GameObject& row = F::Panel(&window, "CardAttribute" + std::to_string(i + 1), {250, y}, {600, 40});
        tutorialCardDetail::Row entry;
        entry.object = &row;
        entry.name = &F::Text(&row, "Name", "", {-180, 0}, {260, 40}, 28.0f);
        entry.value = &F::Text(&row, "Value", "", {40, 0}, {160, 40}, 28.0f);
        entry.gain = &F::Text(&row, "Gain", "", {220, 0}, {140, 40}, 28.0f);
        detail.CardAttributes.push_back(entry);
        // Puts a text animation on the label's own object and points it at that label. The value
        // and the gain get one each, so the two numbers of a row can count separately.
        auto counting = [](engine::Label& label) {
            textAnimation1& animation = label.gameObject().AddComponent<textAnimation1>();
            animation.Text = &label;
            return engine::Handle<textAnimation1>(&animation);
        };
        detail.AttributeAnimText.push_back(counting(*entry.value));
        detail.AttributeChangeAnimText.push_back(counting(*entry.gain));
    }
    textAnimation1& levelAnimation = detail.LevelText->gameObject().AddComponent<textAnimation1>();
    levelAnimation.Text = detail.LevelText;
    detail.cardLevelAnimation = &levelAnimation;
    // The three upgrade effects play over the card, as in the card windows.
    for (const auto& [sprite, duration, lifetime] :
         {std::tuple{"UpgradeEffect", 1.0f, 0.5f}, std::tuple{"BackUpgradeEffect", 1.0f, 0.5f},
          std::tuple{"ArrowsUpgradeEffect", 0.8f, 0.4f}}) {
        // An empty object serves as the place where the effect plays, so that the effect is tied
        // to the card's position and not to the card widget.
        GameObject& origin = F::Panel(&window, std::string(sprite) + "Origin", {-380, 150}, {10, 10});
        detail.UpgradeEffects.push_back({sprite, duration, lifetime, &origin});
    }
    // Upgrade and Use get no click listener here, unlike Back below; the detail component is given
    // their handles.
    detail.UpgradeButton = &F::ButtonObject(&window, "CardUpgradeButton", {250, -380}, {300, 100});
    F::Text(&detail.UpgradeButton->gameObject(), "Text", "Upgrade", {0, 0}, {300, 100}, 36.0f);
    detail.UseButton = &F::ButtonObject(&window, "CardUseButton", {-150, -380}, {300, 100});
    F::Text(&detail.UseButton->gameObject(), "Text", "Use", {0, 0}, {300, 100}, 36.0f);
    // Created visible, but it is seen only once the window itself is switched on.
    detail.upgradeHand = &Hand(&window, "UpgradeHand", {250, -270}, true);
    engine::Button& detailHome = Action(&window, "CardDetailHomeButton", "Back", {480, 400}, {140, 80}, manager,
                                        [](TutorialManager& m) { m.CloseTutorialLoadout(); });
    // A second listener beside the one that closes the loadout. Hiding the view alone would leave
    // this window marked active, and it would stand open again the next time the view is shown.
    // The handle covers a click after the window is gone.
    detailHome.onClick.AddListener(&window, [w = engine::Handle<GameObject>(&window)] {
        if (GameObject* o = w.Get()) o->SetActive(false);
    });
    detail.HomeButton = &detailHome;
    detail.tutHand = &Hand(&window, "CardDetailHomeHand", {480, 300});
    panel.CardDetailUIWindow = &window;
    window.SetActive(false);

    // The view starts hidden, and everything built inside it is hidden with it, whatever the state
    // of the single widgets.
    view.SetActive(false);
}

// Builds the consent panel and the coach picture. The ticks have no listeners of their own: their
// state matters when Continue is pressed, so the manager keeps both the toggles and their objects.
void BuildPermissions(GameObject& canvas, TutorialManager& manager) {
    // The consents come before anything else: the panel's holder covers the whole window, so
    // that no control of the tutorial home answers until Continue finds both ticks set.
    GameObject& holder = F::FullScreen(&canvas, "Permissions");
    holder.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    manager.Permissions = &holder;
    GameObject& panel = F::Panel(&holder, "PermissionsPanel", {0, 0}, {1000, 800});
    panel.AddComponent<engine::Image>();
    F::Text(&panel, "PermissionsTitle", "Before you start", {0, 320}, {900, 80}, 48.0f);
    engine::Toggle& terms = F::Switch(&panel, "Permission1", {-380, 120}, {80, 80});
    F::Text(&panel, "Permission1Text", "I accept the terms of service", {60, 120}, {700, 80}, 34.0f);
    engine::Toggle& privacy = F::Switch(&panel, "Permission2", {-380, -20}, {80, 80});
    F::Text(&panel, "Permission2Text", "I accept the privacy policy", {60, -20}, {700, 80}, 34.0f);
    manager.Permission1 = &terms;
    manager.Permission2 = &privacy;
    manager.Permission1Transform = &terms.gameObject();
    manager.Permission2Transform = &privacy.gameObject();
    Action(&panel, "TermsButton", "Terms", {-250, -170}, {260, 80}, manager, [](TutorialManager& m) { m.VisitTOS(); });
    Action(&panel, "PrivacyButton", "Privacy", {250, -170}, {260, 80}, manager,
           [](TutorialManager& m) { m.VisitPP(); });
    Action(&panel, "PermissionsContinue", "Continue", {0, -310}, {360, 110}, manager,
           [](TutorialManager& m) { m.OnPermissionsContinueClicked(); });
    holder.SetActive(false);

    // The coach is a child of the canvas object and not of the consent holder, so it can be shown
    // or hidden apart from the consents. It takes no clicks, as it may stand in front of other
    // controls.
    engine::Image& guide = F::Picture(&canvas, "Guide", "Coach", {-700, -200}, {400, 600});
    guide.raycastTarget = false;
    manager.Guide = &guide.gameObject();
    guide.gameObject().SetActive(false);
}

// Builds the view where the player picks a name and an avatar. The tiles report their number to
// SelectAvatar and the button calls RegisterPlayer; the name's field, label and background are
// handed to the manager separately.
void BuildRegistration(GameObject& canvas, TutorialManager& manager) {
    GameObject& view = F::FullScreen(&canvas, "RegistrationCanvas");
    manager.RegistrationCanvas = &view;
    F::Background(&view, "RegistrationBackground", "HomeBackground").raycastTarget = false;
    F::Text(&view, "RegistrationTitle", "Choose your name", {0, 450}, {900, 80}, 48.0f);

    GameObject& nameObject = F::Panel(&view, "NameInput", {0, 330}, {800, 100});
    engine::Image& background = nameObject.AddComponent<engine::Image>();
    engine::InputField& input = nameObject.AddComponent<engine::InputField>();
    input.characterLimit = 20;
    // Rich text is switched off for this label, so markup typed into a name appears as plain
    // characters and cannot change how the name is drawn.
    engine::Label& typed = F::Text(&nameObject, "Text", "", {0, 0}, {780, 90}, 40.0f);
    // The manager writes the shown name (the typed text and its trailing zero-width space),
    // so the field does not write its bare text into the label.
    typed.richText = false;
    manager.InputFieldBG = &background;
    manager.NameInputField = &input;
    manager.nameInputText = &typed;

    manager.countryText = &F::Text(&view, "CountryText", "", {100, 220}, {500, 60}, 36.0f);
    manager.CountryFlag = &F::Picture(&view, "CountryFlag", "", {-250, 220}, {90, 60});

    // The row slides under the strip between the arrows: tiles beyond its ends are cut away.
    GameObject& strip = F::Panel(&view, "AvatarStrip", {0, 20}, {1300, 220});
    strip.AddComponent<engine::RectMask>();
    GameObject& row = F::Panel(&strip, "Avatars", {0, 0}, {1300, 220});
    manager.avatarsParent = &row;
    // The group makes the tiles exclude one another, so picking one clears the tile picked before.
    engine::ToggleGroup& group = row.AddComponent<engine::ToggleGroup>();
    const engine::Handle<TutorialManager> owner(&manager);
    // Tile 1 stands at x = -550 whatever the step is, because (1 - 1) * kAvatarStep is 0; at 180
    // wide it spans -640 to -460 and fits inside the strip's left edge at -650. The step is the
    // manager's own constant, so the spacing here and the manager's agree.
    for (int n = 1; n <= TutorialSceneBuilder::kAvatarTiles; ++n) {
        engine::Toggle& toggle =
            F::Switch(&row, "AvatarTile" + std::to_string(n),
                      {static_cast<float>(n - 1) * TutorialManager::kAvatarStep - 550.0f, 0.0f}, {180, 180});
        toggle.SetGroup(&group);
        TeamLogo& tile = toggle.gameObject().AddComponent<TeamLogo>();
        // The tile draws on the toggle's own image, which is set before the avatar number is
        // given.
        tile.LogoImage = toggle.gameObject().GetComponent<engine::Image>();
        tile.SetAvatarLogoNumber(n);
        // The listener also runs with false for the tile that loses its tick, so only a change to
        // on selects; otherwise the old tile could overwrite the new choice.
        toggle.onValueChanged.AddListener(&manager, [owner, n](bool on) {
            TutorialManager* live = owner.Get();
            if (live != nullptr && on) live->SelectAvatar(n);
        });
        // Tile n is stored at index n - 1.
        manager.AvatarToggles.emplace_back(&toggle);
    }
    Action(&view, "AvatarsLeft", "<", {-760, 20}, {100, 160}, manager, [](TutorialManager& m) { m.MoveLeft(); });
    Action(&view, "AvatarsRight", ">", {760, 20}, {100, 160}, manager, [](TutorialManager& m) { m.MoveRight(); });
    // Stands above the first tile at the same x of -550, and is visible as soon as the view opens.
    manager.AvatarRegisterHand = &Hand(&view, "AvatarRegisterHand", {-550, 140}, true);

    engine::Label& warning = F::Text(&view, "WarningText", "", {0, -200}, {900, 70}, 34.0f);
    // The warning is hidden by its alpha and not by switching its object off, so showing it means
    // raising the alpha as well as setting the text.
    warning.color.a = 0.0f;
    manager.WarningText = &warning;
    manager.RegisterButton = &Action(&view, "RegisterButton", "Register", {0, -330}, {400, 110}, manager,
                                     [](TutorialManager& m) { m.RegisterPlayer(); });
    manager.RegisterHand = &Hand(&view, "RegisterHand", {0, -220});

    engine::Label& debug = F::Text(&view, "LoadingDebugText", "", {-600, -450}, {600, 120}, 20.0f);
    manager.LoadingDebugText = &debug;
    // It would show the device id and the sign-in id: only developer builds have it.
    debug.gameObject().SetActive(DeveloperAccess::Allowed());
    view.SetActive(false);
}

}  // namespace

// Builds the whole scene from an empty one. The order of the views matters where they overlap,
// since later siblings lie over earlier ones.
void TutorialSceneBuilder::Build(engine::Scene& scene) {
    GameObject& sound = GameObject::Create(scene, "SoundManager");
    // The source gets its clip and loop flag before SoundManager is added, so that component finds
    // a prepared source on its object.
    engine::AudioSource& music = sound.AddComponent<engine::AudioSource>();
    music.clip = engine::Audio::Clip("MenuMusic");
    music.loop = true;
    sound.AddComponent<SoundManager>();

    GameObject& canvas = GameObject::Create(scene, "Canvas");
    F::RootCanvas(canvas);
    engine::RectTransform::Of(canvas).Stretch();

    GameObject& managerObject = F::FullScreen(&canvas, "TutorialManager");
    // Created before the views because each builder below stores handles in it and binds clicks to
    // it.
    TutorialManager& manager = managerObject.AddComponent<TutorialManager>();
    BuildHomeView(managerObject, manager);
    BuildLoadoutPanel(managerObject, manager);
    BuildRegistration(managerObject, manager);
    // Built after the home, loadout and registration views, so that its holder covers their
    // controls.
    BuildPermissions(managerObject, manager);

    // The box reveal, over the home view; its ending grants the tutorial's box in memory.
    GameObject& reveal = F::FullScreen(&managerObject, "BoxOpening");
    manager.BoxOpening = &reveal;
    BoxRevealBuilder::Build(reveal, nullptr);
    // Switched off after its contents are built; the manager opens it through BoxOpening.
    reveal.SetActive(false);

    // The last child, so the notice lies over the other views when it is shown. Its title is
    // fixed, while VersionsText starts empty and is filled through the manager's handle.
    GameObject& versions = F::Panel(&managerObject, "VersionsGO", {0, 0}, {900, 600});
    versions.AddComponent<engine::Image>();
    F::Text(&versions, "VersionsTitle", "A new version of the game is available.", {0, 200}, {800, 100}, 40.0f);
    manager.VersionsText = &F::Text(&versions, "VersionsText", "", {0, 0}, {800, 300}, 36.0f);
    manager.VersionsGO = &versions;
    versions.SetActive(false);
}
