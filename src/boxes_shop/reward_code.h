#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two short code vocabularies that travel between the server, the client's fixed tables
// and the screens.
//
// A reward code names a reward by its first letters: "0" none, "c" coins, "d" diamonds,
// "b" + a number a box, "br" + a size the box of that size at the player's stage, "e" + a card
// id cards of that card, "er" + a rarity cards of a rarity; the season task track writes its
// amounts into the code ("c40", "e12-3") and the daily free-reward rotation a factor of the
// player's level ("er3-0.5"). Every screen reads the codes in its own dialect (letter case,
// which forms it knows, whether a "b" number is a box id or a card id); ReadRewardCode gives
// each reader its reading, so a screen asks for its dialect and never parses a code itself:
//
//     const RewardCode reward = ReadRewardCode(deal.reward_type, RewardDialect::ShopItemView);
//     if (reward.kind == RewardKind::BoxBySize) ... BoxPreviewDatabase at min(max_stage, 13), reward.number
//
// A code whose number part is missing or is not a number names nothing (kind Nothing): the
// reader shows nothing for it and goes on with the next item.

enum class RewardDialect {
    ShopItemView,           // the shop's item view
    DailyDealPurchase,      // the daily deal's buy button
    FreeRewardRotation,     // the shop's calendar of free rewards
    SeasonTaskTrack,        // the season task track's reward icons
    SpriteLookup,           // PreloadedAssets::GetRewardSprite
    StageUpWindow,          // the stage-up window
    StageRewardCollection,  // only to choose the fly-in after a stage reward
};

enum class RewardKind {
    Nothing,        // the code names nothing in this dialect (unknown letter, bad number)
    NoReward,       // "0" where a reader knows it (the stage-up window hides its icon)
    Coins,          // amount in a field of its own, or `amount` on the season task track
    Diamonds,       // likewise
    CatalogueBox,   // `number` is a box catalogue id
    CardRarityBox,  // `number` is a card id: the closed box of that card's rarity
    BoxBySize,      // `number` is a box size, at the player's stage (capped at 13)
    Card,           // `number` is a card id; `amount` on the season task track
    CardOfRarity,   // `number` is a rarity 1..4 (the server picks the card)
    SpriteOnly,     // the rotation shows this code by its sprite and nothing else
};

struct RewardCode {
    RewardKind kind = RewardKind::Nothing;
    int number = 0;                // box id, card id, size or rarity, as the kind says
    std::optional<int> amount;     // an amount the code itself carries (season task track)
    std::optional<double> factor;  // the rotation's level factor ("er3-0.5": 0.5)

    bool NamesSomething() const { return kind != RewardKind::Nothing; }
};

RewardCode ReadRewardCode(std::string_view code, RewardDialect dialect);

// The whole text as a 32-bit decimal (an optional leading "+"); none when it is empty, has other
// characters or does not fit. The number form of every code.
std::optional<int> ReadCodeNumber(std::string_view text);

// The rotation's card count for a player level: ceil(factor x level), from the factor after the
// "-" written with a point whatever the device's number format; none when there is no factor.
std::optional<int> RotationCardCount(std::string_view code, int level);

// A currency code ("c", "coins", "d", "diamonds", "free", "eur", any case).
enum class CurrencyKind { Coins, Diamonds, Free, Euro, Unknown };
CurrencyKind ReadCurrencyCode(std::string_view code);

// Whether a price is affordable with the balances (PlayerManager::CanIBuyThis): coins and
// diamonds up to the balance, "free" and "eur" always, any other code never.
bool CanAfford(float price, std::string_view currency, long long coins, long long diamonds);

// The not-enough prompt a currency calls for: the code lower-cased beginning with "coin" or
// "diam"; anything else (also a code shorter than four letters) calls for none.
enum class NotEnoughPrompt { None, Coins, Diamonds };
NotEnoughPrompt NotEnoughPromptFor(std::string_view currency);

// The icon the shop item view shows beside a price: "EUR" (exact) the euro sign after the price,
// a first letter "c" or "d" (any case) the coin or diamond icon, "free" (any case) the free label.
enum class PriceIcon { None, Euro, Coin, Diamond, FreeLabel };
PriceIcon PriceIconFor(std::string_view currency);

// A price code: a one-letter currency and its amount ("d13": 13 diamonds), as the home screen's
// match price is written. An amount that is not a number reads as 0.
struct PriceCode {
    std::string currency;  // the first letter, as written
    float amount = 0.0f;
};
PriceCode ReadPriceCode(std::string_view code);
