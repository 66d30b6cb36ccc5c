#pragma once

// Tournament fee currency; travels as its number.
enum class Currency : int { Free = 0, Coin = 1, Gem = 2, SeasonPass = 3 };
