#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

// One action button of the box detail pop-up: start the delivery, collect an opened box,
// or speed one up for diamonds. Its state picks its look and the script it posts.
class BoxButton : public engine::Component {
public:
    enum class ButtonState { Accept = 0, StartDelivery = 1, Open = 2, DeliverNow = 3 };

    ButtonState InitialState = ButtonState::StartDelivery;
    ButtonState CurrentState = ButtonState::StartDelivery;
    int DeliverPrice = 1;
    engine::Handle<engine::GameObject> GreenGroup, DeliverNowGroup;
    engine::Handle<engine::Label> GreenText, PriceText;
    engine::Handle<engine::Image> ButtonImage;
    engine::Handle<engine::Button> button;
    engine::SpriteRef GreenSprite, DeliverNowSprite;
    std::string scriptName;

    void Awake() override;

    void ChangeButtonState(ButtonState newState);
    void SetButtonText();
    void OnButtonClick(int slot);
    void SendBoxRequest(int slot);

    // The script a press posts in a state; empty for `Accept`, which sends nothing.
    static std::string ScriptFor(ButtonState state);
    static const char* Label(ButtonState state);

private:
    engine::Routine SendBoxRequestIE(int slot, ButtonState state);
};
