/*
 * Shows and hides a badge, shaking it at intervals while it is shown. ShowNotification starts the
 * shake loop and HideNotification stops it, with the shake flag telling others whether the badge
 * is up. Hiding also clears the matching profile flag and then reports that to the server.
 */
#include "home_social/notification.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "presentation/ui_window.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"

// References left unset in the scene fall back to the badge's own object and its window.
void Notification::Awake() {
    if (!NotificationTransform) NotificationTransform = &gameObject();
    if (!NotificationUIWindow) NotificationUIWindow = gameObject().GetComponent<UIWindow>();
}

void Notification::ShowNotification(const std::string& text) {
    if (UIWindow* window = NotificationUIWindow.Get()) window->Show();
    UpdateNotificationText(text);
    // One shaking timer per showing: a badge shown again while shown keeps its timer.
    if (shake && shaking_.IsRunning()) return;
    shake = true;
    shaking_ = engine::StartCoroutine(*this, ShakeLoop());
}

// The first shake comes at once; the loop has no exit of its own and runs until HideNotification
// stops it.
engine::Routine Notification::ShakeLoop() {
    while (true) {
        ShakeNotification();
        co_await engine::WaitSeconds(ShakeInterval);
    }
}

void Notification::UpdateNotificationText(const std::string& newText) {
    if (notificationText) notificationText->SetText(newText);
}

void Notification::HideNotification() {
    // Stays false when the flag was already down or the badge has another ID, so hiding twice
    // sends one request at most.
    bool cleared = false;
    if (PlayerManager* player = PlayerManager::Instance()) {
        if (NotificationID == 1 && player->ShopNotification) {
            player->ShopNotification = false;
            cleared = true;
        } else if (NotificationID == 2 && player->CardsNotification) {
            player->CardsNotification = false;
            cleared = true;
        }
    }
    if (shaking_) engine::StopCoroutine(shaking_);
    shaking_ = {};
    if (UIWindow* window = NotificationUIWindow.Get()) window->Hide(false);
    shake = false;
    if (cleared) engine::StartCoroutine(*this, ClearNotificationIE());
}

// By default the punch lasts 1.5 seconds and the loop waits 5, so one has ended before the next
// begins.
void Notification::ShakeNotification() {
    if (engine::GameObject* target = NotificationTransform.Get())
        engine::Tweens::PunchRotation(*target, {ShakeX, ShakeY, ShakeZ}, ShakeDuration, 10, 1.0f);
}

engine::Routine Notification::ClearNotificationIE() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("notificationID", NotificationID);
    player->AddMultiLoginInfo(form);
    auto request = player->SendFormPost("clearNotification.php", form);
    co_await engine::WaitFor(request);
    if (request->Failed()) ErrorMessage::Show(request->error);
}
