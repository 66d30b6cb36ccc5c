#pragma once

#include <functional>
#include <string>
#include <vector>

// The texts of a text confirmation, as a screen describes it.
struct DialogObject {
    std::string Topic;
    std::string Content;
    std::string ConfirmText;
    std::string CancelText;
    std::string TopicKey;
    std::string ContentKey;
    std::string ConfirmTextKey;
    std::string CancelTextKey;
    // Filled by the dialog in a record of its own; unused in a record a caller passes.
    std::vector<std::function<void()>> confirmEvent;
};
