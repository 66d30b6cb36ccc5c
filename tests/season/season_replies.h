#pragma once

// Replies of the fake game server for the season tests: the task track and the stage table.

#include <string>

namespace home_test {

inline const char* kBoxes = R"({"Boxes": [{"box_size": 3, "box_stage": 2, "coins": 50, "diamonds": 0, "cards": []}]})";
// The same box with a card in it: its reveal has a card stage.
inline const char* kBoxWithCard = R"({"Boxes": [{"box_size": 3, "box_stage": 2, "coins": 50, "diamonds": 0,
    "cards": [{"card_id": 1, "cards_gained": 2, "cards_added": 2, "coins_gained": 0, "new_card": false}]}]})";

inline std::string Rewards(const std::string& code) {
    std::string list;
    for (int i = 0; i < 35; ++i) list += std::string(i ? ", " : "") + "\"" + code + "\"";
    return "[" + list + "]";
}

inline std::string Collected(int upTo) {
    std::string list;
    for (int i = 0; i < 35; ++i) list += std::string(i ? ", " : "") + (i < upTo ? "1" : "0");
    return "[" + list + "]";
}

// Task 5 of the current season complete, its reward waiting; the previous season ended at task 10.
inline std::string Track(int previousBowl = 0) {
    return R"({"Challange": [
        {"Season": "Winter", "ChallangeNumber": 5, "ChallangeID": 7, "Description": "Win 3 races", "MyProgress": 3,
         "GoalAmount": 3, "UnlockAt": "2020-01-01 00:00:00", "SeasonEndtime": "2099-01-01 00:00:00",
         "NormalRewards": )" +
           Rewards("b3") + R"(, "PremiumRewards": )" + Rewards("e12-3") + R"(, "NormalCollected": )" + Collected(4) +
           R"(, "PremiumCollected": )" + Collected(0) + R"(, "seasonBowlBought": 0},
        {"Season": "Autumn", "ChallangeNumber": 10, "ChallangeID": 2, "Description": "Old", "MyProgress": 1,
         "GoalAmount": 3, "UnlockAt": "2020-01-01 00:00:00", "SeasonEndtime": "2021-01-01 00:00:00",
         "NormalRewards": )" +
           Rewards("c100") + R"(, "PremiumRewards": )" + Rewards("d5") + R"(, "NormalCollected": )" + Collected(10) +
           R"(, "PremiumCollected": )" + Collected(35) + R"(, "seasonBowlBought": )" + std::to_string(previousBowl) +
           "}]}";
}

// Three stages; the first one's reward 3 (diamonds) is reached by the season-best 650 trophies.
inline std::string Stages3() {
    return R"({"StageInfo": [
        {"ID": 0, "Name": "Tutorial"},
        {"ID": 1, "Name": "Snow Valley", "Venue1Name": "Oslo", "Venue2Name": "Lahti", "Venue1Nation": 12,
         "Venue2Nation": 5, "RewardMilestones": [400, 500, 600, 640], "RewardTypes": ["0", "c", "b3", "d"],
         "RewardAmounts": [0, 200, 1, 20], "RewardsCollected": [0, 1, 1, 0]},
        {"ID": 2, "Name": "Ice Ridge", "Venue1Name": "Ruka", "Venue2Name": "Sapporo", "Venue1Nation": 7,
         "Venue2Nation": 9, "RewardMilestones": [800, 900]},
        {"ID": 3, "Name": "Frost Peak", "Venue1Name": "Davos", "Venue2Name": "Annecy", "Venue1Nation": 3,
         "Venue2Nation": 4, "RewardMilestones": [1000, 1100, 1200], "RewardTypes": ["0", "c", "d"],
         "RewardAmounts": [0, 0, 15]}]})";
}

}  // namespace home_test
