#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class DisciplineSelectButtonScript;

// The discipline picker of the home screen: four buttons, one per discipline, each with a
// venue drawn among the stages the player has reached. Selecting one makes its discipline
// and venue those of the next match.
class DisciplineSelect : public engine::Component {
public:
    static DisciplineSelect* instance() { return instance_.Get(); }
    static inline std::vector<engine::Handle<DisciplineSelectButtonScript>> disciplineButtons;

    engine::Handle<engine::Image> flagImage, PerformanceFlagImage;
    engine::Handle<engine::Label> PlayButtonResortText, PerfDetailResortText, PerfDetailPBtext;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The highest venue number a draw may give at a highest stage: both venues of every
    // stage reached, at most the 26 venues of 13 stages; a stage below 1 gives venue 1 only.
    static int VenueDrawBound(int maxStage);
    void RandomizeResorts();
    void SelectDiscipline(int discipline);
    void UpdateDisciplinePowerTexts();

private:
    static inline engine::Handle<DisciplineSelect> instance_;
    bool registered_ = false;
};
