#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "race/match_info.h"
#include "race/player_behaviour.h"

// The two scripted races of the tutorial: the match records the client writes itself, with
// one computer opponent each. Race 1 (Pursuit, against "Kudrel") runs at every step but 5,
// race 2 (Sprint, against "Vilo") at step 5.
class TutorialRace {
public:
    static constexpr int kSecondRaceStep = 5;
    // Chances of 5, 4, 3, 2, 1 and 0 missed targets, in that order, out of the draw 1..99.
    static constexpr std::array<int, 6> kMissWeights{3, 7, 10, 10, 20, 50};
    static constexpr int kRanges = 4;

    // The misses of one range for the draw r (1..99): the weights are taken off r in turn and
    // the first at which r drops to 0 or below gives 5 - k; a draw beyond the table gives 0.
    static int MissesForDraw(int r);
    // Four ranges' misses, each from a fresh draw of `draw` (uniform 1..99 by default).
    static std::vector<int> DrawMisses(const std::function<int()>& draw = {});

    // Fills the opponent's plan for the next race: its boost and range timings and a fresh
    // list of misses.
    static void FillBehaviour(race::PlayerBehaviour& behaviour, const std::function<int()>& draw = {});

    // The record of the race of `step`: race 1 makes a new record, race 2 overwrites the
    // record of race 1 in `existing` (a new one when there is none) and keeps its other
    // fields. The player entry takes `nationality`; each entry its nation's colours.
    static std::shared_ptr<race::MatchInfo> Build(int step, std::shared_ptr<race::MatchInfo> existing, int nationality,
                                                  const race::PlayerBehaviour& behaviour);
    // The analytics event of the race of `step`.
    static const char* EventName(int step);
};
