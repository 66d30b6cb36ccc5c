#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Label;
}

// Fields a developer sign-in scene may carry; no behaviour.
class googleSignIn : public engine::Component {
public:
    std::string auth;
    std::string FBuser;
    engine::Handle<engine::Label> Info;
};
