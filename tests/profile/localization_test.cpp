// The localisation store and its labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "profile/my_ui_events.h"
#include "profile/server_settings.h"
#include "support/engine_fixture.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// A text with placeholders, the three values for them and the expected result.
struct ReplaceCase {
    std::string value, x, y, z, expected;
};

// Needs no engine fixture, since the function under test is static and works on its arguments
// alone.
class StaticReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StaticReplace, FillsThePlaceholdersItIsGiven) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(LocalizationManager::ReplaceTextVariable(c.value, c.x, c.y, c.z), c.expected);
}

// An empty value for x still replaces the placeholder, so both x marks vanish in the third case,
// while an empty y leaves its mark in the text. Names are matched by case: a capital X is not
// touched here.
INSTANTIATE_TEST_SUITE_P(Localization, StaticReplace,
                         ::testing::Values(ReplaceCase{"Stage <x>", "5", "", "", "Stage 5"},
                                           ReplaceCase{"a <x> b <y>", "1", "", "", "a 1 b <y>"},
                                           ReplaceCase{"<x><x> <z>", "", "", "9", " 9"},
                                           ReplaceCase{"<X> stays", "3", "", "", "<X> stays"}));

// Runs a real LocalizationManager against files in a temporary data folder. SetUp writes the files
// and loads a scene holding the store; the tests then switch files with Load and watch the ready
// flag, the load event and the log.
class LocalizationStore : public testing_support::EngineTest {
protected:
    testing_support::LogCapture log{true};
    testing_support::TempDir data;
    LocalizationManager* store = nullptr;
    int loadEvents = 0;
    // Starts as true, so a false after a load proves that the listener ran and saw the store not
    // yet ready.
    bool readyAtEvent = true;

    void SetUp() override {
        EngineTest::SetUp();
        MyUIEvents::RemoveAllListeners();
        // The data root must be set before the scene creates the store, so that the store looks in
        // the temporary folder from its first load.
        engine::Paths::SetDataRoot(data.Path());
        // The three files differ on purpose: EN has a text with both x marks, DE repeats a key and
        // lacks goal, and XX exists but is not JSON.
        Write("localization-EN.json",
              R"({"items": [{"key": "reload", "value": "Reload"}, {"key": "goal", "value": "Reach <x> and <X>"}]})");
        Write("localization-DE.json",
              R"({"items": [{"key": "reload", "value": "Neu laden"}, {"key": "reload", "value": "Zweiter"}]})");
        Write("localization-XX.json", "not json");
        runtime().scenes().RegisterScene("Texts", 0, [](engine::Scene& scene) {
            engine::GameObject::Create(scene, "Store").AddComponent<LocalizationManager>();
        });
        runtime().scenes().LoadSceneAsync("Texts");
        frames.Step(2);
        store = LocalizationManager::instance.Get();
        ASSERT_NE(store, nullptr);
        // Added only after the scene's first frames, so events raised during them are not counted
        // by the tests.
        MyUIEvents::OnLocalizationLoad.AddListener([this] {
            ++loadEvents;
            readyAtEvent = store->isReady;
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture goes away. The
        // data root is reset while the temporary folder, a member, still exists.
        MyUIEvents::RemoveAllListeners();
        engine::Paths::Reset();
        EngineTest::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(data.Path() / name) << text; }
    // Reload must clear the ready flag at once, otherwise the wait below would end on the previous
    // load's state. The file then has ten frames to arrive.
    void Load(const std::string& file) {
        store->Reload(file);
        EXPECT_FALSE(store->isReady);
        ASSERT_TRUE(frames.StepUntil([&] { return store->isReady; }, 10));
    }
};

// Listeners hear of a load while isReady is still false, so a handler cannot rely on the flag. Of
// the two reload entries in DE the first wins, and the second is logged as an error.
TEST_F(LocalizationStore, ReloadRaisesTheEventBeforeItIsReadyAndKeepsTheFirstOfARepeatedKey) {
    Load("localization-DE.json");
    EXPECT_EQ(loadEvents, 1);
    EXPECT_FALSE(readyAtEvent);
    EXPECT_EQ(store->GetLocalizedValue("reload"), "Neu laden");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "contains: reload"));
    // An unknown key gives an empty string, not the key and not an error value.
    EXPECT_EQ(store->GetLocalizedValue("missing"), "");
    EXPECT_EQ(store->Minutes, "minutes") << "a unit word the file lacks keeps its key word";
}

// One file does not exist and the other cannot be parsed; both must end with the English texts and
// a single event, so listeners see one finished load and not the failed attempt.
TEST_F(LocalizationStore, MissingOrUnreadableFileFallsBackToEnglish) {
    for (const char* file : {"localization-NONE.json", "localization-XX.json"}) {
        loadEvents = 0;
        Load(file);
        EXPECT_EQ(loadEvents, 1) << file;
        EXPECT_EQ(store->GetLocalizedValue("reload"), "Reload") << file;
    }
}

// The second load starts before a frame has run for the first. The later request decides the
// texts, the first raises no event of its own, and the store must not be left waiting.
TEST_F(LocalizationStore, OverlappingLoadsStillEndReady) {
    store->Reload("localization-DE.json");
    store->Reload("localization-EN.json");
    ASSERT_TRUE(frames.StepUntil([&] { return store->isReady; }, 10));
    EXPECT_EQ(store->GetLocalizedValue("reload"), "Reload");
    EXPECT_EQ(loadEvents, 1);
}

// The two calls treat a missing key differently: binding the key keeps the text the scene gave the
// label, while filling placeholders writes the empty value it looked up.
TEST_F(LocalizationStore, LabelsKeepTheirTextForAMissingKeyUntilAPlaceholderFill) {
    Load("localization-EN.json");
    engine::GameObject& object = engine::GameObject::Create("Label");
    engine::Label& label = object.AddComponent<engine::Label>();
    label.SetText("scene text");
    LocalizedText& text = object.AddComponent<LocalizedText>();
    text.UpdateTextKey("absent");
    EXPECT_EQ(label.text(), "scene text");
    text.ReplaceTextVariable("3", "", "");
    EXPECT_EQ(label.text(), "");
    text.UpdateTextKey("goal");
    // The label fills the lower-case and the capital mark alike, unlike the static function tested
    // above, which leaves the capital one.
    text.ReplaceTextVariable("3", "", "");
    EXPECT_EQ(label.text(), "Reach 3 and 3");
    text.UpdateTextKey("");
    EXPECT_EQ(label.text(), "Reach 3 and 3") << "an empty key unbinds and leaves the text";
}

// Follows one label through language changes while enabled, disabled and unbound.
TEST_F(LocalizationStore, LabelFollowsEveryLoadOnlyWhileEnabledAndWaitsForTheStoreToBeReady) {
    Load("localization-DE.json");
    engine::GameObject& object = engine::GameObject::Create("Label");
    engine::Label& label = object.AddComponent<engine::Label>();
    LocalizedText& text = object.AddComponent<LocalizedText>();
    text.UpdateTextKey("reload");
    EXPECT_EQ(label.text(), "Neu laden");
    Load("localization-EN.json");
    EXPECT_EQ(label.text(), "Reload") << "an enabled label follows the new file";

    // A disabled label misses the load, so it shows the English text although the store now holds
    // German.
    object.SetActive(false);
    Load("localization-DE.json");
    EXPECT_EQ(label.text(), "Reload") << "a disabled label keeps its text";
    object.SetActive(true);

    // DE has no goal entry, so binding the key changes nothing. The label then gets a marker text,
    // which shows whether anything writes to it during the reload.
    text.UpdateTextKey("goal");
    label.SetText("before");
    store->Reload("localization-EN.json");
    text.ReplaceTextVariable("3", "", "");
    EXPECT_EQ(label.text(), "before") << "nothing is filled while the store is not ready";
    ASSERT_TRUE(frames.StepUntil([&] { return store->isReady; }, 10));
    text.UpdateTextKey("");
    label.SetText("kept");
    // LoadText is called directly while no key is bound; it must not look up the empty key and
    // blank the label.
    text.LoadText();
    EXPECT_EQ(label.text(), "kept") << "an unbound label is not touched";
}

// Unlike Reload, LoadLocalizedText leaves isReady set. Ready therefore does not mean that texts
// are there: until the file has been read, a lookup gives an empty string.
TEST_F(LocalizationStore, SecondLoadKeepsTheStoreReadyWhileItsFileIsRead) {
    Load("localization-EN.json");
    store->LoadLocalizedText("localization-DE.json");
    EXPECT_TRUE(store->isReady);
    EXPECT_EQ(store->GetLocalizedValue("reload"), "") << "the store is emptied at once";
    // The ready flag cannot be waited on here, so the loop watches for the new text itself.
    ASSERT_TRUE(frames.StepUntil([&] { return store->GetLocalizedValue("reload") == "Neu laden"; }, 10));
}

// The folder is empty, so the English fallback is missing too. The store must still become ready,
// or whatever waits for it would hang; no event is raised because nothing was loaded.
TEST_F(LocalizationStore, NoFileAtAllStillEndsReadyWithoutTheEvent) {
    testing_support::TempDir empty;
    engine::Paths::SetDataRoot(empty.Path());
    Load("localization-DE.json");
    EXPECT_EQ(loadEvents, 0);
    EXPECT_TRUE(log.ContainsText("Cant find localization file ! fileName: localization-DE.json"));
    EXPECT_EQ(store->GetLocalizedValue("reload"), "");
}

// Requests go to a fake transport, which records what is sent and returns a set reply. A success
// is shown and stored; the two failures after it must leave both the label and the store alone.
TEST_F(LocalizationStore, MissingTranslationIsAskedForWithKeyAndLanguageOnly) {
    testing_support::FakeTransport transport;
    transport.Install();
    ServerSettings::OverrideRequestAddress("http://game.test/");
    transport.SetReply("getMissingTranslation.php", testing_support::FakeTransport::Reply::Ok("Fehlender Text"));
    Load("localization-EN.json");
    engine::GameObject& object = engine::GameObject::Create("Label");
    engine::Label& label = object.AddComponent<engine::Label>();
    LocalizedText& text = object.AddComponent<LocalizedText>();
    text.GetMissingTranslation("new_key");
    frames.Step(3);

    const auto sent = transport.RequestsTo("getMissingTranslation.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, "http://game.test/getMissingTranslation.php");
    // The whole list of field names is compared, so any further field added to the request fails
    // the test.
    EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"key", "language"}));
    EXPECT_EQ(sent[0].Field("key"), "new_key");
    EXPECT_EQ(label.text(), "Fehlender Text");
    // The reply is stored under its key as well as shown, so later lookups find it without another
    // request.
    EXPECT_EQ(store->GetLocalizedValue("new_key"), "Fehlender Text");
    EXPECT_TRUE(log.ContainsText("going to download missing translation: new_key"));

    // The label gets a known text first, so that a failed request which cleared or replaced it
    // would be noticed.
    transport.SetReply("getMissingTranslation.php",
                       testing_support::FakeTransport::Reply::ConnectionFailure("refused"));
    label.SetText("as it was");
    text.GetMissingTranslation("other_key");
    frames.Step(3);
    EXPECT_EQ(label.text(), "as it was") << "an empty reply after a failure changes nothing";
    EXPECT_EQ(store->GetLocalizedValue("other_key"), "");
    // This failure has a body, unlike the refused connection. The status has to be checked, or the
    // error page would be stored as the translation.
    transport.SetReply("getMissingTranslation.php",
                       testing_support::FakeTransport::Reply::Status(500, "<html>Internal Server Error</html>"));
    text.GetMissingTranslation("other_key");
    frames.Step(3);
    EXPECT_EQ(label.text(), "as it was") << "an error page is no translation";
    EXPECT_EQ(store->GetLocalizedValue("other_key"), "");
    // The transport is a local object and the address override is process-wide, so both are taken
    // back before the test ends.
    engine::WebTransport::SetCurrent(nullptr);
    ServerSettings::OverrideRequestAddress("");
}

}  // namespace
