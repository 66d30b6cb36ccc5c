/*
 * Checks what a settings store keeps on disk, and how it copes with failed writes and damaged
 * files. Setters and deletes store their change at once, so the tests alter one store, open a
 * second SettingsStore on the same folder and read back what the file holds. The fixture starts
 * each test with an open store in a folder of its own. Failures are provoked by a lowered file
 * size limit or by damaged contents, while a LogCapture counts the warnings.
 */
#include "engine/settings_store.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::LogType;
using engine::SettingsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a caller that needs the file to exist must check for that.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { store.OpenAt(home.Path()); }

    std::filesystem::path File() const { return home / SettingsStore::kFileName; }

    // Declared before the store, so it is constructed first and destroyed after the store.
    TempDir home;
    SettingsStore store;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    EXPECT_EQ(store.GetInt("FreeDiscipline", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    EXPECT_FALSE(store.HasKey("Music"));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    store.SetInt("Music", 0);
    // The smallest int. It is written as a difference because 2147483648 does not fit an int, so
    // its negation would have a wider type.
    store.SetInt("FreeDiscipline", -2147483647 - 1);
    store.SetFloat("Volume", 0.1f);
    store.SetString("Name", "Zo\u00eb \"quoted\"\n");
    store.SetString("Empty", "");

    SettingsStore reopened;
    reopened.OpenAt(home.Path());
    EXPECT_EQ(reopened.GetInt("Music", 1), 0);
    EXPECT_EQ(reopened.GetInt("FreeDiscipline", 1), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("Volume", 0.0f), 0.1f);  // bit for bit
    EXPECT_EQ(reopened.GetString("Name"), "Zo\u00eb \"quoted\"\n");
    EXPECT_TRUE(reopened.HasKey("Empty"));
    EXPECT_EQ(reopened.GetString("Empty", "x"), "");
}

TEST_F(SettingsStoreTest, KeyHoldsOneTypeAtATime) {
    store.SetFloat("Music", 2.5f);
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    // Setting the int drops the float of the same key. A getter of another type gives its default,
    // not a converted value; the reopened store shows that the file holds one type as well.
    store.SetInt("Music", 2);
    EXPECT_EQ(store.GetInt("Music", 1), 2);
    EXPECT_FLOAT_EQ(store.GetFloat("Music", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Music", "d"), "d");

    SettingsStore reopened;
    reopened.OpenAt(home.Path());
    EXPECT_EQ(reopened.GetInt("Music", 1), 2);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Music", -1.0f), -1.0f);
}

TEST_F(SettingsStoreTest, DeletesAreStoredToo) {
    store.SetInt("Music", 0);
    store.SetInt("SFX", 0);
    store.DeleteKey("Music");
    {
        SettingsStore reopened;
        reopened.OpenAt(home.Path());
        EXPECT_FALSE(reopened.HasKey("Music"));
        EXPECT_EQ(reopened.GetInt("SFX", 1), 0);
    }
    store.DeleteAll();
    SettingsStore reopened;
    reopened.OpenAt(home.Path());
    EXPECT_FALSE(reopened.HasKey("SFX"));
}

TEST_F(SettingsStoreTest, MissingHomeFolderIsCreated) {
    SettingsStore nested;
    nested.OpenAt(home / "a" / "b");
    nested.SetInt("SFX", 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "a" / "b" / SettingsStore::kFileName));
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFile) {
    for (int i = 0; i < 5; ++i) store.SetInt("Music", i);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileNames(home.Path()), std::vector<std::string>{SettingsStore::kFileName});
}

// Makes every file write beyond `bytes` fail (as a full disk would) while it lives. This works for
// any user, root included, unlike taking write permission away.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // A write past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, so this comes before the limit is
        // lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowers the soft limit alone: a process without privileges may raise that again up to the
        // hard limit, but could not restore a lowered hard limit.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes back up before the signal gets its old handler, so no
    // write of this thread meets the low limit with the signal active.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFile) {
    store.SetInt("Music", 0);
    store.SetString("Name", "before");
    const std::string before = ReadAll(File());
    ASSERT_FALSE(before.empty());

    LogCapture log(true);
    {
        FileSizeLimit limit(8);
        store.SetString("Name", std::string(4096, 'x'));
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(log.Contains(LogType::Warning, "could not be saved"));
    // The file still has the old bytes and no half-written temporary lies beside it, though the
    // store in memory already holds the new value.
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(FileNames(home.Path()), std::vector<std::string>{SettingsStore::kFileName});

    SettingsStore reopened;
    reopened.OpenAt(home.Path());
    EXPECT_EQ(reopened.GetString("Name"), "before");

    // Once writing works again the next save stores the current values.
    EXPECT_TRUE(store.Save());
    reopened.OpenAt(home.Path());
    EXPECT_EQ(reopened.GetString("Name"), std::string(4096, 'x'));
}

struct CorruptCase {
    const char* name;
    // A std::string, since one case begins with a zero byte, which would end a C string.
    std::string content;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class SettingsCorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(SettingsCorruptFile, ReadsAsDefaultsWithWarning) {
    TempDir home;
    home.WriteFile(SettingsStore::kFileName, GetParam().content);
    LogCapture log(true);
    SettingsStore store;
    store.OpenAt(home.Path());
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    EXPECT_FALSE(store.HasKey("Music"));
    // One warning for the file, however many parts are wrong: WrongTypes has two bad sections.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);

    // The next change replaces the damaged file with a readable one.
    store.SetInt("SFX", 0);
    log.Clear();
    SettingsStore reopened;
    reopened.OpenAt(home.Path());
    EXPECT_EQ(reopened.GetInt("SFX", 1), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
}

// The case name becomes part of the test name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsCorruptFile,
    ::testing::Values(CorruptCase{"Truncated", "{\"int\": {\"Music\": 0"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Binary", std::string("\0\x01\xfe\xff", 4)}, CorruptCase{"Array", "[1, 2]"},
                      CorruptCase{"WrongTypes", "{\"int\": {\"Music\": \"loud\"}, \"float\": 3}"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(SettingsStore, DamagedEntriesAreSkippedOthersKept) {
    TempDir home;
    home.WriteFile(SettingsStore::kFileName,
                   "{\"int\": {\"Music\": 0, \"SFX\": 1.5, \"Big\": 99999999999}, \"string\": {\"Name\": \"A\"}}");
    LogCapture log(true);
    SettingsStore store;
    store.OpenAt(home.Path());
    EXPECT_EQ(store.GetInt("Music", 1), 0);
    EXPECT_EQ(store.GetString("Name"), "A");
    // 1.5 is not a whole number and 99999999999 is above 2147483647, so neither is kept as an int,
    // be it rounded or cut off.
    EXPECT_FALSE(store.HasKey("SFX"));
    EXPECT_FALSE(store.HasKey("Big"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "cannot be read"));
}

TEST(SettingsStore, ProcessWideStoreFollowsOpen) {
    TempDir first;
    TempDir second;
    SettingsStore::Open(first.Path());
    engine::Settings().SetInt("WeatherEffects", 0);
    // Opening another folder drops the values of the first. The 0 comes back later from the first
    // folder's file, though Save was not called.
    SettingsStore::Open(second.Path());
    EXPECT_EQ(engine::Settings().GetInt("WeatherEffects", 1), 1);
    SettingsStore::Open(first.Path());
    EXPECT_EQ(engine::Settings().GetInt("WeatherEffects", 1), 0);
    EXPECT_EQ(engine::Settings().FilePath(), first / SettingsStore::kFileName);
}

TEST(SettingsStore, UnopenedStoreKeepsValuesInMemoryAndWarnsOnce) {
    LogCapture log(true);
    SettingsStore store;
    store.SetInt("Music", 0);
    store.SetInt("SFX", 0);
    EXPECT_EQ(store.GetInt("Music", 1), 0);
    // Succeeds with nowhere to write; the two changes and this call give one warning together.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

}  // namespace
