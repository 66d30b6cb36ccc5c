#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

// A tooltip with a topic and two lines that scales in and out.
class SimpleTooltip : public engine::Component {
public:
    engine::Handle<engine::Label> TopicText, Text1Text, Text2Text;
    engine::Handle<engine::GameObject> tooltipTransform;

    void SetTooltipContent(const std::string& Topic, const std::string& Text1, const std::string& Text2);
    void ShowTooltip();
    void HideTooltip();
};
