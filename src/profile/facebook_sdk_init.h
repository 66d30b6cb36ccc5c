#pragma once

#include "engine/component.h"

// Starts the social-network SDK and reports the app's activation to it.
class FacebookSDKinit : public engine::Component {
public:
    void Init();
    void InitCallback();
};
