#pragma once

// Stored settings: small int, float and string values by key that survive restarts.
//
// The values live in one file, <home>/settings.json. Every change (Set..., DeleteKey, DeleteAll) writes
// the whole file at once, so nothing is lost when the app is killed; there is no quit hook to forget.
// A write goes through WriteFileAtomically (files.h): a failed or interrupted write leaves the previous
// file whole. The file is read only when it is a regular file of at most kMaxFileBytes.
//
// A key holds one type at a time; setting it with another type replaces it. A getter for a key that is
// absent or of another type returns the caller's default. A file that cannot be read as settings is
// treated as empty (the defaults apply) and a warning is logged; the next change replaces it.
// Floats that are not finite cannot be stored in the file and read back as absent.
//
// Until Open is called the process-wide store keeps its values in memory only (and warns once on the
// first change), so code that never opens a home folder never writes into the user's real one.
//
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Points the process-wide store at <homeDir>/settings.json and loads it.
    static void Open(const std::filesystem::path& homeDir);

    // Loads this store from <homeDir>/settings.json (missing: empty; unreadable: empty plus a warning).
    void OpenAt(const std::filesystem::path& homeDir);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = std::string()) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now. False (with a warning logged) when it could not be written; the old file
    // then stays as it was. Without an open home folder there is nothing to write and this is true.
    bool Save();

    bool IsOpen() const { return !file_.empty(); }
    const std::filesystem::path& FilePath() const { return file_; }

    static constexpr const char* kFileName = "settings.json";
    // A settings file is a few kilobytes; one far larger (or not a regular file) is not read.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

private:
    using Value = std::variant<int, float, std::string>;

    void Changed();

    std::map<std::string, Value> values_;
    std::filesystem::path file_;
    bool warnedInMemory_ = false;
};

// The process-wide store.
SettingsStore& Settings();

}  // namespace engine
