// The tutorial against the fake server: a new player's start, the location lookup and the
// registration with its replies, through the scene's controls.

#include <string>
#include <vector>

#include "cards/all_equipment_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "profile/error_message.h"
#include "tutorial/tutorial_card_detail.h"
#include "tutorial/tutorial_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace tutorial_test {
namespace {

// Drives the tutorial scene through the controls a player would tap, with the helpers for the
// shared stretches: the consents up to registration, the box reveal and typing a name. Each test
// builds a TutorialServer and then the client, so the routes stand before Boot sends its first
// requests. Progress is read in two places, TutorialStep on the scene's TutorialManager and Step()
// on the PlayerManager. The tests check both what the screen shows and what requests reached the
// fake server.
class TutorialRegistration : public TutorialFlow {
protected:
    // Boots a new player into the tutorial scene, takes the permissions panel and goes
    // straight on to the registration view.
    TutorialManager* StartAtRegistration(app::Client& client) {
        client.Boot();
        EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "tutorial_scene_1"; })) << trace.str();
        // Until both consents are given the panel holds the whole window: Play is out of reach,
        // and Continue without the ticks keeps it so.
        EXPECT_TRUE(RunUntil(client, [] { return app::ScriptDriver::TapTarget("PermissionsContinue") != nullptr; }));
        // A null TapTarget means a tap cannot reach the control, which is how these tests tell a
        // covered button from a usable one.
        EXPECT_EQ(app::ScriptDriver::TapTarget("PlayButton"), nullptr);
        EXPECT_EQ(app::ScriptDriver::TapTarget("LoadoutsButton"), nullptr);
        EXPECT_TRUE(Tap(client, "PermissionsContinue"));
        RunFor(client, 0.5);
        EXPECT_EQ(app::ScriptDriver::TapTarget("PlayButton"), nullptr);
        EXPECT_EQ(Step(), 1);
        EXPECT_TRUE(Tap(client, "Permission1"));
        EXPECT_TRUE(Tap(client, "Permission2"));
        EXPECT_TRUE(Tap(client, "PermissionsContinue"));
        // A helper that returns a value cannot use the ASSERT macros, so a missing manager comes
        // back as nullptr and each caller has to assert on it before use.
        TutorialManager* manager = TutorialManager::instance.Get();
        if (manager == nullptr) return nullptr;
        EXPECT_EQ(Step(), 1);
        EXPECT_NE(app::ScriptDriver::TapTarget("PlayButton"), nullptr) << "the consents given, Play answers";
        while (manager->TutorialStep < 9) manager->AdvanceTutorial();
        // The loop above skips the boxes and the loadout panel by advancing the manager directly,
        // so cards and balances have not been through those steps when the registration view
        // opens.
        return manager;
    }
    // Taps through the box reveal: open the box, each card, then leave.
    static void RevealAndLeave(app::Client& client, int cards) {
        // One tap opens the box, one goes to each card and one leaves, so a box with 2 cards takes
        // four taps on ContinueButton before the background tap. A failed ASSERT here ends only
        // this helper, and the calling test runs on.
        ASSERT_TRUE(Tap(client, "ContinueButton"));
        for (int card = 0; card < cards; ++card) {
            RunFor(client, 1.5);
            ASSERT_TRUE(Tap(client, "ContinueButton"));
        }
        // The leaving tap uses the same ContinueButton as the cards, so the Exit text is what
        // shows that the last card is done.
        ASSERT_TRUE(RunUntil(client, [] { return app::ScriptDriver::TextShown("Exit"); }));
        RunFor(client, 0.6);
        ASSERT_TRUE(Tap(client, "ContinueButton"));
        RunFor(client, 0.5);
        ASSERT_TRUE(Tap(client, "BoxOpeningBackground")) << "the next tap takes the reveal away";
        RunFor(client, 0.2);
    }
    static void TypeName(app::Client& client, const std::string& name) {
        engine::GameObject* field = nullptr;
        // The condition stores the object it finds in field, so the pointer is set once the wait
        // succeeds, and the ASSERT returns before a null one could be used.
        ASSERT_TRUE(RunUntil(client, [&] { return (field = app::ScriptDriver::TapTarget("NameInput")) != nullptr; }));
        field->GetComponent<engine::InputField>()->SubmitText(name);
    }
};

TEST_F(TutorialRegistration, ATakenNameWarnsAndASecondNameRegistersAndEndsAtHome) {
    // The route handlers keep a pointer to this object. Declared before the client, it is
    // destroyed after it, so it is still there for every request the client makes.
    TutorialServer tutorial(server);
    app::Client client(Options(), trace);
    TutorialManager* manager = StartAtRegistration(client);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("what.php").size() >= 3; }))
        << "the lookup runs at start-up, at the scene's start and again at step 9";
    RunFor(client, 0.5);
    EXPECT_EQ(manager->countryText->text(), "Norway");
    EXPECT_EQ(manager->nationality, 12);
    EXPECT_TRUE(manager->NameInputField->isFocused()) << "the registration opens ready for the name";

    // The request carries this name with a zero-width space at its end, which is the form
    // TutorialServer compares against. The player sees the client's own wording, not the server's
    // reply text.
    TypeName(client, "Taken");
    ASSERT_TRUE(Tap(client, "RegisterButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return app::ScriptDriver::TextShown("Username already taken."); }));
    EXPECT_TRUE(Reachable("RegisterButton")) << "Register is usable again";
    EXPECT_EQ(client.ActiveSceneName(), "tutorial_scene_1");
    // The refused name keeps its field red, as a name too short does; another name turns it green.
    RunFor(client, 0.2);
    // The colour is read through a handle, so the test first makes sure the image still exists.
    ASSERT_TRUE(manager->InputFieldBG);
    EXPECT_EQ(manager->InputFieldBG->color, manager->TextRed) << "the refused name still shows as accepted";

    ASSERT_TRUE(Tap(client, "AvatarTile3"));
    TypeName(client, "Kari");
    RunFor(client, 0.2);
    EXPECT_EQ(manager->InputFieldBG->color, manager->TextNormal);
    ASSERT_TRUE(Tap(client, "RegisterButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();

    const auto registrations = server.RequestsTo("register.php");
    ASSERT_EQ(registrations.size(), 2u);
    // Comparing whole vectors fixes the order of the form fields as well as their names.
    EXPECT_EQ(registrations[1].FieldNames(),
              (std::vector<std::string>{"user_name", "deviceID", "nationality", "firebaseID", "avatar"}));
    EXPECT_EQ(registrations[1].Field("user_name"), "Kari\u200B");
    EXPECT_EQ(registrations[1].Field("nationality"), "12");
    EXPECT_EQ(registrations[1].Field("avatar"), "3");
    EXPECT_FALSE(registrations[1].Field("deviceID").empty());
    // The refused attempt came first, so a count of one for each script shows that only the
    // accepted registration started these downloads.
    for (const char* script :
         {"getShopData.php", "getCurrentChallange.php", "getPlayerBoxes.php", "getStageRewards.php"}) {
        EXPECT_EQ(server.RequestsTo(script).size(), 1u) << script;
    }
    const PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    // The reply to register.php is only the word Success, so the ID cannot have come from it.
    EXPECT_EQ(player->userID, 42);
    EXPECT_EQ(player->TutorialStep, 0) << "the home screen's welcome ends the tutorial";
}

// A player who leaves a tutorial race untouched comes back to the same race, and to the same step
// of the tutorial after it: the race is not timed out like the screens around it.
TEST_F(TutorialRegistration, ARaceLeftUntouchedIsNotReloadedAndTheTutorialKeepsItsStep) {
    // StartAtRegistration would carry the tutorial on to step 9, so this test gives the consents
    // itself and enters the race at step 1.
    TutorialServer tutorial(server);
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "tutorial_scene_1"; })) << trace.str();
    ASSERT_TRUE(Tap(client, "Permission1"));
    ASSERT_TRUE(Tap(client, "Permission2"));
    ASSERT_TRUE(Tap(client, "PermissionsContinue"));
    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 30.0)) << trace.str();
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    // The handle turns false once its object is destroyed, so it can show that the player manager
    // was never replaced. A raw pointer could not tell.
    const engine::Handle<PlayerManager> same(player);
    // Sets the idle time well past the limit instead of waiting it out; the two seconds that
    // follow give a timeout every chance to act.
    player->inactivityTime = player->inactivityLimitFocused + 100.0f;
    RunFor(client, 2.0);
    EXPECT_TRUE(same) << "no reload from under the race";
    EXPECT_EQ(client.ActiveSceneName(), "RaceScene");
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(server.RequestsTo("checkVersion_android.php").size(), 1u) << "the start-up road did not run again";
}

TEST_F(TutorialRegistration, OtherRefusalsWarnAndAFailedRequestLeavesRegisterOff) {
    TutorialServer tutorial(server);
    int attempts = 0;
    // This has to come after TutorialServer is built, since it takes the place of that object's
    // register.php route. The first call gets a refusal in a normal reply, each later one a 500.
    server.Route("register.php", [&attempts](const FakeServer::Request&) {
        return ++attempts == 1 ? Reply::Ok("Error: registration closed") : Reply::Status(500, "down");
    });
    app::Client client(Options(), trace);
    TutorialManager* manager = StartAtRegistration(client);
    ASSERT_NE(manager, nullptr);
    TypeName(client, "Kari");
    ASSERT_TRUE(Tap(client, "RegisterButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return app::ScriptDriver::TextShown("Error: registration closed"); }));
    EXPECT_TRUE(Reachable("RegisterButton")) << "a refusal is no registration: the player may try again";
    EXPECT_TRUE(server.RequestsTo("getShopData.php").empty()) << "no hand-over after a refusal";

    ASSERT_TRUE(Tap(client, "RegisterButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return ErrorMessage::IsShown(); }));
    RunFor(client, 0.5);
    // Reads the flag itself, because Reachable is also false for a button that is enabled but
    // covered by a panel.
    EXPECT_FALSE(manager->RegisterButton->interactable) << "the panel's Reload is the way on";
    EXPECT_EQ(client.ActiveSceneName(), "tutorial_scene_1");
}

TEST_F(TutorialRegistration, TheBoxesAndTheLoadoutPanelChangeCardsAndBalancesInMemoryOnly) {
    TutorialServer tutorial(server);
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "tutorial_scene_1"; })) << trace.str();
    ASSERT_TRUE(RunUntil(client, [&] { return AllEquipmentData::instance != nullptr; }));
    ASSERT_TRUE(Tap(client, "Permission1"));
    ASSERT_TRUE(Tap(client, "Permission2"));
    ASSERT_TRUE(Tap(client, "PermissionsContinue"));
    RunFor(client, 0.5);
    TutorialManager* manager = TutorialManager::instance.Get();
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(manager->nationality, 12) << "the scene's own location lookup";
    // Every request but the location lookups, which the registration view repeats.
    auto others = [&] { return server.RequestCount() - server.RequestsTo("what.php").size(); };
    // Taken after the start-up traffic has had time to settle, as the baseline for the check at
    // the end that boxes and panel send nothing.
    const std::size_t requests = others();
    const int coins = player->coins;
    const int diamonds = player->diamonds;

    manager->AdvanceTutorial();
    ASSERT_EQ(manager->TutorialStep, 2);
    ASSERT_TRUE(Tap(client, "TutorialBox"));
    RevealAndLeave(client, 1);
    EXPECT_EQ(manager->TutorialStep, 3) << "the end of the box advances the tutorial";
    // This is a copy taken at this moment, so later checks call GetByID again to see what changed.
    EquipmentInfo card1 = AllEquipmentData::instance->GetByID(1);
    EXPECT_TRUE(card1.owns);
    EXPECT_EQ(card1.level, 1);
    EXPECT_EQ(card1.cards, 3);
    EXPECT_EQ(player->coins, coins + 5);

    // The loadout panel at step 5: card 1 equipped everywhere, its upgrade done locally.
    const int xp = player->xp;
    ASSERT_TRUE(Tap(client, "LoadoutsButton")) << app::ScriptDriver::DumpAll(client.runtime());
    EXPECT_EQ(manager->TutorialStep, 5);
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).loadout, "1234");
    ASSERT_TRUE(Tap(client, "TutorialCardButton")) << app::ScriptDriver::DumpAll(client.runtime());
    ASSERT_TRUE(RunUntil(client, [] { return tutorialCardDetail::instance.Get() != nullptr; }));
    std::vector<std::string> rows;
    for (const tutorialCardDetail::Row& row : tutorialCardDetail::instance->CardAttributes)
        if (row.object->activeSelf()) rows.push_back(row.name->text());
    // The fixture gives each card three positive attributes, one negative and the rest zero. Three
    // rows therefore show that zeros are left out too.
    EXPECT_EQ(rows, (std::vector<std::string>{"Speed", "Strenght", "Stamina"})) << "a negative attribute gets no row";
    tutorialCardDetail* detail = tutorialCardDetail::instance.Get();
    const tutorialCardDetail::Row& speed = detail->CardAttributes[0];
    const int before = std::stoi(speed.value->text());
    const int gain = std::stoi(speed.gain->text());
    // The checks below use whole-number division, and a gain under 10 would make the tenth 0 and
    // hide any movement. With a gain of 57 the tenth is 5, so the value reads before + 5 and later
    // before + 10.
    ASSERT_GE(gain, 10) << "a gain that counts up in ten visible steps";
    EXPECT_EQ(detail->LevelText->text(), "1");
    ASSERT_TRUE(Tap(client, "CardUpgradeButton"));
    EXPECT_FALSE(Reachable("CardUpgradeButton")) << "one upgrade: the count-up switches the button off";
    // The value counts up a tenth of the gain each tick, on its counting label.
    RunFor(client, 0.1);
    EXPECT_EQ(std::stoi(speed.value->text()), before + gain / 10);
    RunFor(client, 0.2);
    EXPECT_EQ(std::stoi(speed.value->text()), before + 2 * (gain / 10));
    // At the end the level label counts to 2 and the three effects play over the card.
    ASSERT_TRUE(RunUntil(client, [&] { return Reachable("CardDetailHomeButton"); }, 5.0));
    EXPECT_EQ(detail->LevelText->text(), "2");
    for (const char* effect : {"UpgradeEffect", "BackUpgradeEffect", "ArrowsUpgradeEffect"}) {
        engine::GameObject* origin = engine::GameObject::Find(std::string(effect) + "Origin");
        ASSERT_NE(origin, nullptr) << effect;
        // Each effect is looked up as a child of its own origin object, which stays in the scene
        // after the effect has gone.
        EXPECT_NE(origin->FindChild(effect), nullptr) << effect << " plays";
    }
    RunFor(client, 1.6);
    EXPECT_EQ(engine::GameObject::Find("UpgradeEffectOrigin")->FindChild("UpgradeEffect"), nullptr)
        << "an effect goes when its time has passed";
    ASSERT_TRUE(Tap(client, "CardDetailHomeButton"));
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).level, 2);
    EXPECT_EQ(player->xp, xp + 4);
    EXPECT_EQ(tutorialCardDetail::instance->CardPowerText->text(), "345");
    EXPECT_FALSE(Reachable("TutorialCardButton")) << "the upgraded card offers no upgrade";
    EXPECT_EQ(manager->TutorialStep, 5) << "closing the panel at step 5 keeps the step";

    while (manager->TutorialStep < 6) manager->AdvanceTutorial();
    ASSERT_TRUE(Tap(client, "TutorialBox"));
    RevealAndLeave(client, 2);
    EXPECT_EQ(manager->TutorialStep, 7);
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).cards, 4) << "the one card left by the upgrade, and 3";
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).level, 1) << "the box puts card 1 back at level 1";
    const EquipmentInfo suit = AllEquipmentData::instance->GetByID(6);
    EXPECT_TRUE(suit.owns);
    EXPECT_EQ(suit.level, 3);
    EXPECT_EQ(suit.cards, 1);
    // Both balances are measured from the start of the test: 5 of these coins were there after the
    // first box, and 20 have come since.
    EXPECT_EQ(player->coins, coins + 25);
    EXPECT_EQ(player->diamonds, diamonds + 2);
    // The panel at step 8: card 1 back at level 2, the suit card offered with "USE".
    ASSERT_TRUE(Tap(client, "LoadoutsButton"));
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).level, 2);
    // The panel puts back the upgraded state and does not spend cards again. The first upgrade
    // took 3 cards down to 1; taking the same 2 from the present 4 would leave 2, not 1.
    EXPECT_EQ(AllEquipmentData::instance->GetByID(1).cards, 1);
    EXPECT_FALSE(Reachable("LoadoutHomeButton")) << "home stays off until the suit is used";
    // At step 5 this button opened the card detail; here one tap equips the suit card directly,
    // and that frees the home button.
    ASSERT_TRUE(Tap(client, "TutorialCardButton")) << app::ScriptDriver::DumpAll(client.runtime());
    EXPECT_EQ(AllEquipmentData::instance->GetByID(6).loadout, "1234");
    ASSERT_TRUE(Tap(client, "LoadoutHomeButton"));
    EXPECT_EQ(manager->TutorialStep, 9);
    EXPECT_TRUE(manager->RegistrationCanvas->activeSelf());
    // Location lookups are left out of the count because reaching step 9 opens the registration
    // view, which sends another one.
    EXPECT_EQ(others(), requests) << "the boxes and the panel reach no server";
}

}  // namespace
}  // namespace tutorial_test
