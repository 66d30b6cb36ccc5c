// The tracking-consent record on the device: its file, its rules, and damaged files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform/platform.h"
#include "engine/runtime.h"
#include "profile/consent.h"
#include "profile/my_ui_events.h"
#include "profile/persistent_storage.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Opened as binary so the text matches the bytes on disk. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ConsentFile : public ::testing::Test {
protected:
    testing_support::TempDir home;
    testing_support::LogCapture log{true};

    std::filesystem::path File() const { return home / "StoredData" / "consent.dat"; }

    // The home folder is redirected before the record in memory is dropped, so the next read of
    // the consent goes to this test's temporary folder.
    void SetUp() override {
        engine::Paths::SetHomeRoot(home.Path());
        Consent::ResetForTests();
    }
    // Both the record and the paths are process-wide, so they are put back for the tests that
    // follow.
    void TearDown() override {
        Consent::ResetForTests();
        engine::Paths::Reset();
    }
    // What a new process finds on the device.
    static const Consent* AfterRestart() {
        // Dropping the record in memory forces Current to read the file again. It returns null
        // when there is no usable record. The pointer should not be used after a later reset.
        Consent::ResetForTests();
        return Consent::Current();
    }
};

TEST_F(ConsentFile, DisallowingWithoutARecordWritesNothing) {
    // Having nothing to withdraw counts as success, and no file is created just to say no.
    EXPECT_TRUE(Consent::DisallowTracking());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(Consent::haveConsent());
}

TEST_F(ConsentFile, ConsentGivenSurvivesARestart) {
    // The first argument sets doNotSellData, the second useForMarketingPurposes and the last
    // trackAcrossApps.
    ASSERT_TRUE(Consent::GiveConsent(false, false, 0, true));
    ASSERT_TRUE(std::filesystem::exists(File()));
    const Consent* stored = AfterRestart();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->trackAcrossApps);
    EXPECT_FALSE(stored->doNotSellData);
    EXPECT_FALSE(stored->useForMarketingPurposes);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // No temporary file may be left beside the finished record.
    EXPECT_FALSE(std::filesystem::exists(home / "StoredData" / "consent.dat.tmp"));
}

TEST_F(ConsentFile, FlagsAreOnlyRaisedByConsentAndTrackingAloneIsWithdrawn) {
    // Each of the first two answers raises flags the other leaves down, and the third passes false
    // for all. The stored record is their union: a false argument never lowers a flag that is
    // already up.
    Consent::GiveConsent(true, false, 1700000000, false);
    Consent::GiveConsent(false, true, 0, true);
    Consent::GiveConsent(false, false, 0, false);
    const Consent* given = AfterRestart();
    ASSERT_NE(given, nullptr);
    EXPECT_TRUE(given->doNotSellData);
    EXPECT_TRUE(given->useForMarketingPurposes);
    EXPECT_TRUE(given->trackAcrossApps);

    // Withdrawal starts from a record freshly read from disk, as in a new process, so the two
    // flags it must keep come from the file.
    AfterRestart();
    Consent::DisallowTracking();
    const Consent* later = AfterRestart();
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->trackAcrossApps);
    EXPECT_TRUE(later->doNotSellData);
    EXPECT_TRUE(later->useForMarketingPurposes);
}

TEST_F(ConsentFile, AnEmptyFileIsNoRecordWithoutAnErrorLine) {
    // An empty file is treated like a missing one. Damaged content, by contrast, logs an error.
    home.WriteFile("StoredData/consent.dat", "");
    EXPECT_EQ(AfterRestart(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(ConsentFile, ADamagedOrForeignFileReadsAsNoConsentWithAnErrorLine) {
    // The cases break the record in different places: the JSON itself, the type, the version, the
    // fields object or a value inside it. Most of them still say that tracking is allowed, so a
    // reader that skipped a check would return consent and fail the test. One bad field makes the
    // whole record unusable, not just that flag.
    const std::vector<std::string> contents{
        "\x01\x02garbage\xff",
        "[true, true, true]",
        R"({"type": "Consent", "version": 1)",
        R"({"type": "PlayerManager", "version": 1, "fields": {"trackAcrossApps": true}})",
        R"({"type": "Consent", "version": 2, "fields": {"trackAcrossApps": true}})",
        R"({"type": "Consent", "fields": {"trackAcrossApps": true}})",
        R"({"type": 1, "version": 1, "fields": {"trackAcrossApps": true}})",
        R"({"type": "Consent", "version": 1.5, "fields": {"trackAcrossApps": true}})",
        R"({"type": "Consent", "version": "1x", "fields": {"trackAcrossApps": true}})",
        R"({"type": "Consent", "version": 1, "fields": "trackAcrossApps"})",
        R"({"type": "Consent", "version": 1, "fields": {"trackAcrossApps": "yes"}})",
        R"({"type": "Consent", "version": 1, "fields": [1]})",
        R"({"type": "Consent", "version": 1})",
        R"({"type": "Consent", "doNotSellData": true, "trackAcrossApps": true})",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        // Without clearing, the error line of an earlier case would satisfy the check for this
        // one.
        log.Clear();
        home.WriteFile("StoredData/consent.dat", content);
        EXPECT_EQ(AfterRestart(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "occurred while loading data from")) << "the reason is logged";
    }
    // The next answer replaces the damaged file with a sound one.
    Consent::GiveConsent(false, false, 0, true);
    // Read back through a restart, so the answer is known to have reached the file and not just
    // memory.
    const Consent* fresh = AfterRestart();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->trackAcrossApps);
}

TEST_F(ConsentFile, TheFileIsOurOwnVersionedRecord) {
    Consent::GiveConsent(true, false, 0, true);
    // The whole text is compared, so key order and spacing are part of the format. Fields stand in
    // the order doNotSellData, useForMarketingPurposes, trackAcrossApps. The third argument, 0
    // here, leaves no trace in the file.
    EXPECT_EQ(
        ReadAll(File()),
        R"({"type":"Consent","version":1,"fields":{"doNotSellData":true,"useForMarketingPurposes":false,"trackAcrossApps":true}})");
}

// --- the storage beneath -----------------------------------------------------------------------

struct Note {
    // The type name and version are written with the record and must match when it is loaded,
    // which is how a Note is kept from being read as a Consent.
    static constexpr std::string_view kStoredType = "Note";
    static constexpr int kStoredVersion = 3;
    std::string text;
    int count = 0;
    // Lists the members that are saved and loaded.
    FIVESHOT_FIELDS(Note, text, count)
};

TEST_F(ConsentFile, StorageKeepsRecordsApartAndLooksOnlyInItsOwnFolder) {
    const Note note{"hello", 4};
    // Save returns an empty string on success and a non-empty one on failure.
    EXPECT_EQ(PersistentStorage::Save(&note, "note"), "");
    EXPECT_EQ(PersistentStorage::Save(&note, "deep", "sub"), "");
    EXPECT_TRUE(std::filesystem::exists(home / "StoredData" / "sub" / "deep.dat"));
    const std::optional<Note> back = PersistentStorage::Load<Note>("note");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, "hello");
    EXPECT_EQ(back->count, 4);
    EXPECT_FALSE(PersistentStorage::Load<Note>("deep").has_value()) << "loading never looks in a sub-folder";
    EXPECT_FALSE(PersistentStorage::Load<Consent>("note").has_value()) << "a record of another type is refused";

    // From StoredData this name would lead to escape.dat directly under the home folder, which is
    // the path checked next. Save and Load both refuse names that climb out of the folder.
    EXPECT_NE(PersistentStorage::Save(&note, "../escape"), "");
    EXPECT_FALSE(std::filesystem::exists(home / "escape.dat"));
    EXPECT_FALSE(PersistentStorage::Load<Note>("../../etc/passwd").has_value());

    // The type is spelled out because it cannot be deduced from a null pointer.
    EXPECT_NE(PersistentStorage::Save<Note>(nullptr, "none"), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Trying to save null object to persistent storage file none"));

    // Removes the folder with its sub-folders, so "sub" goes too.
    PersistentStorage::ClearAllFiles();
    EXPECT_FALSE(std::filesystem::exists(home / "StoredData"));
    EXPECT_TRUE(log.ContainsText("Removing directory: "));
}

// --- the client's tracking flow over restarts ------------------------------------------------

class ConsentAcrossRuns : public ::testing::Test {
protected:
    testing_support::TempDir home;
    testing_support::LogCapture log{true};

    // These are process-wide settings that a client run may have changed. Logging is switched on
    // again so later tests can capture their lines.
    void TearDown() override {
        Consent::ResetForTests();
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
        engine::Paths::Reset();
    }

    // One run of the client, from process start until its player object has asked the platform.
    void RunClient(engine::TrackingStatus status) {
        // Static state is dropped so that the client starts like a new process. The home folder is
        // left alone, since it is what one run hands to the next.
        Consent::ResetForTests();
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        // Declared before the client and so destroyed after it, which keeps the platform available
        // for as long as the client can call it.
        testing_support::FakePlatform platform;
        platform.trackingPrompt().status = status;
        // With the cloud services unavailable and sign-in held back, the run is about the tracking
        // question alone.
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        platform.gameSignIn().deferAuthentication = true;
        app::Options options;
        options.headless = true;
        options.fast = true;
        options.server = "http://127.0.0.1:9/";
        options.homeDir = home.Path().string();
        std::ostringstream trace;
        app::Client client(options, trace);
        client.Boot();
        // Steps up to 120 frames, two seconds of client time, and stops early once the player
        // object has finished asking. If the flow hangs, the loop still ends and the checks below
        // fail.
        for (int i = 0; i < 120 && !(PlayerManager::Instance() && PlayerManager::Instance()->attFlowFinished); ++i) {
            client.Step(1.0 / 60.0, 1.0 / 60.0);
        }
        ASSERT_NE(PlayerManager::Instance(), nullptr);
        EXPECT_TRUE(PlayerManager::Instance()->attFlowFinished);
    }

    std::filesystem::path File() const { return home / "StoredData" / "consent.dat"; }
};

TEST_F(ConsentAcrossRuns, AuthorisedThenDeniedAndACorruptFileNeverStopTheClient) {
    // With no record on the device, a refusal has nothing to withdraw and so writes nothing.
    RunClient(engine::TrackingStatus::DENIED);
    EXPECT_FALSE(std::filesystem::exists(File())) << "first start, tracking denied: no file";

    RunClient(engine::TrackingStatus::AUTHORIZED);
    ASSERT_TRUE(std::filesystem::exists(File()));
    Consent::ResetForTests();
    // The client took the home folder from its options. Now that it is gone, the test points the
    // paths at the same folder to read what the run left.
    engine::Paths::SetHomeRoot(home.Path());
    ASSERT_NE(Consent::Current(), nullptr);
    EXPECT_TRUE(Consent::Current()->trackAcrossApps);

    RunClient(engine::TrackingStatus::DENIED);
    Consent::ResetForTests();
    engine::Paths::SetHomeRoot(home.Path());
    ASSERT_NE(Consent::Current(), nullptr) << "the record survives; only tracking is withdrawn";
    EXPECT_FALSE(Consent::Current()->trackAcrossApps);

    // Sound JSON with the right type and version, but a number where the flag needs a boolean.
    home.WriteFile("StoredData/consent.dat",
                   "{\"type\": \"Consent\", \"version\": 1, \"fields\": {\"trackAcrossApps\": 7}}");
    // RunClient itself checks that the flow finishes, so this also shows that the unreadable
    // record does not hold up the start.
    RunClient(engine::TrackingStatus::DENIED);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "occurred while loading data from"));
    RunClient(engine::TrackingStatus::AUTHORIZED);
    Consent::ResetForTests();
    engine::Paths::SetHomeRoot(home.Path());
    ASSERT_NE(Consent::Current(), nullptr) << "a fresh record replaces the damaged one";
    EXPECT_TRUE(Consent::Current()->trackAcrossApps);
}

}  // namespace
