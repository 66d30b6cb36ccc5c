#pragma once

namespace engine {
class GameObject;
}

class CardRevealManager;

// Builds the single-card reveal into `holder` (a screen's card reveal object), wired and
// hidden: the card, its name and set, the coins panel and the hide button. The holder is
// left active with its window hidden, so the reveal registers its link at once.
class CardRevealBuilder {
public:
    static CardRevealManager& Build(engine::GameObject& holder);
};
