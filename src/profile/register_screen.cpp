/*
 * Runs the loading screen as a single instance: it picks a tip, keeps the percentage in step with
 * the bar, and opens the ban window or the version panel. Progress comes in through
 * UpdateLoadingBar, which only starts a tween; Update then reads the moving bar and writes the
 * text. The ban window opens on an event that is subscribed while the component is enabled.
 * Widgets are reached through handles that are tested before use, so one that is absent is
 * skipped.
 */
#include "profile/register_screen.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

void RegisterScreen::Awake() {
    if (instance && instance.Get() != this) {
        // The flag keeps OnEnable from subscribing a rejected copy to the ban event, should it
        // still run after Destroy is called.
        duplicate_ = true;
        engine::Log::Warning("More than one instance of RegisterScreen found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (engine::Label* tip = LoadingTipText.Get()) {
        // The draw relies on Range leaving out its upper bound: with 11 tips the index must stay
        // within 0 to 10.
        tip->SetText(
            LoadingTips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(LoadingTips.size())))]);
    }
    if (engine::Button* quit = QuitButton.Get()) {
        quit->onClick.RemoveAllListeners();
        quit->onClick.AddListener(this, [] {
            engine::Platform& platform = engine::Platform::Current();
            if (platform.appLifetime) {
                platform.appLifetime->Quit();
            }
            if (engine::Runtime* runtime = engine::Runtime::Current()) {
                runtime->RequestQuit();
            }
        });
    }
}

void RegisterScreen::OnEnable() {
    if (duplicate_) {
        return;
    }
    subscriptions_.Add(MyUIEvents::BanDetected, this, [this] { ShowBanMessage(); });
}

void RegisterScreen::OnDisable() { subscriptions_.Clear(); }

std::string RegisterScreen::PercentageText(float barValue) {
    // For example 0.125 gives 12.5 and shows "13 %", and one seventh gives 14.29 and shows "14 %".
    return std::to_string(std::lround(static_cast<double>(barValue) * 100.0)) + " %";
}

void RegisterScreen::Update() {
    engine::Slider* bar = LoadingBarFill.Get();
    engine::Label* percentage = loadingPercentageText.Get();
    if (bar != nullptr && percentage != nullptr) {
        // Read from the bar and not from the target value, so the number climbs together with the
        // tween.
        percentage->SetText(PercentageText(bar->value()));
    }
}

void RegisterScreen::UpdateLoadingBar(float value) {
    engine::Slider* bar = LoadingBarFill.Get();
    if (bar == nullptr) {
        return;
    }
    // The tween can outlast the slider, so both callbacks hold a handle and test it on each call.
    const engine::Handle<engine::Slider> target(bar);
    engine::Tweens::To([target] { return target ? target->value() : 0.0f; },
                       [target](float v) {
                           if (target) {
                               target->SetValue(v);
                           }
                       },
                       value, 0.1f)
        .SetTarget(bar);
}

void RegisterScreen::ShowBanMessage() {
    PlayerManager* player = PlayerManager::Instance();
    if (engine::Label* account = accountIDtext.Get()) {
        // Without a player object the window still opens, with -1 as the account.
        account->SetText("Account ID: " + std::to_string(player != nullptr ? player->userID : -1));
    }
    if (engine::GameObject* window = BanWindow.Get()) {
        window->SetActive(true);
    }
}

void RegisterScreen::ShowVersionMismatch(const std::string& versions) {
    // The store page belongs to the phone platforms; elsewhere the button keeps its listeners.
    engine::Platform& platform = engine::Platform::Current();
    // Without device information the platform counts as desktop, which leaves the update button
    // alone.
    const engine::PlatformKind kind = platform.deviceInfo ? platform.deviceInfo->Kind() : engine::PlatformKind::Desktop;
    if (engine::Button* update = UpdateButton.Get(); update != nullptr && kind != engine::PlatformKind::Desktop) {
        // Cleared first, so that showing the panel twice does not open the store twice on one
        // click. Any platform that is neither desktop nor Android takes the Apple branch.
        update->onClick.RemoveAllListeners();
        if (kind == engine::PlatformKind::Android) {
            update->onClick.AddListener(this, [this] { VisitAndroidStore(); });
        } else {
            update->onClick.AddListener(this, [this] { VisitAppleStore(); });
        }
    }
    if (engine::GameObject* panel = VersionsGO.Get()) {
        panel->SetActive(true);
    }
    if (engine::Label* text = VersionsText.Get()) {
        text->SetText(versions);
    }
}

void RegisterScreen::VisitAndroidStore() {
    engine::Platform& platform = engine::Platform::Current();
    if (platform.linkOpener) {
        platform.linkOpener->OpenUrl(ServerSettings::Current().AndroidStoreAddress);
    }
}

void RegisterScreen::VisitAppleStore() {
    engine::Platform& platform = engine::Platform::Current();
    if (platform.linkOpener) {
        platform.linkOpener->OpenUrl(ServerSettings::Current().AppleStoreAddress);
    }
}
