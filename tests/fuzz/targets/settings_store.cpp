// The stored settings file (<home>/settings.json) as the store opens it, and what the store writes
// of it back.

#include <fstream>
#include <iterator>
#include <string>

#include "engine/settings_store.h"
#include "fuzz/fuzz_target.h"

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

FIVESHOT_FUZZ_TARGET(settings_store) {
    fuzz::WriteScratchFile(engine::SettingsStore::kFileName, input);
    engine::SettingsStore store;
    store.OpenAt(fuzz::Scratch());
    // The keys the client reads at start-up and in the settings screen.
    for (const char* key : {"FreeDiscipline", "Music", "SFX", "WeatherEffects", "TutorialStep", ""}) {
        (void)store.GetInt(key, 1);
        (void)store.GetFloat(key, 1.0f);
        (void)store.GetString(key, "x");
    }
    fuzz::Check(store.Save(), "the store writes what it read");
    const std::string written = FileText(store.FilePath());

    engine::SettingsStore again;
    again.OpenAt(fuzz::Scratch());
    fuzz::Check(again.Save(), "the store writes what it read back");
    fuzz::Check(FileText(again.FilePath()) == written, "what the store wrote reads back the same");
}
