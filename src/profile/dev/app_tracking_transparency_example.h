#pragma once

#include "engine/component.h"

// A placeholder a developer scene may carry; its creation and start-up do nothing.
class AppTrackingTransparencyExample : public engine::Component {};
