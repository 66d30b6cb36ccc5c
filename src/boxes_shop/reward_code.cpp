/*
 * Turns the short reward, currency and price codes into typed values. ReadRewardCode turns away an
 * empty code and hands the rest to one function per dialect, which picks the kind by first letter
 * and reads the number through the shared helpers. A number that does not read normally collapses
 * the result to Nothing, so callers test the kind before using the number. The currency functions
 * below share the lower-casing helpers but differ in how much of the word they compare.
 */
#include "boxes_shop/reward_code.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Changes ASCII letters only, so the result does not depend on the device's locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// substr throws when the start lies past the end; this gives an empty view instead, which
// ReadCodeNumber then rejects. A bare "b" therefore names nothing.
std::string_view From(std::string_view code, size_t index) {
    return index < code.size() ? code.substr(index) : std::string_view();
}

// A kind with the number read from `text`; nothing when the number does not read.
RewardCode Numbered(RewardKind kind, std::string_view text) {
    const std::optional<int> number = ReadCodeNumber(text);
    if (!number) return {};
    RewardCode code;
    code.kind = kind;
    code.number = *number;
    return code;
}

RewardCode Plain(RewardKind kind) {
    RewardCode code;
    code.kind = kind;
    return code;
}

// "br" (exact) and a size, or a catalogue box id after the letter: the shop item view's and the
// season task track's box reading.
RewardCode CatalogueOrSizedBox(std::string_view code) {
    // The "br" test is case-sensitive even where the caller accepts "B": "BR3" goes on to the
    // catalogue form, where "R3" is not a number, and names nothing.
    if (code.substr(0, 2) == "br") return Numbered(RewardKind::BoxBySize, From(code, 2));
    return Numbered(RewardKind::CatalogueBox, From(code, 1));
}

// "br" (exact) and a size, or a card id whose rarity picks the closed box: the sprite lookup's.
RewardCode SizedOrRarityBox(std::string_view code) {
    if (code.substr(0, 2) == "br") return Numbered(RewardKind::BoxBySize, From(code, 2));
    return Numbered(RewardKind::CardRarityBox, From(code, 1));
}

// A decimal with a point, read the same on every device; none when it is not one.
std::optional<double> ReadFactor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be used up, so "0.5x" fails, and so does "1e3" because the fixed format
    // stops at the "e". The finite test turns away "inf" and "nan", which from_chars accepts.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

RewardCode ShopItemView(std::string_view code) {
    switch (Lower(code[0])) {
    case 'b': return CatalogueOrSizedBox(code);
    case 'c': return Plain(RewardKind::Coins);
    case 'd': return Plain(RewardKind::Diamonds);
    case 'e':
        // Only a lower-case "r" marks a rarity: "er2" is rarity 2, while "eR2" is tried as a card
        // id and fails.
        if (code.size() >= 2 && code[1] == 'r') return Numbered(RewardKind::CardOfRarity, From(code, 2));
        return Numbered(RewardKind::Card, From(code, 1));
    default: return {};
    }
}

RewardCode DailyDealPurchase(std::string_view code) {
    // Letter case matters here: "D" and "C" are currencies, but "d" and "c" name nothing. Only the
    // "r" of a sized box may be in either case.
    switch (code[0]) {
    case 'D': return Plain(RewardKind::Diamonds);
    case 'C': return Plain(RewardKind::Coins);
    case 'b':
        if (code.size() >= 2 && Lower(code[1]) == 'r') return Numbered(RewardKind::BoxBySize, From(code, 2));
        return Numbered(RewardKind::CatalogueBox, From(code, 1));
    // A rarity code ("er2") has no purchase form: its card number does not read, so it names nothing.
    case 'e': return Numbered(RewardKind::Card, From(code, 1));
    default: return {};
    }
}

RewardCode FreeRewardRotation(std::string_view code) {
    switch (Lower(code[0])) {
    case 'b': return Numbered(RewardKind::BoxBySize, From(code, 2));
    case 'e': {
        const size_t dash = code.find('-');
        const std::string head = LowerText(code.substr(0, 3));
        // Rarities 1 to 3 carry a level factor after the dash: "er3-0.5" gives number 3 and factor
        // 0.5. Without a dash, or with an unreadable factor, the rarity still stands and the
        // factor stays empty.
        if (head == "er1" || head == "er2" || head == "er3") {
            RewardCode reward;
            reward.kind = RewardKind::CardOfRarity;
            reward.number = head[2] - '0';
            if (dash != std::string_view::npos) reward.factor = ReadFactor(From(code, dash + 1));
            return reward;
        }
        // Any other card code keeps its text: its count, when it has one, is shown as written.
        if (code.size() >= 2 && Lower(code[1]) == 'r') {
            // "er4-5" gives rarity 4 and amount 5. The dash cannot lie before index 2, because the
            // first two characters are already known to be letters, so dash - 2 does not wrap
            // around.
            RewardCode reward =
                Numbered(RewardKind::CardOfRarity,
                         code.substr(2, dash == std::string_view::npos ? std::string_view::npos : dash - 2));
            if (reward.NamesSomething() && dash != std::string_view::npos)
                reward.amount = ReadCodeNumber(From(code, dash + 1));
            return reward;
        }
        // Stops the id at the dash, so "e12-3" reads as card 12; the count is not stored.
        return Numbered(RewardKind::Card,
                        code.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
    }
    default: return Plain(RewardKind::SpriteOnly);
    }
}

RewardCode SeasonTaskTrack(std::string_view code) {
    switch (code[0]) {
    case 'b': return CatalogueOrSizedBox(code);
    case 'c':
    case 'd': {
        const std::optional<int> amount = ReadCodeNumber(From(code, 1));
        // The amount is part of the code in this dialect, so "c40" is 40 coins and a bare "c"
        // names nothing.
        if (!amount) return {};
        RewardCode reward = Plain(code[0] == 'c' ? RewardKind::Coins : RewardKind::Diamonds);
        reward.amount = amount;
        return reward;
    }
    case 'e': {
        const size_t dash = code.find('-');
        if (dash == std::string_view::npos) return {};
        RewardCode reward = Numbered(RewardKind::Card, code.substr(1, dash - 1));
        const std::optional<int> count = ReadCodeNumber(From(code, dash + 1));
        // Both halves must read: "e12-3" is three of card 12, while "e12" and "e12-x" name
        // nothing.
        if (!reward.NamesSomething() || !count) return {};
        reward.amount = count;
        return reward;
    }
    default: return {};
    }
}

RewardCode SpriteLookup(std::string_view code) {
    switch (Lower(code[0])) {
    case 'b': return SizedOrRarityBox(code);
    case 'c': return Plain(RewardKind::Coins);
    case 'd': return Plain(RewardKind::Diamonds);
    case 'e':
        // Reading a single digit lets rotation codes through as well: "er3-0.5" gives rarity 3.
        if (code.substr(0, 2) == "er") {
            // One digit only; whatever follows it (a "-" and a count) is not read.
            if (code.size() < 3 || code[2] < '0' || code[2] > '9') return {};
            RewardCode reward = Plain(RewardKind::CardOfRarity);
            reward.number = code[2] - '0';
            return reward;
        }
        return Numbered(RewardKind::Card, From(code, 1));
    default: return {};
    }
}

RewardCode StageUpWindow(std::string_view code) {
    switch (code[0]) {
    case '0': return Plain(RewardKind::NoReward);
    case 'b': return SizedOrRarityBox(code);
    case 'c': return Plain(RewardKind::Coins);
    case 'd': return Plain(RewardKind::Diamonds);
    case 'e': {
        if (code.substr(0, 2) == "er") return Numbered(RewardKind::CardOfRarity, From(code, 2));
        // Every other card code shows the first rarity's icon, whatever its number.
        RewardCode reward = Plain(RewardKind::Card);
        // A bad number falls back to 0 and the kind stays Card, unlike the dialects that go
        // through Numbered.
        reward.number = ReadCodeNumber(From(code, 1)).value_or(0);
        return reward;
    }
    default: return {};
    }
}

// Recognises just the two currencies, by a lower-case first letter; any other code comes back as
// Nothing.
RewardCode StageRewardCollection(std::string_view code) {
    if (code[0] == 'c') return Plain(RewardKind::Coins);
    if (code[0] == 'd') return Plain(RewardKind::Diamonds);
    return {};
}

}  // namespace

std::optional<int> ReadCodeNumber(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // a leading plus is a sign, as a number reader takes it
    if (begin == end) return std::nullopt;
    int value = 0;
    // from_chars skips no blanks and stops at the first character that does not fit, so " 12"
    // fails at once and "12a" fails the end test. A value such as 3000000000 reports a range
    // error. A minus sign is accepted, so callers can receive negative numbers.
    const auto r = std::from_chars(begin, end, value);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

RewardCode ReadRewardCode(std::string_view code, RewardDialect dialect) {
    // The dialect functions read code[0] without a test of their own and depend on this check.
    if (code.empty()) return {};
    switch (dialect) {
    case RewardDialect::ShopItemView: return ShopItemView(code);
    case RewardDialect::DailyDealPurchase: return DailyDealPurchase(code);
    case RewardDialect::FreeRewardRotation: return FreeRewardRotation(code);
    case RewardDialect::SeasonTaskTrack: return SeasonTaskTrack(code);
    case RewardDialect::SpriteLookup: return SpriteLookup(code);
    case RewardDialect::StageUpWindow: return StageUpWindow(code);
    case RewardDialect::StageRewardCollection: return StageRewardCollection(code);
    }
    return {};
}

std::optional<int> RotationCardCount(std::string_view code, int level) {
    const RewardCode reward = ReadRewardCode(code, RewardDialect::FreeRewardRotation);
    if (!reward.factor) return std::nullopt;
    const double count = std::ceil(*reward.factor * static_cast<double>(level));
    // The range is tested before the cast, since converting a double that does not fit to int is
    // undefined. For factor 0.5 and level 5, 2.5 is rounded up to 3.
    if (!(count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(count);
}

// Compares whole words, so "coin" without the "s" is Unknown, and CanAfford then refuses it.
CurrencyKind ReadCurrencyCode(std::string_view code) {
    const std::string lower = LowerText(code);
    if (lower == "c" || lower == "coins") return CurrencyKind::Coins;
    if (lower == "d" || lower == "diamonds") return CurrencyKind::Diamonds;
    if (lower == "free") return CurrencyKind::Free;
    if (lower == "eur") return CurrencyKind::Euro;
    return CurrencyKind::Unknown;
}

bool CanAfford(float price, std::string_view currency, long long coins, long long diamonds) {
    switch (ReadCurrencyCode(currency)) {
    // A balance equal to the price is enough.
    case CurrencyKind::Coins: return static_cast<float>(coins) >= price;
    case CurrencyKind::Diamonds: return static_cast<float>(diamonds) >= price;
    // Real-money offers are paid outside the game's balances.
    case CurrencyKind::Free:
    case CurrencyKind::Euro: return true;
    case CurrencyKind::Unknown: return false;
    }
    return false;
}

NotEnoughPrompt NotEnoughPromptFor(std::string_view currency) {
    const std::string lower = LowerText(currency);
    // rfind with position 0 is a starts-with test. A price in "c" can fail CanAfford and still
    // call for no prompt, because the code is too short to match.
    if (lower.rfind("coin", 0) == 0) return NotEnoughPrompt::Coins;
    if (lower.rfind("diam", 0) == 0) return NotEnoughPrompt::Diamonds;
    return NotEnoughPrompt::None;
}

PriceIcon PriceIconFor(std::string_view currency) {
    // Only upper-case "EUR" counts; "eur" passes every test below and ends as None.
    if (currency == "EUR") return PriceIcon::Euro;
    if (LowerText(currency) == "free") return PriceIcon::FreeLabel;
    if (currency.empty()) return PriceIcon::None;
    if (Lower(currency[0]) == 'c') return PriceIcon::Coin;
    if (Lower(currency[0]) == 'd') return PriceIcon::Diamond;
    return PriceIcon::None;
}

PriceCode ReadPriceCode(std::string_view code) {
    PriceCode price;
    if (code.empty()) return price;
    price.currency = std::string(code.substr(0, 1));
    const std::string_view rest = code.substr(1);
    float amount = 0.0f;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
    // Trailing characters are tolerated, unlike in ReadCodeNumber: "d13x" still gives 13. On
    // failure the amount stays 0 while the currency letter is kept.
    if (r.ec == std::errc() && std::isfinite(amount)) price.amount = amount;
    return price;
}
