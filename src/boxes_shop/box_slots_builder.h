#pragma once

namespace engine {
class GameObject;
}

// Builds the home screen's box slots (1 to 4 and the free slot) with the scene's box
// manager on `canvas`, and the box detail pop-up into `detailHolder` (the home screen's
// box detail object), which the slots open. The two go where the home screen's layers want
// them: the slots under the screen's pickers, the pop-up with the other pop-ups.
class BoxSlotsBuilder {
public:
    // The row of slots; its pop-up is wired by BuildDetail.
    static engine::GameObject& BuildSlots(engine::GameObject& canvas);
    static void BuildDetail(engine::GameObject& detailHolder, engine::GameObject& slots);
};
