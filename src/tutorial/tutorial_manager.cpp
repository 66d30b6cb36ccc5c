/*
 * Drives a new player from the consent panel through the numbered steps to registration. Awake
 * copies the step from the player object and Start moves it one on, so a scene load after a race
 * lands on the next step; AdvanceTutorial writes the number back to the player and ApplyStep sets
 * the home controls from a table row. Boxes, the loadout panel and the races read the same number,
 * so each must run before the step moves past it. Step 9 opens the registration view, where the
 * country lookup and the typed name feed the request to the server.
 */
#include "tutorial/tutorial_manager.h"

#include <memory>
#include <string>

#include "boxes_shop/box_opening_data.h"
#include "cards/all_equipment_data.h"
#include "cards/player_frame_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "home_social/home_screen_links.h"
#include "home_social/homescreen_manager.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "profile/dev/developer_access.h"
#include "profile/error_message.h"
#include "profile/location_reply.h"
#include "profile/google_sign_in_demo.h"
#include "profile/log_redaction.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/register_screen.h"
#include "race/match_info.h"
#include "race/race_scene_builder.h"
#include "tutorial/tutorial_manager2.h"
#include "tutorial/tutorial_race.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void Enable(const engine::Handle<engine::Button>& button, bool enabled) {
    if (engine::Button* b = button.Get()) b->interactable = enabled;
}

void ToggleMusic() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
}

// The return from a race: the music that the race's start stopped plays again. Each scene
// brings its own sound manager, which may already have started it, so this plays it rather
// than toggling it off again.
void MusicBack() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->UpdateMusic();
}

void LogEvent(const std::string& name) {
    if (PlayerManager* player = PlayerManager::Instance()) player->FirebaseLogEvent(name);
}

std::string ActiveSceneName() {
    const engine::Scene* active = engine::Runtime::Get().scenes().GetActiveScene();
    return active != nullptr ? active->name() : std::string();
}

// What the home controls show at one step; the objects a step leaves alone stay as they were.
struct StepView {
    bool play, playHand;
    int playBubble;  // -1 leaves it
    bool loadouts, loadoutsHand;
    int loadoutsBubble;  // -1 leaves it
    int box, boxBubble;  // -1 leaves it
    bool boxHand;
    int shine;  // 1 plays, 0 stops, -1 leaves it
    float arena;
    // Null logs nothing; it has to be tested first, as a std::string cannot be built from null.
    const char* event;
    bool music;
};

}  // namespace

// --- life ---------------------------------------------------------------------------------

void TutorialManager::Awake() {
    // A second manager removes itself before it registers anything. registered_ stays false on it,
    // so its Start and OnDestroy leave the links and the step of the first one alone.
    if (TutorialManager* existing = instance.Get(); existing != nullptr && existing != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = engine::Handle<TutorialManager>(this);
    registered_ = true;
    TutorialManagerLink::Register(*this, *this);
    TutorialStepLink::Register(*this, stepLink_);
    PlayerManager* player = PlayerManager::Instance();
    // Without a player object the count starts at 0, as for a new player. Start then adds one: 0
    // becomes 1 on the first load, 1 becomes 2 after the first race and 5 becomes 6 after the
    // second.
    TutorialStep = player != nullptr ? player->TutorialStep : 0;
    if (TutorialStep == 0) {
        advance = false;
        Show(Permissions, true);
        Show(Guide, true);
    }
    tutorialUserBehaviour = race::PlayerBehaviour{};
    TextRed = engine::Color(219.0f / 255.0f, 61.0f / 255.0f, 61.0f / 255.0f, 1.0f);
    TextNormal = engine::Color(71.0f / 255.0f, 219.0f / 255.0f, 61.0f / 255.0f, 1.0f);
}

void TutorialManager::Start() {
    if (!registered_) return;
    if (engine::Label* text = nameInputText.Get()) text->SetText(NameText());
    if (engine::InputField* field = NameInputField.Get()) {
        // The shown name always ends with the zero-width space, as the name rules count it.
        field->onValueChanged.AddListener(this, [this](const std::string&) {
            if (engine::Label* text = nameInputText.Get()) text->SetText(NameText());
        });
    }
    engine::StartCoroutine(*this, GetLocation());
    if (PlayerManager* player = PlayerManager::Instance()) player->gameObject().SetName("TutorialUser");
    // The shine is put out before the first step is applied, because steps 5 and 8 leave it as it
    // is.
    Show(BoxShine, false);
    AdvanceTutorial();
}

void TutorialManager::OnEnable() {
    events_.Add(MyUIEvents::OnResourceChange, this, [this] { UpdateTopBars(); });
}

void TutorialManager::OnDisable() { events_.Clear(); }

void TutorialManager::OnDestroy() {
    if (!registered_) return;
    TutorialManagerLink::Unregister(*this);
    TutorialStepLink::Unregister(stepLink_);
    if (instance.Get() == this) instance.Reset();
}

void TutorialManager::Update() {
    if (advance && ActiveSceneName() == kSceneName) {
        advance = false;
        AdvanceTutorial();
    }
    const engine::GameObject* registration = RegistrationCanvas.Get();
    if (registration != nullptr && registration->activeInHierarchy()) {
        const std::size_t length = Utf16Length(NameText());
        // The count includes the zero-width space, so 2 means one typed character. One or two
        // typed give 2 or 3 and show red, three give 4 and show green; an empty field counts 1 and
        // keeps the colour it had.
        if (engine::Image* background = InputFieldBG.Get(); background != nullptr && length >= 2) {
            // A name the server has just refused stays red until the player changes it.
            background->color = length <= 3 || NameText() == refusedName_ ? TextRed : TextNormal;
        }
    }
}

// --- the step table -------------------------------------------------------------------------

void TutorialManager::AdvanceTutorial() {
    TutorialStep += 1;
    // Step 4 has no view, so 3 goes straight to 5, and the player object receives 5 as well.
    if (TutorialStep == 4) TutorialStep = 5;
    if (PlayerManager* player = PlayerManager::Instance()) player->TutorialStep = TutorialStep;
    ApplyStep();
}

void TutorialManager::Temp() { AdvanceTutorial(); }

void TutorialManager::ApplyStep() {
    static constexpr StepView kSteps[] = {
        // 1: the first race
        {true, true, -1, false, false, -1, 0, 0, false, 0, 0.0f, "TutorialStart", false},
        // 2: the first box
        {false, false, -1, false, false, -1, 1, 1, true, 1, 0.33f, "Tut1Complete", true},
        // 3: the loadout panel, to upgrade
        {false, false, -1, true, true, 1, 0, 0, false, 0, 0.33f, "Tut2Complete", false},
        // 4: never shown
        {},
        // 5: the second race
        {true, true, 1, false, false, 0, 0, -1, false, -1, 0.33f, nullptr, false},
        // 6: the second box
        {false, false, 0, false, false, -1, 1, 1, true, 1, 0.66f, "Tut5Complete", true},
        // 7: the loadout panel, to equip the suit
        {false, false, -1, true, true, 1, 0, 0, false, 0, 0.66f, "Tut6Complete", false},
        // 8: last visit home
        {true, true, -1, false, false, 0, 0, -1, false, -1, 0.66f, nullptr, false},
    };
    if (TutorialStep == 9) {
        ShowRegistration();
        return;
    }
    // Step 4 keeps an empty row so that the later steps stay at their index; it is refused here
    // because that row's zeros would hide the controls. Steps above 9 change nothing.
    if (TutorialStep < 1 || TutorialStep > 8 || TutorialStep == 4) return;
    // Row n-1 holds step n. At step 6, row 5 turns Play off, hides its bubble from step 5, shows
    // the box with its hand and shine, fills the arena bar to 0.66, logs Tut5Complete and brings
    // the music back.
    const StepView& view = kSteps[TutorialStep - 1];
    Enable(PlayButton, view.play);
    Show(PlayHand, view.playHand);
    if (view.playBubble >= 0) Show(PlayBubble, view.playBubble == 1);
    Enable(LoadoutsButton, view.loadouts);
    Show(LoadoutsHand, view.loadoutsHand);
    if (view.loadoutsBubble >= 0) Show(LoadoutsBubble, view.loadoutsBubble == 1);
    if (view.box >= 0) Show(Box, view.box == 1);
    if (view.boxBubble >= 0) Show(BoxBubble, view.boxBubble == 1);
    Show(BoxHand, view.boxHand);
    if (view.shine >= 0) Show(BoxShine, view.shine == 1);
    if (engine::Image* bar = ArenaFill.Get()) bar->SetFillAmount(view.arena);
    if (TutorialStep == 7) {
        if (engine::Label* bubble = LoadoutsBubbleText.Get()) bubble->SetText(kSuitBubbleText);
    }
    if (view.event != nullptr) LogEvent(view.event);
    if (TutorialStep == 1) engine::Log::Info("Step 1 tutorial");
    if (view.music) MusicBack();
}

// Runs at step 9. A second lookup starts here, so a country that the one from Start did not bring
// can still arrive before registration.
void TutorialManager::ShowRegistration() {
    LogEvent("Tut8Complete");
    engine::StartCoroutine(*this, GetLocation());
    Show(RegistrationCanvas, true);
    if (engine::Label* text = nameInputText.Get()) text->SetText(NameText());
    const PlayerManager* player = PlayerManager::Instance();
    const GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    DebugMessage("deviceID: " + (player != nullptr ? player->deviceID : std::string()) +
                 "\nfirebaseID: " + (signIn != nullptr ? signIn->localFirebaseID() : std::string("0")));
    Show(NormalCanvas, false);
    // The player's next keys go into the name.
    if (engine::InputField* field = NameInputField.Get()) field->ActivateInputField();
}

// --- permissions -------------------------------------------------------------------------

void TutorialManager::PermissionsContinue() {
    LogEvent("PermissionOK");
    Show(Permissions, false);
    Show(Guide, false);
    // Start has normally brought the step to 1 already, and then hiding the panel is enough. At
    // another step both copies go back to 0 and the tutorial begins again with step 1.
    if (TutorialStep != 1) {
        TutorialStep = 0;
        if (PlayerManager* player = PlayerManager::Instance()) player->TutorialStep = 0;
        AdvanceTutorial();
    }
}

void TutorialManager::ShakeTick(const engine::Handle<engine::GameObject>& tick) {
    if (engine::GameObject* object = tick.Get()) {
        engine::Tweens::PunchPosition(*object, engine::Vector3(40.0f, 0.0f, 0.0f), 0.4f, 10, 1.0f).SetTarget(object);
    }
}

bool TutorialManager::CheckPermissions() {
    const engine::Toggle* first = Permission1.Get();
    const engine::Toggle* second = Permission2.Get();
    // A missing toggle counts as not ticked, so the player cannot pass without it. Both are read
    // before either shakes, so with both off both ticks shake in one press.
    const bool firstOn = first != nullptr && first->isOn();
    const bool secondOn = second != nullptr && second->isOn();
    if (!firstOn) ShakeTick(Permission1Transform);
    if (!secondOn) ShakeTick(Permission2Transform);
    return firstOn && secondOn;
}

void TutorialManager::OnPermissionsContinueClicked() {
    // Both consents are needed before the game collects anything.
    if (CheckPermissions()) PermissionsContinue();
}

void TutorialManager::VisitTOS() {
    if (auto& opener = engine::Platform::Current().linkOpener) opener->OpenUrl(kTermsAddress);
}

void TutorialManager::VisitPP() {
    if (auto& opener = engine::Platform::Current().linkOpener) opener->OpenUrl(kPrivacyAddress);
}

// --- races ---------------------------------------------------------------------------------

void TutorialManager::PlayTutorialMatch() { engine::StartCoroutine(*this, PlayTutorialMatchIE()); }

engine::Routine TutorialManager::PlayTutorialMatchIE() {
    // Play goes off before the first wait, so a second press cannot start another race while the
    // track is being prepared.
    Enable(PlayButton, false);
    Show(StartingGO, true);
    ToggleMusic();
    // The behaviour is filled before Build takes it, and Build also gets the match info that its
    // result replaces. The step goes into both Build and the event name, so it may move on only
    // after these calls.
    TutorialRace::FillBehaviour(tutorialUserBehaviour);
    const PlayerManager* player = PlayerManager::Instance();
    race::MatchInfo::instance = TutorialRace::Build(TutorialStep, race::MatchInfo::instance,
                                                    player != nullptr ? player->nationality : 0, tutorialUserBehaviour);
    LogEvent(TutorialRace::EventName(TutorialStep));
    auto track = engine::RunTask(HomescreenManager::PrepareTrack(), this);
    co_await engine::WaitFor(track);
    if (track->Failed() || !track->value.value_or(false)) {
        // The overlay stays and Play stays off: the track could not be had.
        engine::Log::Error("The tutorial race's track could not be loaded");
        co_return;
    }
    engine::Runtime::Get().scenes().LoadSceneAsync(race::RaceSceneBuilder::kBuildIndex, engine::LoadSceneMode::Single);
}

// --- boxes and the loadout panel --------------------------------------------------------

void TutorialManager::OpenTutorialBox() {
    int cardToOwn = 0;
    auto data = BoxOpeningData::instance;
    BoxOpeningInfo box;
    box.box_size = 1;
    box.box_stage = 0;
    if (TutorialStep == 2) {
        data = std::make_shared<BoxOpeningData>();
        box.coins = 5;
        box.diamonds = 0;
        box.cards = {CardGained{1, 3, 3, 0, true}};
        cardToOwn = 1;
    } else if (TutorialStep == 6) {
        if (!data) data = std::make_shared<BoxOpeningData>();
        box.coins = 20;
        box.diamonds = 2;
        box.cards = {CardGained{1, 2, 2, 0, false}, CardGained{6, 1, 1, 0, true}};
        cardToOwn = 6;
    } else {
        return;
    }
    data->Boxes = {box};
    BoxOpeningData::instance = data;
    Show(BoxOpening, true);
    if (AllEquipmentData::instance) AllEquipmentData::instance->TutorialCardUpdate(cardToOwn, 0);
    // With a reveal in the scene, the grant and the next step are left to it through StepLink,
    // which offers GrantTutorialBox, HideBoxOpening and AdvanceTutorial.
    if (BoxRevealHooks* reveal = BoxRevealLink::Get()) {
        reveal->StartReveal(false);
        return;
    }
    // Without a reveal in the scene the box is granted as its reveal would end.
    engine::Log::Warning("No box reveal in the tutorial scene: the box is granted at once");
    // The grant comes before the step moves on: it looks at TutorialStep, and at 3 or 7 it would
    // give nothing.
    GrantTutorialBox();
    HideBoxOpening();
    AdvanceTutorial();
}

// Adds to the balances on each call and keeps no record of a grant; the step moving on is what
// stops a second one. A balance of 5 coins becomes 25 at step 6. A missing player or catalogue
// loses just its own part.
void TutorialManager::GrantTutorialBox() {
    PlayerManager* player = PlayerManager::Instance();
    AllEquipmentData* cards = AllEquipmentData::instance.get();
    if (TutorialStep == 2) {
        if (cards != nullptr) cards->TutorialCardUpdate(1, 3);
        if (player != nullptr) player->coins += 5;
    } else if (TutorialStep == 6) {
        if (cards != nullptr) {
            cards->TutorialCardUpdate(1, 3);
            cards->TutorialCardUpdate(6, 1);
        }
        if (player != nullptr) {
            player->coins += 20;
            player->diamonds += 2;
        }
    } else {
        return;
    }
    // UpdateTopBars listens to this while the manager is enabled, so the balances must be changed
    // first.
    MyUIEvents::OnResourceChange.Invoke();
}

void TutorialManager::HideBoxOpening() { Show(BoxOpening, false); }

void TutorialManager::GoToTutorialLoadouts() {
    Show(LoadoutCanvas, true);
    Show(HomescreenCanvas, false);
    if (TutorialManager2* panel = TutorialManager2::instance.Get()) panel->ShowTutorialLoudouts();
}

void TutorialManager::CloseTutorialLoadout() {
    Show(HomescreenCanvas, true);
    Show(LoadoutCanvas, false);
    // Leaving the panel ends the tutorial only at step 8, which becomes 9 and opens registration.
    // At step 5 the home view just returns, with Play already on for the second race.
    if (TutorialStep == 8) AdvanceTutorial();
}

void TutorialManager::OnLoadoutsClicked() {
    // The step moves first because the panel reads it while opening: 3 becomes 5, where it equips
    // the first card, or 7 becomes 8, where it offers the suit.
    Temp();
    GoToTutorialLoadouts();
}

void TutorialManager::UpdateLoadoutsUI() {
    if (TutorialManager2* panel = TutorialManager2::instance.Get()) panel->UpdateLoadoutsUI();
}

void TutorialManager::EnableLoadoutHome() {
    if (TutorialManager2* panel = TutorialManager2::instance.Get()) panel->EnableHome();
}

void TutorialManager::UpdateTopBars() {
    for (const auto& handle : TopBars) {
        PlayerFrameManager* frame = handle.Get();
        if (frame != nullptr && frame->enabled() && frame->gameObject().activeInHierarchy()) frame->UpdateInfo();
    }
}

void TutorialManager::ShowVersionMismatch(const std::string& versions) {
    if (engine::Label* text = VersionsText.Get()) text->SetText(versions);
    Show(VersionsGO, true);
}

// --- registration ---------------------------------------------------------------------------

void TutorialManager::SelectAvatar(int avatarNumber) {
    // Avatars are numbered from 1 and the toggles from 0, so avatar 3 is toggle 2; a number
    // outside the list is ignored.
    const int index = avatarNumber - 1;
    if (index < 0 || index >= static_cast<int>(AvatarToggles.size())) return;
    const engine::Toggle* toggle = AvatarToggles[static_cast<std::size_t>(index)].Get();
    // Only a toggle that is on sets the choice, so a call for the one being switched off cannot
    // overwrite the new number.
    if (toggle == nullptr || !toggle->isOn()) return;
    Show(AvatarRegisterHand, false);
    AvatarSelected = avatarNumber;
    Show(RegisterHand, true);
}

void TutorialManager::MoveRight() {
    if (engine::GameObject* row = avatarsParent.Get()) {
        const engine::Vector3 at = row->transform().localPosition();
        // The row moves left to bring the avatars on its right into view: from x 0 to -210.
        // MoveLeft does the reverse.
        engine::Tweens::MoveLocal(*row, at - engine::Vector3(kAvatarStep, 0.0f, 0.0f), 1.0f).SetTarget(row);
    }
}

void TutorialManager::MoveLeft() {
    if (engine::GameObject* row = avatarsParent.Get()) {
        const engine::Vector3 at = row->transform().localPosition();
        engine::Tweens::MoveLocal(*row, at + engine::Vector3(kAvatarStep, 0.0f, 0.0f), 1.0f).SetTarget(row);
    }
}

std::string TutorialManager::NameText() const {
    const engine::InputField* field = NameInputField.Get();
    return (field != nullptr ? field->text() : std::string()) + kNameEnd;
}

// Counts from the lead bytes of UTF-8: the zero-width space has three bytes and counts 1, a
// character of four bytes counts 2. So "ab" with its ending gives 3 and "abc" gives 4.
std::size_t TutorialManager::Utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences are surrogate pairs
    }
    return units;
}

void TutorialManager::ShowWarning(const std::string& text) {
    engine::Label* warning = WarningText.Get();
    if (warning == nullptr) return;
    // The server's refusal can stand here: its words, never its markup.
    warning->SetPlainText(text);
    // A fade still running for an earlier warning would pull the new text's alpha down, so it is
    // stopped first.
    engine::Tweens::Kill(*warning);
    // The tweens outlive this call, so they hold a handle and test it each time instead of keeping
    // the raw pointer. The alpha rises in 0.01 seconds and then falls over 3.
    const engine::Handle<engine::Label> target(warning);
    auto alpha = [target] { return target ? target->color.a : 0.0f; };
    auto setAlpha = [target](float a) {
        if (target) target->color.a = a;
    };
    engine::Tweens::To(alpha, setAlpha, 1.0f, 0.01f).SetTarget(warning).OnComplete([alpha, setAlpha, target] {
        if (target) engine::Tweens::To(alpha, setAlpha, 0.0f, 3.0f).SetTarget(target.Get());
    });
}

void TutorialManager::RegisterPlayer() {
    // The zero-width space counts as one, so more than 3 means at least three typed units.
    // Register goes off here, and only a refusal from the server turns it on again.
    if (Utf16Length(NameText()) > 3) {
        Enable(RegisterButton, false);
        engine::StartCoroutine(*this, RegisterPlayerIE());
        return;
    }
    ShowWarning(kNameTooShortWarning);
}

void TutorialManager::DebugMessage(const std::string& message) {
    if (!DeveloperAccess::Allowed()) return;
    if (engine::Label* label = LoadingDebugText.Get()) label->SetText(label->text() + message);
}

engine::Routine TutorialManager::GetLocation() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) co_return;
    auto request = player->SendGet("what.php");
    // A counter, not a flag, because the lookups from Start and from ShowRegistration can overlap.
    // It drops right after the wait, ahead of the early exits, so a bad reply does not leave
    // RegisterPlayerIE waiting. No other wait comes before nationality is set, so a waiting
    // registration sees the new value.
    ++lookupsInFlight_;
    co_await engine::WaitFor(request);
    --lookupsInFlight_;
    if (request->Failed()) ErrorMessage::Show(request->error);
    const LocationReply reply = LocationReply::Read(request->text);
    if (engine::Label* country = countryText.Get()) country->SetText(reply.country);
    // A reply with no index leaves the nationality as it was, 0 by default.
    if (!reply.hasIndex) co_return;
    if (!reply.nationality) {
        engine::Log::Warning("what.php: the country index is not a number");
        co_return;
    }
    const int index = *reply.nationality;
    nationality = index;
    // The player object may have gone during the wait, so it is looked up again instead of using
    // the old pointer.
    if (PlayerManager* live = PlayerManager::Instance()) live->nationality = index;
    if (engine::Image* flag = CountryFlag.Get()) {
        const PreloadedAssets* assets = PreloadedAssets::instance.Get();
        // An index outside the flag set shows no flag rather than reading past it.
        flag->sprite = assets != nullptr ? assets->flags.At(index) : engine::SpriteRef{};
    }
}

engine::Routine TutorialManager::RegisterPlayerIE() {
    // The account takes the country of the location lookup: a lookup still on its way is
    // awaited, so a quick player never registers with no country.
    while (lookupsInFlight_ > 0) co_await engine::NextFrame{};
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) co_return;
    const GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    const std::string firebaseID = signIn != nullptr ? signIn->localFirebaseID() : std::string("0");
    // The name is kept as it was sent: a refusal then marks this text red, even if the field has
    // been edited in the meantime.
    const std::string name = NameText();
    DebugMessage("\nRegisterPlayerIE()\n" + name + "\n" + player->deviceID + "\n" + std::to_string(nationality) + "\n" +
                 firebaseID + "\n" + std::to_string(AvatarSelected));
    engine::WebForm form;
    form.AddField("user_name", name);
    form.AddField("deviceID", player->deviceID);
    form.AddField("nationality", nationality);
    form.AddField("firebaseID", firebaseID);
    form.AddField("avatar", AvatarSelected);
    DebugMessage("\nSending register request");
    // Only the server's confirmation counts as a registration: a failure, an error page or
    // any other reply fails as a dropped connection does, with the panel. Register stays off:
    // the panel's Reload starts the app again, whose profile request finds out whether the
    // server made the account.
    auto pending = player->FetchRead<std::string>(
        {.script = "register.php", .form = std::move(form), .multiLoginTest = false},
        &RegisterScreen::ReadRegistrationReply);
    const std::optional<std::string> reply = co_await pending;
    if (!reply) {
        DebugMessage("\n ERROR !!");
        co_return;
    }
    // This test comes before the general one, because the taken reply also begins with "Error" and
    // would otherwise show the server's wording.
    if (*reply == kNameTakenReply) {
        refusedName_ = name;
        ShowWarning(kNameTakenWarning);
        Enable(RegisterButton, true);
        co_return;
    }
    if (reply->rfind("Error", 0) == 0) {
        // Any other refusal registered nobody either: say so and let the player try again.
        refusedName_ = name;
        ShowWarning(*reply);
        Enable(RegisterButton, true);
        co_return;
    }
    DebugMessage("\nSuccess");
    if (PlayerManager* live = PlayerManager::Instance()) {
        live->getProfile(true);
        live->FirebaseLogEvent("UserRegistered");
    }
}
