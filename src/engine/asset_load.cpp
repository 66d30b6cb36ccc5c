/*
 * Moves a load to done with a value or a never-empty error, because Succeeded() takes an empty
 * error for success.
 */
#include "engine/asset_load.h"

#include <cassert>
#include <utility>

namespace engine {

void AssetLoad::Complete(nlohmann::json value) {
    assert(!done_);
    json_ = std::move(value);
    done_ = true;
}

void AssetLoad::Fail(std::string error) {
    assert(!done_);
    error_ = error.empty() ? std::string("asset load failed") : std::move(error);
    done_ = true;
}

}  // namespace engine
