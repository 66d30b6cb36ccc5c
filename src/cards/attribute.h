#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class Fill;
class LocalizedText;

// A plain attribute value: the attribute's icon and name with a value, and optionally a
// fill widget that shows the value.
class Attribute : public engine::Component {
public:
    int AttributeValue = 0;
    int attribute = 1;
    engine::Handle<engine::Image> AttributeIcon;
    engine::Handle<engine::Label> AttributeNameText;
    engine::Handle<engine::Label> AttributeText;
    engine::Handle<engine::Label> ValueChangeText;
    engine::Handle<LocalizedText> localizedNameText;
    engine::Handle<::Fill> FillValues;

    void SetAtributeValue(int value);
};
