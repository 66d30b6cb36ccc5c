#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace fuzz {

using Target = void (*)(const std::string& input);

// What one input runs in: a fresh engine runtime, the data and home roots pointed at an empty scratch
// folder, the log's sinks silenced. On the way out every shared record, cached settings asset, pending
// asset load and stored setting is dropped, so no input depends on the one before it.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::unique_ptr<engine::Runtime> runtime_;
    bool logWasEnabled_ = true;
};

// The scratch folder of the running input (empty at the start of each input).
const std::filesystem::path& Scratch();
// Writes `content` to Scratch()/relative, creating the folders on the way.
void WriteScratchFile(const std::filesystem::path& relative, std::string_view content);

// A property that must hold for every input. Under libFuzzer a broken one aborts with `what`, so the
// fuzzer keeps the input; in the corpus replay it fails the test.
void Check(bool holds, const char* what);

// Runs the target on one input inside a Scope.
void RunOne(Target target, const std::uint8_t* data, std::size_t size);
void RunOne(Target target, const std::string& input);

// The test build's replay: the target over every file of tests/fuzz/corpus/<name>/, which must hold some.
void ReplayCorpus(const char* name, Target target);

}  // namespace fuzz
