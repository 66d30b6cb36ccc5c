#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// The player frame of a top bar: avatar, name, team, level with its experience bar,
// trophies, coins and diamonds, and the buttons into the coin and diamond sections of
// the shop. It keeps nothing of its own and redraws from the profile on every refresh.
class PlayerFrameManager : public engine::Component {
public:
    // The experience that fills the bar at each level 0 to 13.
    static constexpr std::array<int, 14> max_xp{0,    50,    100,   200,   400,   1000,   2000,
                                                5000, 10000, 30000, 40000, 80000, 160000, 320000};

    engine::Handle<engine::Label> NameText;
    engine::Handle<engine::Label> TeamNameText;
    engine::Handle<engine::Label> LevelText;
    engine::Handle<engine::Label> XPText;
    engine::Handle<engine::Image> XPFill;
    engine::Handle<engine::Label> TrophiesText;
    engine::Handle<engine::Label> CoinsText;
    engine::Handle<engine::Label> DiamondsText;
    engine::Handle<engine::Button> AddCoinsButton;
    engine::Handle<engine::Button> AddDiamondsButton;
    engine::Handle<engine::Image> AvatarImage;

    // The daily coin cap by level, 50 x level + 50; kept for the frame, not shown by it.
    int max_gold_per_day = 100;

    void Awake() override;
    void OnEnable() override;

    void UpdateInfo();

    // The experience that fills the bar at a level: levels past the table read its last
    // entry (13), levels below it the first.
    static int MaxXpAt(int level);
    // xp over the level's maximum, 0..1; a maximum of 0 (level 0) shows a full bar.
    static float XpFill(int xp, int level);
};
