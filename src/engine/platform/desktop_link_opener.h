#pragma once

#include <string>
#include <string_view>

#include "engine/platform/link_opener.h"

namespace engine {

// Opens web addresses with the desktop's opener program (xdg-open). Only http and
// https addresses are accepted, and the address is passed to the program as one
// argument of its own, never through a shell, so no address can become a command.
class DesktopLinkOpener final : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::string program = "xdg-open");

    bool OpenUrl(std::string_view url) override;

private:
    std::string program_;
};

}  // namespace engine
