#pragma once

namespace engine {
class GameObject;
}

class ChallangeBoxButtonScript;
class ChallangeBoxScreenScript;

// The season task track of the home screen: its button with the progress bar, and the
// full-screen track with its 35 stages, the season switch, the skip confirmation, the
// unlock timer and the season bowl.
class ChallangeTrackBuilder {
public:
    static ChallangeBoxButtonScript& BuildButton(engine::GameObject& canvas);
    // Built into `canvas`, which the button switches on and off.
    static ChallangeBoxScreenScript& BuildScreen(engine::GameObject& canvas);
};
