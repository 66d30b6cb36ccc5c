#pragma once

#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // Listeners run in the order added; code rewires a button by removing them all.
    Signal<> onClick;

protected:
    void OnPress() override { onClick.Invoke(); }
};

}  // namespace engine
