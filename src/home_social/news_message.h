#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "home_social/news.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

// One message item of the news ticker, pooled and reused.
class NewsMessage : public engine::Component {
public:
    engine::Handle<engine::GameObject> separator;
    engine::Handle<engine::Label> messageText;
    std::string text;
    int highlight = 0;
    bool showSeparator = false;
    bool isActive = false;

    void DisplayMessage(const News& data, bool showSeparator);
    void SetData();
    void DiscardMessage();
};
