/*
 * Passes the button's state on to the linked boost handler; an empty handle drops it.
 */
#include "race/boost_ui.h"

#include "race/boost_handler.h"

namespace race {

void BoostUi::OnBoost(bool isBoosted) {
    if (BoostHandler* handler = boostHandler.Get()) handler->OnBoost(isBoosted);
}

}  // namespace race
