/*
 * Checks that assets load by name from a data root and that names leading out of their folder are
 * refused. Each test gets a fresh temporary tree, and the data root is pointed at it through
 * process-wide state that the destructor resets. Settings and data files are read at once and
 * return a result with a value or an error. Track loads return a handle that stays unfinished
 * until Assets::Poll runs, or until Assets::Reset fails it.
 */
#include "engine/assets.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/paths.h"
#include "support/temp_dir.h"

namespace {

using engine::Assets;
using engine::Paths;
using testing_support::TempDir;

// A data root with a few assets, beside a folder outside it that holds a file worth stealing.
class AssetsTest : public ::testing::Test {
protected:
    // The outside folder is called data2 so that its path begins with the same characters as the
    // data root. A containment check that compared plain text would take data2 for a part of data.
    // The links cover both directions: Escape, 9_0_Sprint and linked lead outside, while Alias
    // stays within settings and must keep working. The files are written first, because
    // create_symlink needs its parent folder to exist and throws when it fails.
    AssetsTest() {
        data = temp / "data";
        outside = temp / "data2";
        temp.WriteFile("data/settings/URLSettings.json", "{\"gameURL\": \"https://example.invalid/\"}");
        temp.WriteFile("data/settings/Tracks/ArenaHolder.json", "{\"arenas\": [{\"data\": {\"id\": 1}}]}");
        temp.WriteFile("data/settings/Broken.json", "{\"gameURL\": ");
        temp.WriteFile("data/settings/Empty.json", "");
        temp.WriteFile("data/tracks/1_0_Individual.json", "{\"format\": \"track/1\", \"type\": 1}");
        temp.WriteFile("data/tracks/2_1_Sprint.json", "{\"type\": 2}");
        temp.WriteFile("data/tracks/3_0_Pursuit.json", "not a track");
        temp.WriteFile("data/localization-EN.json", "{\"items\": []}");
        temp.WriteFile("data2/secret.json", "{\"stolen\": true}");
        temp.WriteFile("data/settings/Inner.json", "{\"inner\": true}");
        std::filesystem::create_symlink(outside / "secret.json", data / "settings" / "Escape.json");
        std::filesystem::create_symlink(outside / "secret.json", data / "tracks" / "9_0_Sprint.json");
        std::filesystem::create_symlink(outside, data / "linked");
        std::filesystem::create_symlink(data / "settings" / "Inner.json", data / "settings" / "Alias.json");
        Paths::SetDataRoot(data);
    }
    // The body runs before the members are destroyed, so loads and the data root are reset while
    // the temporary folder still exists.
    ~AssetsTest() override {
        Assets::Reset();
        Paths::Reset();
    }

    TempDir temp;
    std::filesystem::path data;
    std::filesystem::path outside;
};

TEST_F(AssetsTest, SettingsAssetsLoadByName) {
    // A settings name carries no extension and may include a sub-folder, as Tracks/ArenaHolder
    // does below.
    const auto urls = Assets::LoadSettings("URLSettings");
    ASSERT_TRUE(urls.Ok()) << urls.error;
    EXPECT_EQ(urls.value["gameURL"], "https://example.invalid/");

    const auto arenas = Assets::LoadSettings("Tracks/ArenaHolder");
    ASSERT_TRUE(arenas.Ok()) << arenas.error;
    EXPECT_EQ(arenas.value["arenas"][0]["data"]["id"], 1);

    const auto alias = Assets::LoadSettings("Alias");
    ASSERT_TRUE(alias.Ok()) << alias.error;
    EXPECT_EQ(alias.value["inner"], true);
}

TEST_F(AssetsTest, SettingsAssetFailuresNameTheAsset) {
    // Tracks exists under settings, but as a folder, so it has to fail like a file that is
    // missing.
    for (const char* name : {"Missing", "Broken", "Empty", "Tracks"}) {
        const auto result = Assets::LoadSettings(name);
        EXPECT_FALSE(result.Ok()) << name;
        EXPECT_NE(result.error.find(std::string("'") + name + "'"), std::string::npos) << result.error;
    }
}

// A settings record: a text, a number with a default, and a list.
struct SampleSettings {
    std::string gameURL;
    // The default is 3 rather than 0, so a key that was never read can be told from one that was
    // read as zero.
    int retries = 3;
    std::vector<std::string> tags;
    FIVESHOT_FIELDS(SampleSettings, gameURL, retries, tags)
};

TEST_F(AssetsTest, SettingsAssetsReadAsRecords) {
    struct Case {
        const char* what;
        const char* asset;  // nullptr: no file
        bool read;
        std::string gameURL;
        int retries;
        // Counts the values skipped for having the wrong type: a number for gameURL and a text for
        // retries give 2. Null values and unknown keys add nothing.
        int passedOver;
        const char* error;  // a part of the error, when not read
    };
    const std::vector<Case> cases{
        {"every field", R"({"gameURL": "https://a.invalid/", "retries": 5, "tags": ["x"]})", true, "https://a.invalid/",
         5, 0, ""},
        {"absent keys keep their defaults", R"({"unknown": 1})", true, "", 3, 0, ""},
        {"a value of the wrong type is passed over", R"({"gameURL": 7, "retries": "many"})", true, "", 3, 2, ""},
        {"null is the default", R"({"gameURL": null, "retries": null})", true, "", 3, 0, ""},
        {"keys match exactly", R"({"GameURL": "https://b.invalid/", "Retries": 9})", true, "", 3, 0, ""},
        {"a list at the top", R"([1, 2])", false, "", 0, 0,
         "settings asset 'Sample': the top level: expected an object"},
        {"a text at the top", R"("text")", false, "", 0, 0, "settings asset 'Sample': the top level"},
        {"not JSON", R"({"gameURL": )", false, "", 0, 0, "'Sample'"},
        {"empty", "", false, "", 0, 0, "'Sample'"},
        {"missing", nullptr, false, "", 0, 0, "'Sample'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before. Without this the missing case would read the empty
        // file left by its predecessor and fail for the wrong reason. Removing a file that isn't
        // there is no error.
        std::filesystem::remove(data / "settings" / "Sample.json");
        if (c.asset != nullptr) temp.WriteFile("data/settings/Sample.json", c.asset);
        const auto result = Assets::LoadSettingsRecord<SampleSettings>("Sample");
        if (!c.read) {
            EXPECT_FALSE(result.HasValue());
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
            continue;
        }
        // Stops the test before the value is dereferenced. A value that was passed over doesn't
        // make the load fail, so Failed must be false even in the case that counts two.
        ASSERT_TRUE(result.HasValue()) << result.error;
        EXPECT_FALSE(result.Failed()) << result.error;
        EXPECT_EQ(result.value->gameURL, c.gameURL);
        EXPECT_EQ(result.value->retries, c.retries);
        EXPECT_EQ(result.passedOver, c.passedOver);
    }
}

TEST_F(AssetsTest, NamesThatLeaveTheirFolderAreRefused) {
    // Each of these would reach the outside file, or another folder than the asset kind's own.
    for (const char* name :
         {"../../data2/secret", "../tracks/1_0_Individual", "Escape", "/etc/passwd", "Tracks/../../data2/secret"}) {
        // The name ../tracks/1_0_Individual stays inside the data root but leaves settings, and it
        // is refused too: the limit is the asset kind's own folder. Escape is a plain name whose
        // link leads outside, so checking the name's text alone would not catch it.
        const auto result = Assets::LoadSettings(name);
        EXPECT_FALSE(result.Ok()) << name;
        EXPECT_TRUE(result.value.is_null()) << name;
    }
    // These paths are relative to the data root itself. The empty path and the single dot name the
    // root, which is a folder and not a readable file.
    for (const char* relative : {"../data2/secret.json", "linked/secret.json", "/etc/hostname", "", "."}) {
        const auto result = Assets::ReadDataFile(relative);
        EXPECT_FALSE(result.Ok()) << relative;
        EXPECT_TRUE(result.text.empty()) << relative;
        // The existence check has to agree with the read, or it would reveal files that a read
        // refuses.
        EXPECT_FALSE(Assets::DataFileExists(relative)) << relative;
    }
}

TEST_F(AssetsTest, DataFilesReadAsText) {
    const auto file = Assets::ReadDataFile("localization-EN.json");
    ASSERT_TRUE(file.Ok()) << file.error;
    EXPECT_EQ(file.text, "{\"items\": []}");
    EXPECT_TRUE(Assets::DataFileExists("localization-EN.json"));
    EXPECT_FALSE(Assets::DataFileExists("localization-XX.json"));
    EXPECT_FALSE(Assets::DataFileExists("settings"));
    const auto missing = Assets::ReadDataFile("localization-XX.json");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("not found"), std::string::npos) << missing.error;
}

TEST_F(AssetsTest, TrackLoadCompletesOnlyOnPoll) {
    const auto load = Assets::LoadTrackAsync("Assets/Tracks/1_0_Individual.json");
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    // The load is queued, not run: the count stays at 1 until Poll finishes it and drops to 0
    // after.
    EXPECT_EQ(Assets::PendingCount(), 1u);

    Assets::Poll();
    ASSERT_TRUE(load->IsDone());
    ASSERT_TRUE(load->Succeeded()) << load->Error();
    EXPECT_EQ(load->Json()["type"], 1);
    EXPECT_EQ(load->Key(), "Assets/Tracks/1_0_Individual.json");
    EXPECT_EQ(Assets::PendingCount(), 0u);

    // A load started after a poll waits for the next one.
    const auto second = Assets::LoadTrackAsync("Assets/Tracks/2_1_Sprint.json");
    EXPECT_FALSE(second->IsDone());
    Assets::Poll();
    ASSERT_TRUE(second->Succeeded()) << second->Error();
    EXPECT_EQ(second->Json()["type"], 2);
}

TEST_F(AssetsTest, BadTrackKeysFailOnPollWithError) {
    struct Case {
        const char* key;
        const char* errorPart;
    };
    // What follows the prefix Assets/Tracks/ must be a bare file name. A slash in the rest gives
    // the sub-folder error, even where the target exists, as with ../settings/URLSettings.json.
    // The two dots contain no slash and are refused separately, as is the link that leads outside.
    const Case cases[] = {
        {"Assets/Tracks/7_0_Sprint.json", "not found"},
        {"Assets/Tracks/3_0_Pursuit.json", "parse error"},
        {"Tracks/1_0_Individual.json", "does not start with"},
        {"Assets/Tracks/../settings/URLSettings.json", "sub-folder"},
        {"Assets/Tracks//etc/passwd", "sub-folder"},
        {"Assets/Tracks/..", "refused"},
        {"Assets/Tracks/9_0_Sprint.json", "refused"},
        {"Assets/Tracks/", "empty"},
    };
    for (const Case& c : cases) {
        const auto load = Assets::LoadTrackAsync(c.key);
        // Even a key that is wrong on its face reports its error at the poll, so callers have one
        // place to look for the outcome.
        EXPECT_FALSE(load->IsDone()) << c.key;
        Assets::Poll();
        ASSERT_TRUE(load->IsDone()) << c.key;
        EXPECT_FALSE(load->Succeeded()) << c.key;
        EXPECT_TRUE(load->Json().is_null()) << c.key;
        EXPECT_NE(load->Error().find(c.errorPart), std::string::npos) << c.key << ": " << load->Error();
    }
}

TEST_F(AssetsTest, ResetFailsPendingLoads) {
    const auto load = Assets::LoadTrackAsync("Assets/Tracks/1_0_Individual.json");
    // Reset finishes a waiting load as failed, with an error text, so that whoever holds the
    // handle doesn't wait forever.
    Assets::Reset();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    EXPECT_FALSE(load->Error().empty());
    Assets::Poll();
    EXPECT_EQ(Assets::PendingCount(), 0u);
}

}  // namespace
