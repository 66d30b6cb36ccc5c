/*
 * Draws one box slot and handles taps on it. UpdateSlotGraphics looks the slot's box up in the
 * shared AllBoxData, copies it to thisSlot with its unlock moment, and picks sprites and texts
 * from the box's state; it runs at the start, every second and on each box download.
 * BoxInteraction decides from that stored copy, so a tap acts on what the last refresh found. The
 * box's stars are weighed against the player's max_box_stars in both places.
 */
#include "boxes_shop/slot_manager.h"

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_content.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/homescreen_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// A marker date in the year 1000, worked out once on first use. It lies far in the past, so
// BoxInteraction must exclude it explicitly or it would pass for an unlock time that is over.
std::int64_t slotManager::zeroTime() {
    static const std::int64_t marker = ServerDateTime::FromCivil(1000, 1, 1, 0, 0, 0);
    return marker;
}

void slotManager::Start() {
    // The base sprites are copied before the first draw, because UpdateSlotGraphics assigns them.
    // Without the assets they keep their present values.
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        normalBase = assets->BaseBlue;
        freeBoxBase = assets->BaseYellow;
        greenBase = assets->BaseGreen;
    }
    UpdateSlotGraphics();
}

void slotManager::OnEnable() {
    events_.Add(MyUIEvents::OnBoxesLoad, this, [this] { UpdateSlotGraphics(); });
    engine::StartCoroutine(*this, RefreshEachSecond());
}

void slotManager::OnDisable() { events_.Clear(); }

engine::Routine slotManager::RefreshEachSecond() {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        UpdateSlotGraphics();
    }
}

// The flag records the wanted state even when ReadyEffect is unset; the refresh reads it to avoid
// switching the effect on again every second.
void slotManager::SetParticles(bool playing) {
    particlesPlaying = playing;
    Show(ReadyEffect, playing);
}

void slotManager::UpdateSlotGraphics() {
    // Back to the defaults first, so that colours from an earlier state do not linger when the box
    // has changed or gone.
    if (engine::Image* base = BaseImage.Get()) base->sprite = normalBase;
    if (engine::Image* time = TimeBackgroundImage.Get()) time->sprite = TimeRed;
    const auto boxes = AllBoxData::instance;
    const BoxData* box = boxes ? boxes->GetBySlot(mySlot) : nullptr;
    // Covers both a missing box list and a slot without a box. unlock_time keeps its old value
    // here, which does no harm because BoxInteraction tests thisSlot first.
    if (box == nullptr) {
        thisSlot.reset();
        SetParticles(false);
        for (const auto& group : {BoxGroup, StageGroup, StarsGroup, CountdownGroup}) Show(group, false);
        return;
    }
    thisSlot = *box;
    // StarsGroup is left out on purpose: the star check at the end decides it, and may hide the
    // countdown again.
    for (const auto& group : {BoxGroup, StageGroup, CountdownGroup}) Show(group, true);
    if (engine::Label* stage = StageText.Get()) stage->SetText(std::to_string(box->Stage));
    unlock_time = box->UnlockMoment();
    const std::int64_t now = ServerDateTime::NowUnix();
    const std::int64_t remaining = unlock_time - now;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    engine::Image* image = BoxImage.Get();
    if (image != nullptr && assets != nullptr) image->sprite = assets->BoxesClosed.At(box->Size);
    engine::Image* base = BaseImage.Get();
    engine::Image* time = TimeBackgroundImage.Get();
    if (mySlot == BoxData::FreeSlot) {
        if (base != nullptr) base->sprite = freeBoxBase;
        if (engine::Image* video = VideoIcon.Get()) video->color.a = 0.0f;
    }
    auto countdown = [this](const std::string& text, const std::string& key) {
        if (engine::Label* label = CountdownText.Get()) label->SetText(text);
        if (LocalizedText* loc = CountdownLoc.Get()) loc->UpdateTextKey(key);
    };
    // Each rule that matches overrides the ones before it: a queued box is also opening.
    bool matched = false;
    if (box->IsOpening(now)) {
        SetParticles(false);
        countdown(PreloadedAssets::FormatRemainingTime(static_cast<int>(remaining), false), "");
        if (base != nullptr) base->sprite = freeBoxBase;
        if (time != nullptr) time->sprite = TimeSilver;
        matched = true;
    }
    if (box->IsOpened(now)) {
        if (!particlesPlaying) SetParticles(true);
        countdown("Open", "open");
        if (time != nullptr) time->sprite = TimeGreen;
        if (image != nullptr && assets != nullptr) image->sprite = assets->BoxesClosed.At(box->Size);
        if (base != nullptr) base->sprite = greenBase;
        matched = true;
    }
    if (box->IsQueued(now)) {
        SetParticles(false);
        countdown("Queued", "");
        if (base != nullptr) base->sprite = freeBoxBase;
        if (time != nullptr) time->sprite = TimeQueue;
        matched = true;
    }
    // With no rule matched, the label shows the box's full opening time instead of a remaining
    // time, so it does not count down.
    if (!matched) {
        SetParticles(false);
        countdown(PreloadedAssets::FormatRemainingTime(box->TimeToOpenSec(), false), "");
    }
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player the requirement is 0 and the box is drawn as having enough stars, whereas
    // BoxInteraction treats a missing player as not usable.
    const int required = player != nullptr ? player->max_box_stars : 0;
    if (box->Stars < required) {
        // Half transparent until the stars suffice; the other branch restores full opacity.
        if (image != nullptr) image->color.a = 128.0f / 255.0f;
        Show(StarsGroup, true);
        Show(CountdownGroup, false);
        // Entry 0 is skipped, and a shorter list simply gets fewer stars drawn. A box with 2 stars
        // shows entries 1 and 2 gold, 3 to 5 grey.
        for (int k = 1; k <= 5 && static_cast<std::size_t>(k) < Stars.size(); ++k) {
            if (engine::Image* star = Stars[static_cast<std::size_t>(k)].Get(); star != nullptr && assets != nullptr) {
                star->sprite = box->Stars >= k ? assets->BoxStarGold : assets->BoxStarGrey;
            }
        }
    } else {
        Show(StarsGroup, false);
        Show(CountdownGroup, true);
        if (image != nullptr) image->color.a = 1.0f;
    }
}

engine::Routine slotManager::HideNoteLater() {
    co_await engine::WaitRealSeconds(1.5);
    // The handle is read after the wait, since the note may have gone meanwhile. It shrinks to
    // nothing but stays active; the next tap resets its scale.
    if (engine::GameObject* note = EmptySlotNote.Get()) engine::Tweens::Scale(*note, 0.0f, 0.4f).SetTarget(note);
}

void slotManager::BoxInteraction() {
    if (!thisSlot) {
        if (engine::GameObject* note = EmptySlotNote.Get()) {
            note->SetActive(true);
            note->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
            engine::Tweens::Scale(*note, 1.0f, 0.4f).SetTarget(note);
            engine::StartCoroutine(*this, HideNoteLater());
        }
        return;
    }
    const std::int64_t now = ServerDateTime::NowUnix();
    const PlayerManager* player = PlayerManager::Instance();
    const bool usable = player != nullptr && thisSlot->IsUsable(player->max_box_stars);
    HomescreenManager* home = HomescreenManager::instance();
    // The comparison is strict, so a tap in the very second of unlocking still opens the detail
    // pop-up. A ready box returns here even without a home screen, in which case nothing is sent.
    if (unlock_time < now && unlock_time != zeroTime() && usable) {
        if (home != nullptr) home->StartSendBoxRequest(mySlot);
        return;
    }
    if (home != nullptr && home->BoxDetailGO) home->BoxDetailGO->SetActive(true);
    if (BoxContent* content = Content.Get()) {
        // The slot number is set before ShowContent, so the pop-up already has this slot's number
        // when it is filled.
        content->slotNumber = mySlot;
        content->ShowContent();
    }
}
