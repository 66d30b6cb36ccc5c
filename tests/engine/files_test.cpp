/*
 * Checks that files are read within a bound and replaced without half-finished results. One table
 * of awkward names, such as a FIFO or an oversized file, drives both the direct tests of
 * ReadFileBounded and the test of the settings store and the device id. The write tests then look
 * at the folder itself: content, permissions, links and leftover names. Cases work in their own
 * TempDir, so a name made in one cannot disturb another.
 */
#include "engine/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/desktop_device_info.h"
#include "engine/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::TempDir;

// A file that cannot be opened gives an empty string here, so the callers compare with non-empty
// text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directory order is unspecified, so the names are sorted to compare with a fixed list. Subfolders
// appear by name but are not entered.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Names that lead to something other than a small regular file, as a hostile or broken home folder
// holds them. Each makes the name `file` in `dir`.
struct HostileFile {
    const char* name;
    // Returns void because the ASSERT in the Fifo case needs that; a failure there leaves only
    // this callable, not the calling test.
    std::function<void(const TempDir& dir, const fs::path& file)> make;
    const char* errorPart;
};

const std::vector<HostileFile>& HostileFiles() {
    static const std::vector<HostileFile> files{
        {"LinkToDevZero", [](const TempDir&, const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {"Fifo", [](const TempDir&, const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"Folder", [](const TempDir&, const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
        {"TooLarge",
         [](const TempDir& dir, const fs::path& file) {
             // 2 MiB is twice the 1 MiB bound that the ReadFileBounded test passes. WriteFile
             // takes a name relative to the folder, hence filename().
             dir.WriteFile(file.filename(), std::string(2 * 1024 * 1024, ' '));
         },
         "larger than"},
    };
    return files;
}

TEST(ReadFileBounded, ReadsRegularFilesAndLinksToThemWhole) {
    TempDir dir;
    const fs::path file = dir.WriteFile("record.json", "{\"a\": 1}\n");
    fs::create_symlink(file, dir / "link.json");
    for (const fs::path& name : {file, dir / "link.json"}) {
        const engine::FileText read = engine::ReadFileBounded(name, 64);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.text, "{\"a\": 1}\n");
    }
    // The text is 8 characters plus a newline, so a bound of 9 is inclusive.
    const engine::FileText exact = engine::ReadFileBounded(file, 9);
    EXPECT_TRUE(exact.Ok()) << "a file of exactly the bound is read";

    const engine::FileText missing = engine::ReadFileBounded(dir / "nothing.json", 64);
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.missing);
}

TEST(ReadFileBounded, RefusesEverythingButASmallRegularFileAtOnce) {
    for (const HostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.name);
        // A new folder for each entry, since they all use the same file name.
        TempDir dir;
        const fs::path file = dir / "settings.json";
        hostile.make(dir, file);
        // A FIFO without a writer would block a plain open; a link to /dev/zero never ends.
        const engine::FileText read = engine::ReadFileBounded(file, 1024 * 1024);
        EXPECT_FALSE(read.Ok());
        // A refused file must stay distinct from an absent one, which sets the missing flag.
        EXPECT_FALSE(read.missing);
        EXPECT_NE(read.error.find(hostile.errorPart), std::string::npos) << read.error;
        EXPECT_TRUE(read.text.empty());
    }
}

TEST(LocalFiles, HostileSettingsAndDeviceIdFilesReadAsAbsentWithAWarning) {
    for (const HostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.name);
        TempDir home;
        hostile.make(home, home / engine::SettingsStore::kFileName);
        hostile.make(home, home / "device_id");
        LogCapture log(true);

        engine::SettingsStore store;
        store.OpenAt(home.Path());
        EXPECT_FALSE(store.HasKey("Music"));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "could not be read"));

        engine::DesktopDeviceInfo device(home.Path(), "1.2.3");
        const std::string id = device.UniqueDeviceId();
        // An unusable id file still has to yield a 32-character id.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "The device id file"));
    }
}

TEST(WriteFileAtomically, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The folder sub does not exist yet, so the first write also has to create it.
    const fs::path target = dir / "sub" / "settings.json";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "first", error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "second", error)) << error;
    EXPECT_EQ(ReadAll(target), "second");
    EXPECT_EQ(FileNames(dir / "sub"), std::vector<std::string>{"settings.json"});
    // Stored data is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // 0077 selects the group and other bits: 0600 leaves 0, while 0644 would leave 044.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST(WriteFileAtomically, NeverWritesThroughAPlantedLink) {
    TempDir dir;
    const fs::path victim = dir.WriteFile("victim.txt", "keep me");
    const fs::path target = dir / "device_id";
    // The fixed temporary names that writers once used, and the target itself, lead to the victim.
    fs::create_symlink(victim, dir / "device_id.tmp");
    fs::create_symlink(victim, target);
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "0123", error)) << error;
    EXPECT_EQ(ReadAll(victim), "keep me");
    // is_symlink looks at the name itself and does not follow it.
    EXPECT_FALSE(fs::is_symlink(target)) << "the link itself is replaced by the new file";
    EXPECT_EQ(ReadAll(target), "0123");
}

TEST(WriteFileAtomically, AFailedRenameKeepsWhatStoodAndCleansUp) {
    TempDir dir;
    const fs::path target = dir / "taken";
    // A file cannot be renamed onto a directory, which makes the write below fail.
    fs::create_directory(target);
    dir.WriteFile("taken/inside", "old");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, "new", error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(target / "inside"), "old");
    // A temporary file left beside the target would show up here as a second name.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"taken"});
}

}  // namespace
