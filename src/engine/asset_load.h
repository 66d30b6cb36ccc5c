#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Assets;

// One asynchronous asset load. It completes during Assets::Poll() of a later frame, never inside the
// call that started it, so code that starts a load and then awaits it behaves the same everywhere.
class AssetLoad {
public:
    explicit AssetLoad(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    // Why the load failed; empty while pending and after success.
    const std::string& Error() const { return error_; }
    // The parsed asset; null until the load has succeeded.
    const nlohmann::json& Json() const { return json_; }

private:
    friend class Assets;

    void Complete(nlohmann::json value);
    void Fail(std::string error);

    std::string key_;
    bool done_ = false;
    std::string error_;
    nlohmann::json json_;
};

}  // namespace engine
