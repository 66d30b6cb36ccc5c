#pragma once

#include "profile/service_link.h"

// What the box reveal and the card windows need of the tutorial while the tutorial scene
// is loaded: its step and the few fixed points at which they move it on. The tutorial
// manager registers itself through TutorialStepLink; while the link is unset there is no
// tutorial, and the callers take their normal road.
class TutorialStepHooks {
public:
    virtual ~TutorialStepHooks() = default;
    // The tutorial manager's step (1 to 9 on the script).
    virtual int TutorialStep() const = 0;
    // One step on (4 goes on to 5), with the tutorial home redrawn for the new step.
    virtual void AdvanceTutorial() = 0;
    // The end of a box reveal in the tutorial scene: grants the contents of the box of the
    // current step in memory (step 2: 3 cards of card 1 and 5 coins; step 6: 3 cards of
    // card 1, 1 card of card 6, 20 coins and 2 diamonds) and raises the resource event.
    // Other steps grant nothing.
    virtual void GrantTutorialBox() = 0;
    // Hides the tutorial scene's reveal object.
    virtual void HideBoxOpening() = 0;
    // The tutorial loadout panel: redraws its loadout, and shows its home control with
    // its pointing hand (after a card upgrade).
    virtual void UpdateLoadoutsUI() = 0;
    virtual void EnableLoadoutHome() = 0;
};

using TutorialStepLink = ServiceLink<TutorialStepHooks>;
