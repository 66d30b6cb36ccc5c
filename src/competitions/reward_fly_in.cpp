/*
 * Logs each granted reward; Play also raises OnResourceChange, so subscribers hear of coins or
 * diamonds, while RevealCard raises no event.
 */
#include "competitions/reward_fly_in.h"

#include "engine/log.h"
#include "profile/my_ui_events.h"

void RewardFlyIn::Play(Kind kind, int amount) {
    engine::Log::Info(std::string("reward fly-in: ") + (kind == Kind::Coins ? "coins " : "diamonds ") +
                      std::to_string(amount));
    MyUIEvents::OnResourceChange.Invoke();
}

void RewardFlyIn::RevealCard(const std::string& fields) { engine::Log::Info("card reveal: " + fields); }
