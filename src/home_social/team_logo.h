#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class RegisterScreen;
class UIWindow;

// One selectable picture: a team logo on the team forms, or an avatar on the registration
// screen. A selected tile shows its picture at full opacity (and its border, when it has
// one); a deselected one is faded.
class TeamLogo : public engine::Component {
public:
    static constexpr float kDeselectedAlpha = 100.0f / 255.0f;

    int LogoNumber = 0;
    bool isSelected = false;
    engine::Handle<UIWindow> SelectionBorder;  // optional
    engine::Handle<engine::Image> LogoImage;
    engine::Handle<engine::Button> SelectButton;

    void Awake() override;
    void Start() override;

    // The tile stands for team logo `number` and shows its picture.
    void SetLogoNumber(int number);
    // The tile stands for avatar `number` and shows its picture.
    void SetAvatarLogoNumber(int number);
    void SelectLogo();
    void DeselectLogo();
    // In the registration and tutorial scenes, a click chooses this tile's avatar.
    void SetAvatarCallFunction();

    // Click actions.
    void CallSelectLogo();
    void CallSelectAvatar();

private:
    void CallEditSelectLogo();

    engine::Handle<RegisterScreen> registerScreen_;
};
