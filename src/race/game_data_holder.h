#pragma once

#include "race/discipline_data.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace race {

// The values of one race intro and countdown template.
struct StartingSequenceData {
    float value1 = 0.5f;
    float value2 = 0.5f;
    float rollBackTime = 1.0f;
    float betweenSequencesTime = 0.5f;
    std::string firstNumber = "3";

    FIVESHOT_FIELDS(StartingSequenceData, value1, value2, rollBackTime, betweenSequencesTime, firstNumber)
};

// The race catalogue, settings asset "GameData": the discipline settings and the start sequences.
class GameDataHolder {
public:
    std::vector<DisciplineData> disciplineData;
    std::vector<StartingSequenceData> startingSequences;
    std::string standTargetIcon, proneTargetIcon;
    std::string standingStageTexture, proneStageTexture;

    // The shipped asset, loaded on first use and again while none is held. Null when it
    // cannot be read (the reason goes to the log).
    static std::shared_ptr<GameDataHolder> instance();
    static void SetInstance(std::shared_ptr<GameDataHolder> holder);
    static std::shared_ptr<GameDataHolder> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    // The first entry of `type`; otherwise the Individual entry after the two reports, or none.
    const DisciplineData* GetDisciplineData(DisciplineType type) const;
    // The template at `index`; -1 draws one at random from all but the last. None when the list
    // is empty or the index is not in it.
    const StartingSequenceData* GetSequence(int index) const;

    FIVESHOT_FIELDS(GameDataHolder, disciplineData, startingSequences, standTargetIcon, proneTargetIcon,
                    standingStageTexture, proneStageTexture)
};

}  // namespace race
