/*
 * Drives the settings screen through simulated clicks and direct calls, then checks the labels,
 * the settings store, the player object, the sound manager and the posted requests. The fixture
 * starts a small app of preloaded assets, player and sound manager, with the screen built last.
 * The store lies in a temporary directory that outlasts a restart within one test, which is how
 * persistence is checked. Replies and opened links go through fakes, so a test sets its reply
 * first, calls the screen and then steps frames until the effect shows. The last test compares a
 * text dump of the whole screen.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/settings_store.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/settings_screen_builder.h"
#include "presentation/settings_script.h"
#include "presentation/sound_manager.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using engine::GameObject;

namespace {

// Keeps the app's objects in made. The plain pointers player and screen point into those objects,
// so they hold only from StartApp to the next QuitApp.
class SettingsScriptTest : public testing_support::EngineTest {
protected:
    // The store has to be open before StartApp, because the player object and the screen take
    // their switch states from it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::Reset();
        transport.Install();
        engine::SettingsStore::Open(home.Path());
        StartApp();
    }
    void TearDown() override {
        QuitApp();
        // Listeners are shared by the whole program. One left behind would still be called in the
        // next test, after the object it belongs to has gone.
        MyUIEvents::RemoveAllListeners();
        engine::Audio::Reset();
        EngineTest::TearDown();
    }
    void StartApp() {
        made.push_back(&GameObject::Create("PreloadedAssets"));
        made.back()->AddComponent<PreloadedAssets>();
        made.push_back(&GameObject::Create("PlayerManager"));
        player = &made.back()->AddComponent<PlayerManager>();
        // Set ahead of the first frame. The same number comes back in the PlayerIDtext label and
        // in the userID field of the language post.
        player->userID = 4711;
        player->RequestAddress = "http://127.0.0.1:1/";
        made.push_back(&GameObject::Create("SoundManager"));
        // The clip is on the source before the first frame, so the music is already playing when a
        // test begins.
        made.back()->AddComponent<SoundManager>().MusicAudioSource->clip = engine::Audio::Clip("MenuMusic");
        frames.Step(1);
        // Built one frame after the player and sound objects, so that they have started when the
        // screen reads them. The step below gives the screen a first frame of its own before a
        // test looks at it.
        screen = &SettingsScreenBuilder::Build(nullptr);
        made.push_back(&screen->gameObject());
        frames.Step(1);
    }
    void QuitApp() {
        for (GameObject* o : made)
            if (o->IsAlive()) GameObject::Destroy(o);
        // Emptied so that after a restart the list holds the new objects alone and the QuitApp in
        // TearDown does not meet the old ones again.
        made.clear();
        frames.Step(1);
    }
    // Reopening the same directory reads the file again, so a setting seen after this call must
    // have been written there and not just kept in memory.
    void Restart() {
        QuitApp();
        engine::SettingsStore::Open(home.Path());
        StartApp();
    }
    std::string Label(const engine::Handle<engine::Label>& l) const { return l->text(); }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::FakeTransport transport;
    testing_support::LogCapture log{true};
    std::vector<GameObject*> made;
    PlayerManager* player = nullptr;
    SettingsScript* screen = nullptr;
};

TEST_F(SettingsScriptTest, FirstStartShowsEverySwitchOn) {
    EXPECT_TRUE(screen->MusicToggle->isOn());
    EXPECT_TRUE(screen->SFXToggle->isOn());
    EXPECT_TRUE(screen->WeatherToggle->isOn());
    for (const auto* l : {&screen->MusicToggleText, &screen->SFXToggleText, &screen->WeatherToggleText})
        EXPECT_EQ(Label(*l), "ON");
    EXPECT_EQ(Label(screen->PlayerIDtext), "PlayerID: <####>4711");
    EXPECT_EQ(Label(screen->LanguageText), "English");
    // Checks just the form, a "v" with something after it, because this test sets no app version.
    // The golden view sets one and expects the exact text.
    EXPECT_EQ(Label(screen->VersionText).substr(0, 1), "v");
    EXPECT_GT(Label(screen->VersionText).size(), 1u);
}

TEST_F(SettingsScriptTest, SwitchingMusicOffStoresItStopsTheMusicAndSurvivesARestart) {
    // Without this check the silence expected after the click would also be found if the music had
    // never started.
    ASSERT_TRUE(SoundManager::instance->MusicAudioSource->isPlaying());
    engine::HitTest::Click(screen->MusicToggle->gameObject());
    // The fallback is 1, so a 0 can only be a stored value; a missing key would read as 1 and
    // fail.
    EXPECT_EQ(engine::Settings().GetInt("Music", 1), 0);
    EXPECT_FALSE(player->Music);
    EXPECT_FALSE(SoundManager::instance->MusicAudioSource->isPlaying()) << "stopped at once";
    EXPECT_EQ(Label(screen->MusicToggleText), "OFF");

    engine::HitTest::Click(screen->WeatherToggle->gameObject());
    engine::HitTest::Click(screen->SFXToggle->gameObject());
    EXPECT_EQ(engine::Settings().GetInt("WeatherEffects", 1), 0);
    EXPECT_EQ(engine::Settings().GetInt("SFX", 1), 0);
    EXPECT_FALSE(player->SFX) << "the player object applies it at once";
    // A played sound creates oneShotGameObject, so a handle that is still empty after this call
    // shows that nothing was played.
    SoundManager::instance->PlaySound(Sound::Click);
    EXPECT_FALSE(SoundManager::instance->oneShotGameObject) << "silent from the next sound on";

    // All three stored switches are off by now, the opposite of a first start, so one that was not
    // saved would come back on.
    Restart();
    EXPECT_FALSE(screen->MusicToggle->isOn());
    EXPECT_FALSE(screen->SFXToggle->isOn());
    EXPECT_FALSE(screen->WeatherToggle->isOn());
    EXPECT_EQ(screen->WeatherEffects, 0);
    EXPECT_EQ(Label(screen->WeatherToggleText), "OFF");
    EXPECT_FALSE(SoundManager::instance->MusicAudioSource->isPlaying()) << "music stays off after the restart";
}

TEST_F(SettingsScriptTest, SwitchLabelsTakeTheTranslationOfOnAndOff) {
    // This store arrives after the screen was built, so until now the labels hold the plain ON and
    // OFF.
    GameObject& storeObject = GameObject::Create("Localization");
    made.push_back(&storeObject);
    auto& store = storeObject.AddComponent<LocalizationManager>();
    store.localizedText["on"] = "AN";
    store.localizedText["off"] = "AUS";
    engine::HitTest::Click(screen->MusicToggle->gameObject());
    EXPECT_EQ(Label(screen->MusicToggleText), "AUS");
    EXPECT_EQ(screen->MusicToggleLocText->key, "off");
    // Not just the clicked switch is translated: sound and weather were never touched and go from
    // ON to AN, and vibration, which starts off, shows AUS.
    EXPECT_EQ(Label(screen->SFXToggleText), "AN");
    EXPECT_EQ(Label(screen->WeatherToggleText), "AN");
    EXPECT_EQ(Label(screen->VibrationToggleText), "AUS");
    engine::HitTest::Click(screen->MusicToggle->gameObject());
    EXPECT_EQ(Label(screen->MusicToggleText), "AN");
    // The fallback is 0 this time, so a 1 shows that the second click wrote the setting back.
    EXPECT_EQ(engine::Settings().GetInt("Music", 0), 1);
}

TEST_F(SettingsScriptTest, VibrationChangesOnlyItsLabel) {
    engine::HitTest::Click(screen->VibrationToggle->gameObject());
    EXPECT_EQ(Label(screen->VibrationToggleText), "ON");
    engine::HitTest::Click(screen->VibrationToggle->gameObject());
    EXPECT_EQ(Label(screen->VibrationToggleText), "OFF");
    // Asks for the key itself, since a number read with a fallback cannot tell a missing key from
    // a stored value equal to that fallback.
    EXPECT_FALSE(engine::Settings().HasKey("Vibration"));
    EXPECT_EQ(engine::Settings().GetInt("Music", 1), 1);
}

TEST_F(SettingsScriptTest, LanguageNamesAreExact) {
    struct Case {
        const char* code;
        const char* name;
    };
    // Codes are matched with their case: "DE" gives German, but "de" falls through to English just
    // as the unknown "XX" does. For "en" the result is English either way.
    const Case cases[] = {{"EN", "English"},  {"en", "English"},    {"DE", "German"},   {"de", "English"},
                          {"RUS", "Russian"}, {"UKR", "Ukrainian"}, {"ITA", "Italian"}, {"XX", "English"}};
    for (const Case& c : cases) EXPECT_EQ(SettingsScript::LanguageName(c.code), c.name) << c.code;
}

TEST_F(SettingsScriptTest, ChangeLanguagePostsTheCodeReloadsTheCurrentTextsAndShowsTheNote) {
    GameObject& storeObject = GameObject::Create("Localization");
    made.push_back(&storeObject);
    auto& store = storeObject.AddComponent<LocalizationManager>();
    // A marker entry. A reload that only added texts would leave it in place, so its absence later
    // shows that the table was replaced.
    store.localizedText["stale"] = "entry";
    // Differs from the posted FR, so a profile language overwritten by the change would be
    // noticed.
    player->language = "en";
    transport.SetReply("changeLanguage.php", testing_support::FakeTransport::Reply::Ok("1"));

    screen->ChangeLanguage("FR");
    EXPECT_EQ(Label(screen->LanguageText), "French") << "at once";
    // No frame has been stepped since the call, so the request must already be out when
    // ChangeLanguage returns.
    const auto posts = transport.RequestsTo("changeLanguage.php");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Field("userID"), "4711");
    EXPECT_EQ(posts[0].Field("language"), "FR");
    const auto names = posts[0].FieldNames();
    // A lower bound: the first two fields are fixed in name and order, and two or more others
    // follow them.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "userID");
    EXPECT_EQ(names[1], "language");

    GameObject* note = screen->RestartText.Get();
    EXPECT_TRUE(frames.StepUntil([&] { return note->activeSelf(); }, 30));
    EXPECT_EQ(player->language, "en") << "the profile keeps its language";
    EXPECT_EQ(store.localizedText.count("stale"), 0u) << "the current language's file was read again";
    EXPECT_FALSE(store.localizedText.empty());
    // Probes both sides of the end: at 2.5 s the 3 s hold is still running, and at 2.5 + 1.0 = 3.5
    // s the full 3.4 s have passed.
    frames.StepSeconds(2.5);
    EXPECT_TRUE(note->activeSelf());
    frames.StepSeconds(1.0);
    EXPECT_FALSE(note->activeSelf()) << "3 s plus the 0.4 s shrink";
}

TEST_F(SettingsScriptTest, AFailedLanguagePostStillShowsTheNote) {
    // The note does not depend on the server's answer. A refused connection is logged, and the
    // note comes up all the same.
    transport.SetReply("changeLanguage.php", testing_support::FakeTransport::Reply::ConnectionFailure("refused"));
    screen->ChangeLanguage("DE");
    GameObject* note = screen->RestartText.Get();
    EXPECT_TRUE(frames.StepUntil([&] { return note->activeSelf(); }, 30));
    EXPECT_TRUE(log.ContainsText("refused"));
}

TEST_F(SettingsScriptTest, APlayerObjectGoneDuringThePostIsNotRead) {
    GameObject& storeObject = GameObject::Create("Localization");
    made.push_back(&storeObject);
    auto& store = storeObject.AddComponent<LocalizationManager>();
    store.localizedText["stale"] = "entry";
    // The reply is held back, which leaves room to destroy the player object between the sending
    // and the answer.
    transport.SetReply("changeLanguage.php", testing_support::FakeTransport::Reply::Ok("1").After(5));
    screen->ChangeLanguage("SK");
    ASSERT_EQ(transport.RequestsTo("changeLanguage.php").size(), 1u);
    GameObject* playerObject = &player->gameObject();
    // Taken off the list before it is destroyed, because QuitApp calls IsAlive on each pointer it
    // finds there.
    std::erase(made, playerObject);
    GameObject::Destroy(playerObject);
    player = nullptr;
    GameObject* note = screen->RestartText.Get();
    EXPECT_TRUE(frames.StepUntil([&] { return note->activeSelf(); }, 30));
    EXPECT_EQ(Label(screen->LanguageText), "Slovak");
    // With no player object to ask for a language the reload still has to run, so the marker must
    // be gone here too.
    EXPECT_EQ(store.localizedText.count("stale"), 0u) << "the texts were read again without the player object";
}

TEST_F(SettingsScriptTest, PageAddressesAreReadFromTheSettingsAsset) {
    struct Case {
        const char* what;
        const char* asset;
        const char* terms;
        const char* support;
        bool unreadable;
    };
    // Separates a bad field from a bad file. In a JSON object, a value that is null, missing, of
    // the wrong type or under a key in other case gives an empty address without an error. A list
    // at the top level or broken JSON counts as unreadable and is logged.
    const std::vector<Case> cases{
        {"both texts", R"({"TermsOfService": "https://t.invalid/", "Support": "https://s.invalid/"})",
         "https://t.invalid/", "https://s.invalid/", false},
        {"a number is no address", R"({"TermsOfService": 5, "Support": "https://s.invalid/"})", "",
         "https://s.invalid/", false},
        {"null and missing keys", R"({"TermsOfService": null})", "", "", false},
        {"keys match exactly", R"({"termsOfService": "https://t.invalid/"})", "", "", false},
        {"a list", R"(["https://t.invalid/"])", "", "", true},
        {"not JSON", R"({"Support": )", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir data;
        data.WriteFile("settings/SettingsPages.json", c.asset);
        // The root must be switched before the component is added: the addresses are checked right
        // after AddComponent, with no frame between, so the asset has been read by then.
        engine::Paths::SetDataRoot(data.Path());
        // The error logged for the list would otherwise still be there in the "not JSON" round and
        // hide a missing one.
        log.Clear();
        GameObject& page = GameObject::Create("SettingsPage");
        made.push_back(&page);
        const SettingsScript& script = page.AddComponent<SettingsScript>();
        EXPECT_EQ(script.TermsOfServiceAddress, c.terms);
        EXPECT_EQ(script.SupportAddress, c.support);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Settings pages unreadable"), c.unreadable);
        // Undone in each round, before the temporary directory goes at the end of the loop body.
        // The checks above do not abort the test, so a failed row still gets here.
        engine::Paths::Reset();
    }
}

TEST_F(SettingsScriptTest, PagesOpenThroughTheLinkOpener) {
    screen->VisitTOS();
    screen->VisitSupport();
    ASSERT_EQ(platform.linkOpener().openedUrls.size(), 2u);
    EXPECT_EQ(platform.linkOpener().openedUrls[0], screen->TermsOfServiceAddress);
    // rfind with start position 0 can only match at the front, so a result of 0 means that the
    // address begins with this prefix.
    EXPECT_EQ(platform.linkOpener().openedUrls[0].rfind("https://", 0), 0u);
}

}  // namespace

#include "engine/ui/screen_dump.h"

namespace {

TEST_F(SettingsScriptTest, GoldenViewOfTheWholeScreen) {
    // The version and the weather value are changed while no screen exists, so that the new one
    // reads both as it starts. Unlike Restart, this keeps the store open.
    QuitApp();
    platform.deviceInfo().appVersion = "1.2.3";
    engine::Settings().SetInt("WeatherEffects", 0);
    StartApp();
    // Three buttons to a row, 200 apart, rows 120 apart; each caption is inset 10.
    std::string languages;
    int i = 0;
    for (const char* code : {"EN", "DE", "NO", "SK", "CZ", "FR", "RUS", "UKR", "ITA"}) {
        // The remainder gives the column and the quotient the row. CZ has index 4, so x = 1120 +
        // 200 * 1 = 1320 and y = 310 + 120 * 1 = 430, with its caption at 1330,440.
        const int x = 1120 + 200 * (i % 3), y = 310 + 120 * (i / 3);
        ++i;
        languages += std::string("    Language") + code + " sprite=ButtonBackground rect=" + std::to_string(x) + "," +
                     std::to_string(y) + ",180x100\n      Caption text=\"" + code +
                     "\" rect=" + std::to_string(x + 10) + "," + std::to_string(y + 10) + ",160x80\n";
    }
    // Two spaces of indentation stand for one level of nesting, and a rectangle reads x,y,width x
    // height. A switch that is off has no Checkmark line: here vibration, which starts off, and
    // weather, stored as 0 above. The order of the lines counts too, since the dump is compared as
    // one string.
    const std::string expected =
        "SettingsScreen rect=0,0,1920x1080\n"
              "  ModalBackdrop sprite=none rect=0,0,1920x1080\n"
              "  SettingsBackground sprite=SettingsBackground rect=0,0,1920x1080\n"
        "  Title text=\"SETTINGS\" rect=560,35,800x90\n"
        "  MusicRow rect=310,190,700x100\n"
        "    MusicCaption text=\"MUSIC\" rect=330,200,360x80\n"
        "    MusicToggle sprite=SwitchBackground on rect=750,205,120x70\n"
        "      Checkmark sprite=Checkmark rect=762,212,96x56\n"
        "    MusicToggleText text=\"ON\" rect=880,205,120x70\n"
        "  SFXRow rect=310,310,700x100\n"
        "    SFXCaption text=\"SOUND\" rect=330,320,360x80\n"
        "    SFXToggle sprite=SwitchBackground on rect=750,325,120x70\n"
        "      Checkmark sprite=Checkmark rect=762,332,96x56\n"
        "    SFXToggleText text=\"ON\" rect=880,325,120x70\n"
        "  VibrationRow rect=310,430,700x100\n"
        "    VibrationCaption text=\"VIBRATION\" rect=330,440,360x80\n"
        "    VibrationToggle sprite=SwitchBackground off rect=750,445,120x70\n"
        "    VibrationToggleText text=\"OFF\" rect=880,445,120x70\n"
        "  WeatherRow rect=310,550,700x100\n"
        "    WeatherCaption text=\"WEATHER\" rect=330,560,360x80\n"
        "    WeatherToggle sprite=SwitchBackground off rect=750,565,120x70\n"
        "    WeatherToggleText text=\"OFF\" rect=880,565,120x70\n"
        "  LanguageText text=\"English\" rect=1210,205,400x70\n"
        "  Languages rect=1110,300,600x360\n" +
        languages +
        "  VersionText text=\"v1.2.3\" rect=110,995,300x50\n"
        "  PlayerIDtext text=\"PlayerID: <####>4711\" rect=1460,995,400x50\n"
        "  Pages rect=160,790,1600x100\n"
        "    TermsButton sprite=ButtonBackground rect=180,795,360x90\n"
        "      Caption text=\"TERMS\" rect=190,800,340x80\n"
        "    PrivacyButton sprite=ButtonBackground rect=580,795,360x90\n"
        "      Caption text=\"PRIVACY\" rect=590,800,340x80\n"
        "    ChangelogButton sprite=ButtonBackground rect=980,795,360x90\n"
        "      Caption text=\"CHANGELOG\" rect=990,800,340x80\n"
        "    SupportButton sprite=ButtonBackground rect=1380,795,360x90\n"
        "      Caption text=\"SUPPORT\" rect=1390,800,340x80\n";
    EXPECT_EQ(engine::ScreenDump::Dump(screen->gameObject()), expected) << "stored weather off, the rest on";
}

}  // namespace
