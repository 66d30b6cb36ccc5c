/*
 * Runs a fuzz target on one input at a time, resetting the engine's state around each run. The
 * fuzzer's byte buffer and the replayed corpus files both end up as a string in RunOne, which
 * builds a Scope, calls the target and lets the Scope's destructor clean up. All inputs of a
 * process share one scratch folder, emptied as each Scope starts, so two Scopes must not overlap.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/assets.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "engine/shared_record.h"
#include "profile/server_api.h"
#include "profile/server_settings.h"
#include "profile/tournament_settings.h"
#include "profile/url_settings.h"
#include "race/arenas_holder.h"
#include "race/game_data_holder.h"

#if !defined(FIVESHOT_LIBFUZZER)
#include <gtest/gtest.h>
#endif

namespace fuzz {

namespace {

std::filesystem::path MakeScratch() {
    // Shared memory where there is some: a fuzzer writes a file per input.
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    // With the error code passed in, a missing /dev/shm yields false instead of throwing, and the
    // system's temporary folder is used.
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    // The process id keeps fuzzers or tests running side by side out of each other's folder.
    const std::filesystem::path path = base / ("fiveshot-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path, error);
    return path;
}

struct ScratchFolder {
    std::filesystem::path path = MakeScratch();
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

ScratchFolder& ScratchHolder() {
    static ScratchFolder folder;
    return folder;
}

void EmptyScratch() {
    std::error_code error;
    // Deletes the entries but keeps the folder, so the path handed out by Scratch() stays valid
    // from input to input.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchHolder().path, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

// Every cache of a settings asset or a server reply that outlives one input.
void ForgetCaches() {
    engine::SharedRecords::ResetAll();
    engine::Input::Reset();
    engine::Assets::Reset();
    URLSettings::ResetForTests();
    TournamentSettings::ResetForTests();
    ServerSettings::Reload();
    ServerApi::ResetForTests();
    race::ArenasHolder::SetInstance(nullptr);
    race::GameDataHolder::SetInstance(nullptr);
}

}  // namespace

Scope::Scope() {
    logWasEnabled_ = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);
    EmptyScratch();
    engine::Paths::SetDataRoot(Scratch());
    engine::Paths::SetHomeRoot(Scratch());
    ForgetCaches();
    // Built last, over the emptied folder, the new roots and the cleared caches.
    runtime_ = std::make_unique<engine::Runtime>();
}

Scope::~Scope() {
    // The runtime goes first, so whatever its shutdown leaves in the caches is dropped as well.
    // The roots are reset only after that, while the scratch folder is still the data and home
    // root.
    runtime_.reset();
    ForgetCaches();
    engine::Paths::Reset();
    engine::Log::SetEnabled(logWasEnabled_);
}

const std::filesystem::path& Scratch() { return ScratchHolder().path; }

void WriteScratchFile(const std::filesystem::path& relative, std::string_view content) {
    const std::filesystem::path path = Scratch() / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Binary mode and an explicit length keep zero bytes and line ends exactly as the input has
    // them.
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void Check(bool holds, const char* what) {
    if (holds) return;
#if defined(FIVESHOT_LIBFUZZER)
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
#else
    ADD_FAILURE() << "fuzz check failed: " << what;
#endif
}

void RunOne(Target target, const std::uint8_t* data, std::size_t size) {
    RunOne(target, std::string(reinterpret_cast<const char*>(data), size));
}

void RunOne(Target target, const std::string& input) {
    Scope scope;
    target(input);
}

#if !defined(FIVESHOT_LIBFUZZER)
void ReplayCorpus(const char* name, Target target) {
    const std::filesystem::path folder = std::filesystem::path(FIVESHOT_FUZZ_CORPUS) / name;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes every replay run the files in the same order.
    std::sort(files.begin(), files.end());
    // A folder that cannot be opened also gives an empty list, so a misspelt name fails here
    // instead of passing with nothing run.
    ASSERT_FALSE(files.empty()) << "no seed inputs in " << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RunOne(target, input);
    }
}
#endif

}  // namespace fuzz
