#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "boxes_shop/box_data.h"
#include "boxes_shop/box_preview.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"
#include "presentation/press_guard.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class BoxButton;
class LocalizedText;
class UIWindow;

// The box detail pop-up of the home screen's slots: the box's contents from the catalogue,
// its timer, and the actions the server carries out (start the delivery, speed it up,
// collect it, queue it, watch a video). It refreshes once a second while open and re-reads
// its box on every box download.
class BoxContent : public engine::Component, public engine::SingleInstance<BoxContent> {
public:
    int slotNumber = 0;
    std::optional<BoxData> box;
    std::optional<BoxPreview> boxPreview;
    std::int64_t unlock_time = 0;

    engine::Handle<engine::Label> CoinsText, StageText, StageNameText, BoxNameText, TimerText;
    engine::Handle<LocalizedText> StageLocText;
    std::array<engine::Handle<engine::Label>, 4> CardCountTexts;
    std::array<engine::Handle<engine::GameObject>, 4> RarityRows;
    std::array<int, 4> BoxCardAmounts{};
    engine::Handle<engine::Image> BoxImage, StageLogo;
    engine::Handle<BoxButton> MiddleButton, RightButton;
    engine::Handle<engine::GameObject> MiddleContainer, RightContainer, QueueContainer;
    engine::Handle<engine::Button> QueueButton, BackgroundButton, VideoButton;
    engine::Handle<UIWindow> thisWindow, PanelWindow;
    int deliverNowPrice = 1;
    bool flagQueueActive = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowContent();
    void UpdateDetailInfo();
    void UpdateButtonsAndTime();
    void UpdateBoxDetails();
    void ButtonClickMiddle();
    void ButtonClickRight();
    void AddToQueue();
    void WatchVideo();
    void HideBoxContent();

    // Every request of the pop-up takes this hold first: while one is in flight its buttons
    // are off and a further press sends nothing. None while one is in flight.
    std::optional<PressGuard::Hold> BeginRequest();
    bool requestInFlight() const { return requestGuard_.busy(); }

    // The timer of an opening box: "Hh Mm " from one hour on, else "Mm Ss".
    static std::string OpeningTimerText(std::int64_t remainingSeconds);

private:
    engine::Routine RefreshEachSecond();
    engine::Routine QueueIE(int slot);
    engine::Routine WatchVideoIE();
    void SetBothStates(int state, int price);
    void SetBothInteractable(bool on);

    PressGuard requestGuard_;
    engine::ScopedSubscriptions events_;
    bool registered_ = false;
};
