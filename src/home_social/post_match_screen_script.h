#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "race/opponent_info.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class ScrollList;
}  // namespace engine

class AddRewardsAnimation;
class LocalizedText;

// The post-match screen on the home screen: the venue and discipline, the entries in result
// order, the trophies, coins and stars gained and the stars flying into the box slots. Closing it
// flies the gained coins and trophies into the top bars and raises OnResourceChange; with nothing
// gained it only closes. The race-end routines switch its object on and call ShowPostmatchScreen.
class PostMatchScreenScript : public engine::Component {
public:
    static constexpr int kStarsPerBox = 5;

    // One row of a result table; the duel table fills every part, the list tables leave the
    // avatar, level and team unset.
    struct Row {
        engine::Handle<engine::GameObject> row;
        engine::Handle<engine::Label> name, result, country, missedTargets, level, team;
        engine::Handle<engine::Image> flag, avatar, teamLogo;
        engine::Handle<engine::GameObject> rowMe;
    };

    static PostMatchScreenScript* instance() { return instance_.Get(); }

    std::vector<std::shared_ptr<race::OpponentInfo>> SortedOpponents;

    // Gains.
    engine::Handle<engine::Label> TrophiesText, CoinsText, StarsText;
    engine::Handle<engine::Image> StarImage;
    engine::Handle<engine::GameObject> CoinsGainedWindow, LimitReached, FullSlotsText;
    // Header.
    engine::Handle<engine::Image> ArenaImage, VenueFlag;
    engine::Handle<engine::Label> DisciplineNameText, ArenaNameText, VenueNameText;
    // Result tables: Mass start, Individual, Sprint and Pursuit.
    engine::Handle<engine::GameObject> OpponentsGO, OpponentsIndividualGO, OpponentsDuelGO;
    std::vector<Row> OpponentRows, OpponentRows1, OpponentRows2;
    // The tables' rows scroll in these lists (Mass start, Individual, duel); a match with more
    // entries than a table has rows gets the next row from MakeRow (its index in the table).
    std::array<engine::Handle<engine::ScrollList>, 3> ResultLists;
    std::array<std::function<Row(int index)>, 3> MakeRow;
    // Boxes and their star sets.
    std::vector<engine::Handle<engine::GameObject>> Boxes, FullBoxEffect;
    std::vector<engine::Handle<engine::Image>> BoxImage;
    std::array<std::vector<engine::Handle<engine::GameObject>>, 3> BoxStars, BoxStarParticles;
    std::array<std::vector<engine::Handle<engine::Image>>, 3> BoxStarImages;
    engine::Handle<engine::CanvasGroup> BlockClicksHomescreen;
    engine::Handle<AddRewardsAnimation> AddRewards;
    engine::Handle<engine::Button> CloseButton;

    void Awake() override;
    void OnDestroy() override;

    void ShowPostmatchScreen();
    void SetUpPostScreenBoxes();
    engine::Routine AddStarsAnimation();
    void ClosePostMatchScreen();
    void AddMatchRewards();

    // A gain as shown: its integer, "-" for 0; a text that is no integer counts as 0.
    static std::string GainText(const std::string& gain);
    // Whether the star animation is still moving stars.
    bool StarsMoving() const { return starsMoving_; }

private:
    void FillTable(std::vector<Row>& rows, std::size_t table, bool duel);
    // The star set of box i: boxes beyond the third keep the third's.
    size_t StarSet(size_t box) const { return box < 3 ? box : 2; }

    static inline engine::Handle<PostMatchScreenScript> instance_;
    engine::Handle<LocalizedText> disciplineLoc_;
    engine::RoutineHandle stars_;
    bool starsMoving_ = false;
};
