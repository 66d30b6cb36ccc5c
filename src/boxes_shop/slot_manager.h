#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "boxes_shop/box_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class BoxContent;
class LocalizedText;

// One box slot of the home screen (1 to 4, or the free slot 99): its box with the stage,
// the stars still missing or the timer, refreshed once a second and on every box download.
// A tap notes an empty slot, collects a ready box, or opens the box detail pop-up.
class slotManager : public engine::Component {
public:
    int mySlot = 1;
    engine::Handle<engine::Image> BoxImage, BaseImage, TimeBackgroundImage, VideoIcon;
    engine::Handle<engine::Label> CountdownText, StageText;
    engine::Handle<LocalizedText> CountdownLoc;
    engine::Handle<engine::GameObject> BoxGroup, StarsGroup, CountdownGroup, StageGroup, EmptySlotNote, ReadyEffect;
    engine::SpriteRef TimeGreen, TimeRed, TimeSilver, TimeQueue;
    std::vector<engine::Handle<engine::Image>> Stars;  // entries 1..5 are the five stars
    engine::Handle<BoxContent> Content;
    engine::SpriteRef normalBase, freeBoxBase, greenBase;
    std::optional<BoxData> thisSlot;
    std::int64_t unlock_time = 0;
    bool particlesPlaying = false;

    static std::int64_t zeroTime();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateSlotGraphics();
    void BoxInteraction();

private:
    engine::Routine RefreshEachSecond();
    engine::Routine HideNoteLater();
    void SetParticles(bool playing);

    engine::ScopedSubscriptions events_;
};
