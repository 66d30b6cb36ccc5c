// The shop: the daily deals in rotation, and the purchases in the game's currencies, each priced
// by the server's own tables and paid from the player's own balance.

#include <algorithm>
#include <ctime>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/reward_code.h"
#include "boxes_shop/shop_data.h"
#include "boxes_shop/shop_tables.h"
#include "box_rules.h"
#include "game_server.h"
#include "players.h"

namespace server {
namespace {

using Json = engine::JsonFields;

constexpr std::int64_t kDay = 86400;
// The free-reward calendar's cycle, in days.
constexpr std::int64_t kRotationDays = 100;

// The highest stage as the box offers read it: the server's own copy, capped at the last box stage.
int BoxStage(Transaction& tx, std::int64_t player) { return std::clamp(LoadProfile(tx, player).max_stage, 1, 13); }

int Bought(Transaction& tx, std::int64_t player, std::int64_t day, int index) {
    const auto rows = tx.Query("SELECT count FROM deal_purchases WHERE player_id = ? AND day = ? AND deal_index = ?",
                               {player, day, std::int64_t{index}});
    return rows.empty() ? 0 : rows[0].Int32(0);
}

// Takes a price in one of the game's currencies; false when the balance cannot pay it.
bool Pay(Transaction& tx, std::int64_t player, const std::string& currency, int price) {
    switch (ReadCurrencyCode(currency)) {
    case CurrencyKind::Free: return true;
    case CurrencyKind::Coins: return ChangeBalance(tx, player, "coins", -price);
    case CurrencyKind::Diamonds: return ChangeBalance(tx, player, "diamonds", -price);
    default: return false;  // no real money on this server
    }
}

ScriptReply Shop(ScriptContext& c) {
    const Player player = c.Session();
    const std::int64_t day = c.now / kDay;
    ShopData shop;
    shop.DailyDeals = c.content.DealsOfDay(day);
    for (std::size_t i = 0; i < shop.DailyDeals.size(); ++i)
        shop.DailyDeals[i].times_purchased = Bought(c.tx, player.id, day, static_cast<int>(i));
    // The rotation turns at midnight UTC.
    shop.ResetTime = UtcText((day + 1) * kDay);
    shop.RotationPosition = static_cast<int>(day % kRotationDays) + 1;
    // A new day's deals light the shop badge until the player clears it.
    c.tx.Exec("UPDATE players SET shop_notification = 1, shop_day = ? WHERE id = ? AND shop_day < ?",
              {day, player.id, day});
    return ScriptReply::Json(Json::Write(shop));
}

ScriptReply BuyDailyDeal(ScriptContext& c) {
    const Player player = c.Session();
    const int index = static_cast<int>(c.RequiredInt("index", 0, c.content.rules.dailyDeals - 1));
    // The `level` the client sends is its own copy; a deal that pays per level uses the server's.
    c.Field("level");
    const std::int64_t day = c.now / kDay;
    const std::vector<OfferItemInfo> deals = c.content.DealsOfDay(day);
    if (index >= static_cast<int>(deals.size())) return ScriptReply::Refused("no such deal today");
    const OfferItemInfo& deal = deals[static_cast<std::size_t>(index)];
    if (Bought(c.tx, player.id, day, index) >= deal.max_purchases) return ScriptReply::Refused("the deal is sold out");
    if (!Pay(c.tx, player.id, deal.currency, static_cast<int>(deal.price)))
        return ScriptReply::Refused("not enough " + deal.currency);
    c.tx.Exec("INSERT INTO deal_purchases (player_id, day, deal_index, count) VALUES (?, ?, ?, 1) "
              "ON CONFLICT(player_id, day, deal_index) DO UPDATE SET count = count + 1",
              {player.id, day, std::int64_t{index}});
    int amount = deal.reward_amount;
    if (deal.ID == 2) amount *= std::max(1, LoadProfile(c.tx, player.id).level);
    return ScriptReply::Text(GrantReward(c, player.id, deal.reward_type, amount));
}

// A box of `size` at the player's own stage for `price` diamonds; the box record revealed.
ScriptReply SellBox(ScriptContext& c, const Player& player, int size, int price) {
    const int stage = BoxStage(c.tx, player.id);
    const BoxPreview* preview = c.content.Box(stage, size);
    if (!preview) return ScriptReply::Refused("no such box");
    if (!ChangeBalance(c.tx, player.id, "diamonds", -price)) return ScriptReply::Refused("not enough diamonds");
    BoxOpeningData data;
    data.Boxes.push_back(GrantBox(c, player.id, *preview, stage));
    return ScriptReply::Json(Json::Write(data));
}

ScriptReply BuyBox(ScriptContext& c) {
    const Player player = c.Session();
    const auto index = static_cast<std::size_t>(c.RequiredInt("index", 0, ShopTables::BoxOfferPrices.size() - 1));
    // `max_stage` is the client's copy; the offer follows the server's.
    c.Field("max_stage");
    const auto offers = ShopTables::BoxesOffers(BoxStage(c.tx, player.id));
    return SellBox(c, player, ShopTables::BoxOfferRarities[index], static_cast<int>(offers[index].price));
}

ScriptReply BuySpecialCombo(ScriptContext& c) {
    const Player player = c.Session();
    const auto index = static_cast<std::size_t>(c.RequiredInt("index", 0, ShopTables::ComboPrices.size() - 1));
    c.Field("max_stage");
    return SellBox(c, player, ShopTables::ComboBoxes[index], ShopTables::ComboPrices[index]);
}

ScriptReply BuyCoins(ScriptContext& c) {
    const Player player = c.Session();
    const std::vector<OfferItemInfo> packs = ShopTables::CoinOffers();
    const OfferItemInfo& pack =
        packs[static_cast<std::size_t>(c.RequiredInt("index", 0, static_cast<std::int64_t>(packs.size()) - 1))];
    if (!ChangeBalance(c.tx, player.id, "diamonds", -static_cast<std::int64_t>(pack.price)))
        return ScriptReply::Refused("not enough diamonds");
    ChangeBalance(c.tx, player.id, "coins", pack.reward_amount);
    return ScriptReply::Text("");
}

ScriptReply BuyPassUpgrade(ScriptContext& c) {
    const Player player = c.Session();
    const ServerProfile profile = LoadProfile(c.tx, player.id);
    if (!profile.SeasonPassOwner) return ScriptReply::Refused("the upgrade needs the Season Pass");
    if (profile.PremiumPassOwner) return ScriptReply::Refused("the Premium Pass is already owned");
    if (!ChangeBalance(c.tx, player.id, "diamonds", -ShopTables::kPassUpgradePrice))
        return ScriptReply::Refused("not enough diamonds");
    c.tx.Exec("UPDATE players SET premium_pass = 1 WHERE id = ?", {player.id});
    return ScriptReply::Text("");
}

}  // namespace

void AddShopScripts(std::map<std::string, Script>& scripts) {
    scripts["getShopData.php"] = Shop;
    scripts["buyDailyDeal.php"] = BuyDailyDeal;
    scripts["buyBox.php"] = BuyBox;
    scripts["buySpecialCombo.php"] = BuySpecialCombo;
    scripts["buyCoins.php"] = BuyCoins;
    scripts["buyPassUpgrade.php"] = BuyPassUpgrade;
}

}  // namespace server
