#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competitions/championship_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class ChampionshipsManager;
class BoxDetailShopScript;

// One row of the group table; its time button opens a tooltip with the four discipline times.
class panelChild : public engine::Component {
public:
    engine::Handle<engine::Label> positionText, nameText, timeText, rewardsText;
    engine::Handle<engine::Image> rewardsIcon, rewardsBox, positionImage, background;
    std::array<engine::Handle<engine::Label>, 4> times;  // timeOne .. timeFour
    engine::Handle<engine::GameObject> timeTooltip;
    engine::Handle<ChampionshipsManager> dataManager;
    engine::Handle<engine::Button> boxTooltipButton;

    void setActiveTooltip();
};

// The player's reward widgets beside the table, and those of a player not taking part.
struct PlayerResortBox {
    engine::Handle<engine::Image> rewardBox;
    engine::Handle<engine::Label> rewardCoin;
};
struct ResortDontQualify {
    engine::Handle<engine::Label> dontQualifyCoin;
};

// The group table of the shown round: a row per participant in ranking order, or before the
// round starts nine placeholder rows with the coins the positions would earn.
class championshipsScorePlayer : public engine::Component {
public:
    // Row colours: places 1 to 3 and the player's own row.
    static inline const engine::Color kFirst{255 / 255.0f, 192 / 255.0f, 54 / 255.0f, 1.0f};
    static inline const engine::Color kSecond{154 / 255.0f, 154 / 255.0f, 154 / 255.0f, 188 / 255.0f};
    static inline const engine::Color kThird{217 / 255.0f, 183 / 255.0f, 110 / 255.0f, 1.0f};
    static inline const engine::Color kOwn{128 / 255.0f, 233 / 255.0f, 94 / 255.0f, 1.0f};

    std::optional<ChampionshipData> chdata;
    engine::Handle<ChampionshipsManager> dataManager;
    std::function<panelChild&(engine::GameObject* parent)> playerScore;
    engine::Handle<engine::GameObject> table;
    // The frame of the medal rows, one of the table's children: after each fill it stands after
    // the first three rows, over them and under the rest.
    engine::Handle<engine::GameObject> topThree;
    std::array<engine::Handle<engine::Label>, 4> disciplineTimes;  // disciplineOne .. disciplineFour
    std::array<engine::Handle<engine::GameObject>, 4> notificationPlay;
    std::array<engine::Handle<engine::Label>, 4> notificationPlayText;
    engine::Handle<engine::GameObject> BoxDetailGO;
    engine::Handle<BoxDetailShopScript> BoxDetail;
    PlayerResortBox playerResortBox;
    ResortDontQualify dont;
    std::array<int, 4> boxesNone{3, 11, 12, 9};
    std::vector<engine::Handle<panelChild>> rows;

    // The coins of position p (1 to 9) in round r (1 to 4): 250 x r x (11 - p).
    static int CoinReward(int round, int position);

    void ShowPanel(int position);
    void tablePlayers(int position);
    void ShowBoxDetail(const std::string& boxSize);
    // Puts `topThree` at sibling position 3 of the table.
    void MoveTopThree();

private:
    panelChild& AddRow(int index);
    void Medal(panelChild& row, int place);
};
