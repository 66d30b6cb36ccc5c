/*
 * Drives one picture tile that stands for a team logo or an avatar, depending on which setter gave
 * it its number. In the "Teams" scene, Start wires the click to both team forms; for avatars,
 * SetAvatarCallFunction replaces the click with a call to the registration screen. LogoNumber is
 * read at the moment of the click, so the number may be set before or after the wiring.
 */
#include "home_social/team_logo.h"

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "home_social/team_logo_form_hooks.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/register_screen.h"

namespace {

std::string ActiveSceneName() {
    const engine::Scene* active = engine::Runtime::Get().scenes().GetActiveScene();
    return active != nullptr ? active->name() : std::string();
}

void ShowPicture(const engine::Handle<engine::Image>& image, const engine::SpriteSet* set, int number) {
    if (engine::Image* picture = image.Get()) {
        // A number outside the set shows no picture rather than reading past it.
        picture->sprite = set != nullptr ? set->At(number) : engine::SpriteRef{};
    }
}

}  // namespace

void TeamLogo::Awake() {
    // Either may be missing: a team scene has no registration screen.
    registerScreen_ = RegisterScreen::instance;
}

void TeamLogo::Start() {
    if (ActiveSceneName() != "Teams") {
        return;
    }
    if (engine::Button* button = SelectButton.Get()) {
        button->onClick.AddListener(this, [this] { CallSelectLogo(); });
        // Both calls are wired because the tile does not know which form it belongs to; each one
        // does nothing when its form is not registered.
        button->onClick.AddListener(this, [this] { CallEditSelectLogo(); });
    }
}

void TeamLogo::SetLogoNumber(int number) {
    // The number is kept even when the assets are not loaded; the picture is then blank, but a
    // click still reports the right number.
    LogoNumber = number;
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    ShowPicture(LogoImage, assets != nullptr ? &assets->TeamLogo : nullptr, number);
}

void TeamLogo::SetAvatarLogoNumber(int number) {
    LogoNumber = number;
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    ShowPicture(LogoImage, assets != nullptr ? &assets->Avatars : nullptr, number);
}

void TeamLogo::SelectLogo() {
    isSelected = true;
    if (engine::Image* picture = LogoImage.Get()) {
        picture->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (UIWindow* border = SelectionBorder.Get()) {
        border->Show();
    }
}

void TeamLogo::DeselectLogo() {
    isSelected = false;
    if (engine::Image* picture = LogoImage.Get()) {
        // Only the alpha drops, to 100/255 or about 0.39; the colour stays white, so the picture
        // is faded but not tinted.
        picture->color = engine::Color(1.0f, 1.0f, 1.0f, kDeselectedAlpha);
    }
    if (UIWindow* border = SelectionBorder.Get()) {
        border->Hide(false);
    }
}

void TeamLogo::SetAvatarCallFunction() {
    const std::string scene = ActiveSceneName();
    if (scene != "Registration" && scene != "tutorial_scene_1") {
        return;
    }
    // Tried again here because the registration screen may not have existed yet when Awake ran.
    if (!registerScreen_) {
        registerScreen_ = RegisterScreen::instance;
    }
    if (engine::Button* button = SelectButton.Get()) {
        // Clearing first means that repeated calls leave one listener, so a click selects the
        // avatar once.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { CallSelectAvatar(); });
    }
}

void TeamLogo::CallSelectLogo() {
    if (CreateTeamLogoHooks* form = CreateTeamLogoLink::Get()) {
        form->SelectTeamLogo(LogoNumber);
    }
}

void TeamLogo::CallEditSelectLogo() {
    if (TeamEditLogoHooks* form = TeamEditLogoLink::Get()) {
        form->SelectTeamLogo(LogoNumber);
    }
}

void TeamLogo::CallSelectAvatar() {
    if (RegisterScreen* screen = registerScreen_.Get()) {
        screen->SelectTeamLogo(LogoNumber);
    }
}
