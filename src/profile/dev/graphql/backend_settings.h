#pragma once

#include <optional>
#include <string>

namespace Modules::GraphQL {

// The settings asset "BackendSettings": the GraphQL back end's addresses per kind of build.
// It holds addresses only; the caller brings any token.
class BackendSettings {
public:
    std::string editorUrl;
    std::string developmentBuildUrl;
    std::string releaseBuildUrl;

    // Loaded on first use; none (with an error line) when the asset is missing.
    static const BackendSettings* instance();
    static void ResetForTests();

    const std::string& url() const { return releaseBuildUrl; }

private:
    static std::optional<BackendSettings>& inst();
};

}  // namespace Modules::GraphQL
