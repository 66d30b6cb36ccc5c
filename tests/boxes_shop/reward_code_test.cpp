// The reward and currency codes: one grammar, read in each reader's dialect.

#include <gtest/gtest.h>

#include <utility>

#include <optional>
#include <string>
#include <vector>

#include "boxes_shop/reward_code.h"
#include "boxes_shop/reward_response.h"

namespace {

using D = RewardDialect;
using K = RewardKind;

// Checks the parsers by tables: a text goes in, and the kind, numbers or form that come out are
// compared with the row. Reward codes are read per dialect, so a row names the reader as well as
// the code, and fields a row leaves out must come back as 0 or empty. The currency helpers and the
// server reply reader follow the same pattern, with emphasis on input that has to be refused. The
// tests share no state, so they can run in any order.
struct CodeCase {
    const char* code;
    RewardDialect dialect;
    RewardKind kind;
    int number = 0;
    std::optional<int> amount = std::nullopt;
    std::optional<double> factor = std::nullopt;
};

// Indexes the list by the enum's value, so the names must stay in the order of the RewardDialect
// enumerators. The text is used in failure messages alone.
std::string Name(RewardDialect d) {
    static const char* names[] = {"shop item view",         "daily deal purchase", "free-reward rotation",
                                  "season task track",      "sprite lookup",       "stage-up window",
                                  "stage reward collection"};
    return names[static_cast<int>(d)];
}

// The same code may mean different things: "b7" is a catalogue box in the shop item view but a
// card rarity box in the sprite lookup, and "c" is coins in the shop, nothing in the daily deal
// and a sprite in the rotation. A number after the dash lands in amount or in factor: "er4-1"
// gives amount 1, "er3-0.5" gives factor 0.5. A change to one dialect should leave the rows of the
// others passing.
TEST(RewardCode, EachReaderReadsTheCodeInItsOwnDialect) {
    const std::vector<CodeCase> cases = {
        // Shop item view: the letter in any case, "br" and "er" exactly.
        {"br13", D::ShopItemView, K::BoxBySize, 13},
        {"b7", D::ShopItemView, K::CatalogueBox, 7},
        {"B7", D::ShopItemView, K::CatalogueBox, 7},
        {"Br3", D::ShopItemView, K::Nothing},  // "r3" is no box id
        {"e12", D::ShopItemView, K::Card, 12},
        {"er2", D::ShopItemView, K::CardOfRarity, 2},
        {"c", D::ShopItemView, K::Coins},
        {"D", D::ShopItemView, K::Diamonds},
        {"x5", D::ShopItemView, K::Nothing},
        {"b", D::ShopItemView, K::Nothing},
        {"bx", D::ShopItemView, K::Nothing},
        // Daily deal purchase: exact letters; lower-case coins and diamonds are not sold.
        {"C", D::DailyDealPurchase, K::Coins},
        {"c", D::DailyDealPurchase, K::Nothing},
        {"D", D::DailyDealPurchase, K::Diamonds},
        {"d", D::DailyDealPurchase, K::Nothing},
        {"bR12", D::DailyDealPurchase, K::BoxBySize, 12},
        {"b4", D::DailyDealPurchase, K::CatalogueBox, 4},
        {"B4", D::DailyDealPurchase, K::Nothing},
        {"e9", D::DailyDealPurchase, K::Card, 9},
        {"er3", D::DailyDealPurchase, K::Nothing},
        // Free-reward rotation: boxes by the number from the third character, factors of the level.
        {"br12", D::FreeRewardRotation, K::BoxBySize, 12},
        {"er3-0.5", D::FreeRewardRotation, K::CardOfRarity, 3, std::nullopt, 0.5},
        {"ER1-8", D::FreeRewardRotation, K::CardOfRarity, 1, std::nullopt, 8.0},
        {"er4-1", D::FreeRewardRotation, K::CardOfRarity, 4, 1},
        {"c", D::FreeRewardRotation, K::SpriteOnly},
        {"d", D::FreeRewardRotation, K::SpriteOnly},
        // Season task track: amounts inside the code.
        {"d40", D::SeasonTaskTrack, K::Diamonds, 0, 40},
        {"c150", D::SeasonTaskTrack, K::Coins, 0, 150},
        {"c", D::SeasonTaskTrack, K::Nothing},
        {"e12-3", D::SeasonTaskTrack, K::Card, 12, 3},
        {"e12", D::SeasonTaskTrack, K::Nothing},
        {"e12-x", D::SeasonTaskTrack, K::Nothing},
        {"br11", D::SeasonTaskTrack, K::BoxBySize, 11},
        {"b5", D::SeasonTaskTrack, K::CatalogueBox, 5},
        {"C150", D::SeasonTaskTrack, K::Nothing},
        // Sprite lookup: a "b" number is a card id; "er" reads one digit.
        {"b7", D::SpriteLookup, K::CardRarityBox, 7},
        {"br3", D::SpriteLookup, K::BoxBySize, 3},
        {"BR3", D::SpriteLookup, K::Nothing},
        {"er2-5", D::SpriteLookup, K::CardOfRarity, 2},
        {"er", D::SpriteLookup, K::Nothing},
        {"e0", D::SpriteLookup, K::Card, 0},
        {"C", D::SpriteLookup, K::Coins},
        // Stage-up window: "0" hides the icon; "er" reads the whole number.
        {"0", D::StageUpWindow, K::NoReward},
        {"b7", D::StageUpWindow, K::CardRarityBox, 7},
        {"er12", D::StageUpWindow, K::CardOfRarity, 12},
        {"e5", D::StageUpWindow, K::Card, 5},
        {"C", D::StageUpWindow, K::Nothing},
        // Stage reward collection: only to choose the fly-in.
        {"c", D::StageRewardCollection, K::Coins},
        {"d", D::StageRewardCollection, K::Diamonds},
        {"b3", D::StageRewardCollection, K::Nothing},
        {"", D::ShopItemView, K::Nothing},
        {"", D::StageUpWindow, K::Nothing},
    };
    for (const CodeCase& c : cases) {
        const RewardCode read = ReadRewardCode(c.code, c.dialect);
        const std::string where = std::string("\"") + c.code + "\" in the " + Name(c.dialect);
        EXPECT_EQ(read.kind, c.kind) << where;
        // With the wrong kind the remaining fields mean nothing, so one failure is reported for
        // the row instead of four.
        if (read.kind != c.kind) continue;
        // Rows that expect Nothing are compared too, so a refused code must not leave a half-read
        // number behind: "e12-x" has to come back with 0, not 12.
        EXPECT_EQ(read.number, c.number) << where;
        EXPECT_EQ(read.amount, c.amount) << where;
        EXPECT_EQ(read.factor, c.factor) << where;
    }
}

// The count is factor times level, rounded up: 0.5 at level 7 is 3.5 and gives 4, 0.5 at level 1
// gives 1, and 8 at level 3 gives 24. A code without a readable factor gives nullopt, and the
// caller can tell that apart from a count.
TEST(RewardCode, TheRotationTurnsItsFactorIntoACountOfTheLevel) {
    EXPECT_EQ(RotationCardCount("er3-0.5", 7), 4);  // 3.5 rounded up
    EXPECT_EQ(RotationCardCount("er3-0.5", 1), 1);
    EXPECT_EQ(RotationCardCount("er1-8", 3), 24);
    EXPECT_EQ(RotationCardCount("er4-1", 7), std::nullopt) << "kept as written";
    EXPECT_EQ(RotationCardCount("er2-0,5", 7), std::nullopt) << "a comma is no decimal point";
    EXPECT_EQ(RotationCardCount("er2", 7), std::nullopt);
}

// A sign is accepted, but the digits must then run to the end of the text.
TEST(RewardCode, NumbersAreWholeDecimalTextsOnly) {
    EXPECT_EQ(ReadCodeNumber("12"), 12);
    EXPECT_EQ(ReadCodeNumber("+12"), 12);
    EXPECT_EQ(ReadCodeNumber("-3"), -3);
    // In turn: no text, a sign without digits, trailing letters, leading space, a fraction, and a
    // value beyond the range of a 32-bit int, which is refused rather than wrapped or clamped.
    for (const char* bad : {"", "+", "12a", " 12", "1.5", "99999999999"})
        EXPECT_EQ(ReadCodeNumber(bad), std::nullopt) << bad;
}

// Three helpers read the same currency text with different strictness, so a spelling that one
// accepts may be unknown to another.
TEST(CurrencyCode, AffordabilityPromptsAndIcons) {
    struct Case {
        const char* code;
        float price;
        bool affordable;  // with 10 coins and 3 diamonds
    };
    // Having exactly the price is enough: 10 coins pay 10 but not 11, and 3 diamonds pay 3 but not
    // 4. Free and euro prices ignore the balances, even at 1e9. An unknown or empty currency is
    // refused even at price 0, so a bad code cannot turn into a gift.
    for (const Case& c : std::vector<Case>{{"c", 10, true},
                                           {"Coins", 11, false},
                                           {"d", 3, true},
                                           {"DIAMONDS", 4, false},
                                           {"free", 1e9f, true},
                                           {"EUR", 5, true},
                                           {"eur", 5, true},
                                           {"gold", 0, false},
                                           {"", 0, false}})
        EXPECT_EQ(CanAfford(c.price, c.code, 10, 3), c.affordable) << c.code;

    // The one-letter codes that CanAfford understands give no prompt here, so callers need the
    // long names to get one.
    EXPECT_EQ(NotEnoughPromptFor("Coins"), NotEnoughPrompt::Coins);
    EXPECT_EQ(NotEnoughPromptFor("diamonds"), NotEnoughPrompt::Diamonds);
    EXPECT_EQ(NotEnoughPromptFor("d"), NotEnoughPrompt::None) << "shorter than four letters";
    EXPECT_EQ(NotEnoughPromptFor("coi"), NotEnoughPrompt::None);

    // The euro icon needs upper case, although CanAfford takes "eur" as well; the other names
    // match here in mixed, lower or upper case.
    EXPECT_EQ(PriceIconFor("EUR"), PriceIcon::Euro);
    EXPECT_EQ(PriceIconFor("eur"), PriceIcon::None);
    EXPECT_EQ(PriceIconFor("Diamonds"), PriceIcon::Diamond);
    EXPECT_EQ(PriceIconFor("coins"), PriceIcon::Coin);
    EXPECT_EQ(PriceIconFor("FREE"), PriceIcon::FreeLabel);
}

// The first character is the currency and the rest is the amount, so "d13" gives "d" and 13. A
// rest that is no number reads as 0, and an empty code gives an empty currency instead of failing.
TEST(CurrencyCode, APriceCodeSplitsIntoItsLetterAndAmount) {
    const PriceCode match = ReadPriceCode("d13");
    EXPECT_EQ(match.currency, "d");
    EXPECT_FLOAT_EQ(match.amount, 13.0f);
    EXPECT_FLOAT_EQ(ReadPriceCode("dx").amount, 0.0f);
    EXPECT_EQ(ReadPriceCode("").currency, "");
}

// A reply is blank, a semicolon-separated card line, or JSON with a Boxes list; whatever fits none
// of these is Unreadable and carries an error text.
TEST(RewardResponse, TheThreeFormsAreToldApartInOrder) {
    EXPECT_EQ(RewardResponse::Read("").form, RewardResponse::Form::Empty);
    EXPECT_EQ(RewardResponse::Read(" \n").form, RewardResponse::Form::Empty);

    // The fields after the word are card id, cards gained, coins gained and a 0 or 1 for a new
    // card.
    const RewardResponse card = RewardResponse::Read("Card;12;5;0;1");
    ASSERT_EQ(card.form, RewardResponse::Form::Card);
    EXPECT_EQ(card.card->cardID, 12);
    EXPECT_EQ(card.card->cardsGained, 5);
    EXPECT_EQ(card.card->coinsGained, 0);
    EXPECT_TRUE(card.card->newCard);
    EXPECT_FALSE(RewardResponse::Read("Card;3;1;20;0").card->newCard);

    const RewardResponse boxes = RewardResponse::Read(
        R"({"Boxes": [{"box_size": 13, "box_stage": 7, "coins": 40, "cards": [{"card_id": 4, "cards_added": 3}]}]})");
    // These checks are fatal because the lines below dereference the pointer and index the first
    // box.
    ASSERT_EQ(boxes.form, RewardResponse::Form::Boxes);
    ASSERT_EQ(boxes.boxes->Boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes->Boxes[0].coins, 40);
    EXPECT_EQ(boxes.boxes->Boxes[0].cards[0].cards_added, 3);

    // In turn: a missing field, a field that is no number, the bare word, JSON cut short, plain
    // text, and JSON whose top level is a list.
    for (const char* damaged : {"Card;12;5;0", "Card;12;x;0;1", "Card", "{\"Boxes\": [", "Error: no box", "[1,2]"}) {
        const RewardResponse read = RewardResponse::Read(damaged);
        EXPECT_EQ(read.form, RewardResponse::Form::Unreadable) << damaged;
        EXPECT_FALSE(read.error.empty()) << damaged;
        EXPECT_EQ(read.error.find("Error: no box"), std::string::npos) << "never quotes the reply";
    }
}

// A wrong type anywhere in a box spoils the reply, instead of giving a box with some fields
// quietly left at zero. Numbers written as strings are still numbers: "2" and "40" pass where
// "big" and "x" do not.
TEST(RewardResponse, ABoxRecordIsReadWholeOrNotAtAll) {
    // Builds a JSON array of n equal cards; the comma goes in front of each card but the first, so
    // n of 1 has none.
    auto cards = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"card_id": 1, "cards_added": 1})";
        return "[" + list + "]";
    };
    // The two sizes sit on either side of the reveal's limit. Alone, the huge box leaves nothing
    // to show and the reply is Unreadable; beside the box of seven it still reads as Boxes.
    const std::string huge = R"({"box_size": 3, "cards": )" + cards(50000) + "}";
    const std::string seven = R"({"box_size": 3, "cards": )" + cards(7) + "}";
    const std::vector<std::pair<std::string, RewardResponse::Form>> cases = {
        {R"({"Boxes": [{"box_size": "big", "coins": 5, "cards": []}]})", RewardResponse::Form::Unreadable},
        {R"({"Boxes": [{"box_size": 2, "coins": [5], "cards": []}]})", RewardResponse::Form::Unreadable},
        {R"({"Boxes": [{"box_size": 2, "cards": [{"card_id": "x"}]}]})", RewardResponse::Form::Unreadable},
        {R"({"Boxes": {"box_size": 2}})", RewardResponse::Form::Unreadable},
        {R"({"Boxes": [)" + huge + "]}", RewardResponse::Form::Unreadable},
        {R"({"Boxes": [)" + seven + "]}", RewardResponse::Form::Boxes},
        // A box too big for the reveal beside one it can show: the reveal leaves the big one out.
        {R"({"Boxes": [)" + huge + "," + seven + "]}", RewardResponse::Form::Boxes},
        {R"({"Boxes": [{"box_size": "2", "coins": "40", "cards": []}]})", RewardResponse::Form::Boxes},
    };
    for (const auto& [text, form] : cases) {
        const RewardResponse read = RewardResponse::Read(text);
        // The huge reply runs to over 1.6 million characters (50000 cards of 32 each), so messages
        // quote just the first 80.
        EXPECT_EQ(read.form, form) << text.substr(0, 80);
        // The boxes pointer is set exactly when the form is Boxes, so callers may test either one.
        EXPECT_EQ(read.boxes != nullptr, form == RewardResponse::Form::Boxes) << text.substr(0, 80);
    }
}

}  // namespace
