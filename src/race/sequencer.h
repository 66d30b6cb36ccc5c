#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

#include <vector>

namespace race {

class SequenceItem;

// Plays a list of tween groups one after another (scene staging; bound to scene controls).
class Sequencer : public engine::Component {
public:
    bool autoStart = false;
    std::vector<engine::Handle<SequenceItem>> sequences;
    // Items played through so far (for the scene's controls and tests).
    int itemsDone = 0;
    bool finished = false;

    void PlaySequence();
    void Start() override;

private:
    engine::Routine PlayThrough();
};

}  // namespace race
