#pragma once

#include <string>

// How the rewarding screens of the shop, the season track and the trophy road hand a
// granted reward to its presentation: the coins or diamonds flying into the top bar,
// and the reveal of a single card from a "Card;id;gained;coins;new" reply.
class RewardFlyIn {
public:
    enum class Kind { Coins, Diamonds };
    static void Play(Kind kind, int amount);
    // `fields` is the reply after its "Card;" prefix.
    static void RevealCard(const std::string& fields);
};
