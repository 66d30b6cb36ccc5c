#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// A button wrapper that fills its texts and pictures.
class TextButton : public engine::Component {
public:
    std::vector<engine::Handle<engine::Label>> textFields;
    std::vector<engine::Handle<engine::Image>> images;

    void Awake() override;

    // The stored button, else the button of the own object.
    engine::Button* button() const;
    void SetButton(engine::Button* b) { button_ = b; }

    void SetText(const std::string& content);
    void SetMultipleTexts(const std::vector<std::string>& texts);
    void SetImage(const engine::SpriteRef& sprite);
    void SetMultipleImages(const std::vector<engine::SpriteRef>& sprites);

private:
    engine::Handle<engine::Button> button_;
};
