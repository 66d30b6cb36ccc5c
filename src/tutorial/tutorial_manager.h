#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "profile/tutorial_manager_hooks.h"
#include "profile/tutorial_step_hooks.h"
#include "race/player_behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace engine

class PlayerFrameManager;

// The tutorial scene's one manager: it leads a new player through the numbered steps of
// the first run (two races, two boxes, a card upgrade and an equip in the loadout panel)
// to the registration view and `register.php`. The step counter lives in the player
// object, in memory only: each load of the tutorial scene copies it and goes one step on.
class TutorialManager : public engine::Component, public TutorialManagerHooks {
public:
    static constexpr const char* kSceneName = "tutorial_scene_1";
    static constexpr const char* kNameTooShortWarning = "Username must be at least 3 characters long.";
    static constexpr const char* kNameTakenWarning = "Username already taken.";
    static constexpr const char* kNameTakenReply = "Error: username is already taken";
    // How the server confirms a registration (the start of its reply).
    static constexpr const char* kSuitBubbleText = "Use your new suit";
    static constexpr const char* kTermsAddress = "https://fiveshot.game/terms";
    static constexpr const char* kPrivacyAddress = "https://fiveshot.game/privacy";
    // The zero-width space the name text always ends with; the server expects it in `user_name`.
    static constexpr const char* kNameEnd = "\u200B";
    static constexpr float kAvatarStep = 210.0f;

    static inline engine::Handle<TutorialManager> instance;

    engine::Handle<engine::Label> WarningText;
    engine::Handle<engine::Label> LoadoutsBubbleText;
    engine::Handle<engine::Image> ArenaFill;
    engine::Handle<engine::Image> CountryFlag;
    engine::Handle<engine::GameObject> LoadoutsHand, LoadoutsBubble, PlayHand, PlayBubble, Box, BoxHand, BoxBubble;
    engine::Handle<engine::GameObject> BoxOpening;
    engine::Handle<engine::GameObject> Guide;
    engine::Handle<engine::GameObject> BoxShine;  // shown while the shine plays
    engine::Handle<engine::Button> LoadoutsButton, PlayButton, RegisterButton;
    int TutorialStep = 0;
    engine::Handle<engine::Image> InputFieldBG;
    engine::Handle<engine::InputField> NameInputField;
    engine::Handle<engine::Label> nameInputText;
    engine::Handle<engine::Label> countryText;
    engine::Handle<engine::GameObject> avatarsParent;
    int AvatarSelected = 1;
    bool advance = false;
    int nationality = 0;
    engine::Handle<engine::GameObject> NormalCanvas, RegistrationCanvas;
    std::vector<engine::Handle<engine::Toggle>> AvatarToggles;
    std::vector<engine::Handle<PlayerFrameManager>> TopBars;
    engine::Handle<engine::GameObject> Permissions;
    engine::Handle<engine::Toggle> Permission1, Permission2;
    engine::Handle<engine::GameObject> Permission1Transform, Permission2Transform;
    engine::Handle<engine::Label> LoadingDebugText;
    engine::Handle<engine::Label> VersionsText;
    engine::Handle<engine::GameObject> VersionsGO;
    engine::Handle<engine::GameObject> AvatarRegisterHand, RegisterHand;
    race::PlayerBehaviour tutorialUserBehaviour;
    engine::Handle<engine::GameObject> StartingGO;
    engine::Handle<engine::GameObject> HomescreenCanvas, LoadoutCanvas;
    engine::Color TextRed;
    engine::Color TextNormal;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // --- the step table --------------------------------------------------------------
    void AdvanceTutorial();
    void Temp();

    // --- controls ----------------------------------------------------------------------
    void PermissionsContinue();
    // Shakes each unticked consent tick; true when both are ticked.
    bool CheckPermissions();
    // The panel's Continue control: goes on only with both ticks set.
    void OnPermissionsContinueClicked();
    void VisitTOS();
    void VisitPP();
    void PlayTutorialMatch();
    void OpenTutorialBox();
    void GoToTutorialLoadouts();
    void CloseTutorialLoadout();
    // The Loadouts control: one step on, then the panel.
    void OnLoadoutsClicked();
    void UpdateTopBars();
    void ShowVersionMismatch(const std::string& versions) override;
    void SelectAvatar(int avatarNumber);
    void MoveRight();
    void MoveLeft();
    void RegisterPlayer();
    // Appends to the debug label; the label stays blank outside developer builds, as it
    // would show the device id and the sign-in id.
    void DebugMessage(const std::string& message);

    // The name text: the typed name followed by the zero-width space.
    std::string NameText() const;
    // Length in UTF-16 units, as the name rules count.
    static std::size_t Utf16Length(const std::string& utf8);

    // --- what the box reveal and the card windows call (TutorialStepLink) ---------------
    void GrantTutorialBox();
    void HideBoxOpening();
    void UpdateLoadoutsUI();
    void EnableLoadoutHome();

    engine::Routine GetLocation();
    engine::Routine RegisterPlayerIE();

private:
    void ApplyStep();
    void ShowRegistration();
    void ShowWarning(const std::string& text);
    void ShakeTick(const engine::Handle<engine::GameObject>& tick);
    engine::Routine PlayTutorialMatchIE();

    // The manager as the box reveal and the card windows see it.
    class StepLink : public TutorialStepHooks {
    public:
        explicit StepLink(TutorialManager& manager) : manager_(manager) {}
        int TutorialStep() const override { return manager_.TutorialStep; }
        void AdvanceTutorial() override { manager_.AdvanceTutorial(); }
        void GrantTutorialBox() override { manager_.GrantTutorialBox(); }
        void HideBoxOpening() override { manager_.HideBoxOpening(); }
        void UpdateLoadoutsUI() override { manager_.UpdateLoadoutsUI(); }
        void EnableLoadoutHome() override { manager_.EnableLoadoutHome(); }

    private:
        TutorialManager& manager_;
    };

    StepLink stepLink_{*this};
    bool registered_ = false;  // this manager is the instance
    int lookupsInFlight_ = 0;
    // The name the server refused last (taken or otherwise): the field shows it red.
    std::string refusedName_;
    engine::ScopedSubscriptions events_;
};
