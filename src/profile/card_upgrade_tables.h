#pragma once

#include <array>

// The fixed card upgrade tables that ship with the client, indexed [rarity][level].
// Row 0 (no rarity) is all 0 so that the server's 1-based rarity indexes directly.
// A card of rarity r at level L needs CardsPerLevel[r][L] cards and
// CoinsRequiredPerLevel[r][L] coins for the next level and then gains XPCardUpgrade[r][L].
class CardUpgradeTables {
public:
    static constexpr int Rarities = 5;
    static constexpr int Levels = 13;  // levels 0..12; 13 is the top level and has no column
    using Grid = std::array<std::array<int, Levels>, Rarities>;

    static constexpr Grid CardsPerLevel{{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000, 2000, 5000},
        {1, 0, 0, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000},
        {1, 0, 0, 0, 0, 0, 2, 4, 10, 20, 50, 100, 200},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 10, 20},
    }};

    static constexpr Grid CoinsRequiredPerLevel{{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
        {0, 0, 0, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
        {0, 0, 0, 0, 0, 0, 400, 2000, 4000, 8000, 20000, 50000, 100000},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 20000, 50000, 100000},
    }};

    static constexpr Grid XPCardUpgrade{{
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 4, 5, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600},
        {0, 0, 0, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600},
        {0, 0, 0, 0, 0, 0, 25, 100, 200, 400, 600, 800, 1600},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 250, 600, 800, 1600},
    }};

    // Checked reads: a rarity or level from the server outside the table reads the blank row's 0.
    static constexpr int At(const Grid& grid, int rarity, int level) {
        if (rarity < 0 || rarity >= Rarities || level < 0 || level >= Levels) {
            return 0;
        }
        return grid[static_cast<std::size_t>(rarity)][static_cast<std::size_t>(level)];
    }
};
