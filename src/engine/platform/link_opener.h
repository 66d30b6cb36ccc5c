#pragma once

#include <string_view>

namespace engine {

// Opens web addresses (store pages, the maker's pages) outside the app.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // False when the address was refused or could not be handed to the platform.
    virtual bool OpenUrl(std::string_view url) = 0;

    // True for an absolute "http://" or "https://" address (scheme in any case) with a
    // host after the slashes and no blanks or control characters anywhere.
    static bool IsWebUrl(std::string_view url);
};

}  // namespace engine
