#pragma once

// Kind of a tournament milestone reward; travels as its number.
enum class RewardType : int { Coin = 0, Gem = 1, Card = 2, Chest = 3 };
