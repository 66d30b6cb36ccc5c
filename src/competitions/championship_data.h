#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_fields.h"

// One participant of a championship round's group, in ranking order.
struct ParticipantInfo {
    bool isUser = false;
    int id = 0;
    std::string userName;
    int specialName = 0;
    float totalTime = 0.0f;
    float discipline1Time = 0.0f;
    float discipline2Time = 0.0f;
    float discipline3Time = 0.0f;
    float discipline4Time = 0.0f;
    int discipline1Attempts = 0;
    int discipline2Attempts = 0;
    int discipline3Attempts = 0;
    int discipline4Attempts = 0;
    int coin_reward = 0;
    int box_reward = 0;

    // The time (1 to 4) or attempts left in a discipline; 0 for any other number.
    float DisciplineTime(int discipline) const;
    int DisciplineAttempts(int discipline) const;

    FIVESHOT_FIELDS(ParticipantInfo, isUser, id, userName, specialName, totalTime, discipline1Time, discipline2Time,
                    discipline3Time, discipline4Time, discipline1Attempts, discipline2Attempts, discipline3Attempts,
                    discipline4Attempts, coin_reward, box_reward)
};

// One of the four rounds. Its times are read from the two texts after each download.
struct RoundInfo {
    int id = 0;
    int groupID = 0;
    int resortID = 0;
    std::string startTimeString;
    std::string endTimeString;
    bool isUserQualified = false;
    bool user_reward_collected = false;
    std::vector<ParticipantInfo> participant;

    // Unix seconds (UTC); when either text is unreadable both are the earliest time, so such a
    // round is over, never open.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    void ReadTimes();

    FIVESHOT_FIELDS(RoundInfo, id, groupID, resortID, startTimeString, endTimeString, isUserQualified,
                    user_reward_collected, participant)
};

// The player's current championship, the reply of "getChampionshipData.php".
struct ChampionshipData {
    int championshipID = 0;
    bool championshipPass = false;
    std::vector<RoundInfo> round;

    // The position (0 to 3) of the round to show at `nowUnix`: the last round after the end of
    // round 4, the first before its start, else the last running round, else the first.
    int ShownRound(std::int64_t nowUnix) const;

    FIVESHOT_FIELDS(ChampionshipData, championshipID, championshipPass, round)
};
