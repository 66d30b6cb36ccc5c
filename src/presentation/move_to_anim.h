#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/tween.h"

class textAnimation1;

// Sends a stream of small icons (coins, diamonds) from one place on the screen to
// another and, optionally, counts a number up with them.
class MoveToAnim : public engine::Component {
public:
    engine::Prefab UIvfx;
    engine::Handle<engine::GameObject> origin;
    engine::Handle<engine::GameObject> destination;
    engine::Vector3 offset{0.0f};
    float AnimationDuration = 0.2f;
    float SpawnRate = 0.2f;
    float TextAnimationDuration = 0.2f;
    float TextMaxScale = 0.2f;
    int repeats = 10;
    int totalAmountAdded = 200;
    engine::Ease easeType = engine::kDefaultEase;
    engine::Handle<textAnimation1> TextAnimScript;

    void FromTo();
    void FromToWithText();

private:
    engine::Routine Flight();
    engine::Routine FlightWithText();
    // One icon from the origin to the destination, removed `lifetime` seconds later.
    void SendIcon(float lifetime);
};
