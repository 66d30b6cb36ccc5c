// Cards: equipping into the loadouts and levelling up for cards and coins, with the XP it gives.

#include <algorithm>
#include <set>
#include <sstream>

#include "cards/player_frame_manager.h"
#include "game_server.h"
#include "players.h"
#include "profile/card_upgrade_tables.h"

namespace server {
namespace {

// One card as a player holds it: id, slot and rarity come from the content, while level, count and
// loadout come from the player's row in `cards`. It is a snapshot, so Equip and LevelUp write to
// the database and leave these fields as they were read. The loadout is a string of discipline
// digits: "13" means equipped in disciplines 1 and 3.
struct OwnedCard {
    int id = 0;
    int slot = 0;
    int rarity = 0;
    int level = 0;
    int count = 0;
    std::string loadout;
};

// Empty in three cases: the content has no such card, the player has no row for it, or the row's
// level is 0 or less. A row alone is therefore not ownership.
std::optional<OwnedCard> Owned(ScriptContext& c, std::int64_t player, std::int64_t id) {
    const EquipmentInfo* card = c.content.Card(static_cast<int>(id));
    if (!card) return std::nullopt;
    const auto rows = c.tx.Query("SELECT level, count, loadout FROM cards WHERE player_id = ? AND card_id = ?",
                                 {player, id});
    if (rows.empty() || rows[0].Int(0) <= 0) return std::nullopt;
    return OwnedCard{card->ID, card->slot, card->rarity, rows[0].Int32(0), rows[0].Int32(1), rows[0].Text(2)};
}

// The disciplines 1..4 named by the digits of `text`; anything else is dropped.
std::set<char> Disciplines(const std::string& text) {
    // The set sorts and drops repeats, so "3113" becomes 1 and 3, and Digits writes it back as
    // "13".
    std::set<char> set;
    for (char d : text)
        if (d >= '1' && d <= '4') set.insert(d);
    return set;
}

std::string Digits(const std::set<char>& set) { return std::string(set.begin(), set.end()); }

// Puts `card` into `disciplines`, taking the card of its slot out of each of them first.
void Equip(ScriptContext& c, std::int64_t player, const OwnedCard& card, const std::set<char>& disciplines) {
    // The query leaves out the card itself, since its own loadout is only ever added to here.
    for (const Row& r : c.tx.Query("SELECT card_id, loadout FROM cards WHERE player_id = ? AND card_id <> ?",
                                   {player, std::int64_t{card.id}})) {
        const EquipmentInfo* other = c.content.Card(r.Int32(0));
        // Cards of other slots stay equipped, and so do rows whose card the content does not know,
        // as their slot cannot be compared.
        if (!other || other->slot != card.slot) continue;
        std::set<char> left = Disciplines(r.Text(1));
        // If a card of this slot holds "123" and the new one goes into 1 and 3, the old card keeps
        // "2".
        for (char d : disciplines) left.erase(d);
        c.tx.Exec("UPDATE cards SET loadout = ? WHERE player_id = ? AND card_id = ?", {Digits(left), player, r.Int(0)});
    }
    // The new disciplines join those the card already had: "2" with 1 and 3 added becomes "123".
    std::set<char> mine = Disciplines(card.loadout);
    mine.insert(disciplines.begin(), disciplines.end());
    c.tx.Exec("UPDATE cards SET loadout = ? WHERE player_id = ? AND card_id = ?",
              {Digits(mine), player, std::int64_t{card.id}});
}

ScriptReply EquipOne(ScriptContext& c) {
    const Player player = c.Session();
    const auto card = Owned(c, player.id, c.RequiredInt("equipID", 1, INT32_MAX));
    // The field must be present and equal 1; its value is not used further.
    c.RequiredInt("sport", 1, 1);
    if (!card) return ScriptReply::Refused("the player does not own that card");
    // The disciplines are a wish: one card per slot and discipline.
    const std::set<char> disciplines = Disciplines(c.Required("loadout"));
    // Checked after filtering, so a text without a digit from 1 to 4 ends here and not in an Equip
    // that changes nothing.
    if (disciplines.empty()) return ScriptReply::BadRequest("loadout names no discipline");
    Equip(c, player.id, *card, disciplines);
    return ScriptReply::Text("");
}

ScriptReply EquipMany(ScriptContext& c) {
    const Player player = c.Session();
    c.RequiredInt("sport", 1, 1);
    const std::int64_t discipline = c.RequiredInt("loadout", 1, 4);
    // Slots seen so far in this request. A card listed twice is caught by this too, because it
    // repeats its own slot.
    std::set<int> slots;
    std::vector<OwnedCard> cards;
    // Five ids in slot order, 0 for an empty slot, separated by commas (or spaces).
    std::string text = c.Required("toEquip");
    // Stream extraction splits at white space, so commas have to become spaces first.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream list(text);
    long long id = 0;
    int read = 0;
    while (list >> id) {
        if (++read > 5) return ScriptReply::BadRequest("toEquip names more than five cards");
        // A zero has counted towards the five but adds no card, so Equip does not run for it.
        if (id == 0) continue;
        const auto card = Owned(c, player.id, id);
        if (!card) return ScriptReply::Refused("the player does not own card " + std::to_string(id));
        if (!slots.insert(card->slot).second) return ScriptReply::Refused("two cards of one slot");
        cards.push_back(*card);
    }
    // Equipping starts once the whole list has passed, so a refused list changes no loadout. The
    // snapshots stay valid through the loop: the slots differ, and Equip alters other cards only
    // within the slot of the card it places.
    for (const auto& card : cards) Equip(c, player.id, card, {static_cast<char>('0' + discipline)});
    return ScriptReply::Text("");
}

ScriptReply LevelUp(ScriptContext& c) {
    const Player player = c.Session();
    const auto card = Owned(c, player.id, c.RequiredInt("cardID", 1, INT32_MAX));
    if (!card) return ScriptReply::Refused("the player does not own that card");
    // Has to come before the table lookups, which use the card's current level as an index.
    if (card->level >= CardUpgradeTables::Levels) return ScriptReply::Refused("the card is at its top level");
    const int cards = CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, card->rarity, card->level);
    const int coins = CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, card->rarity, card->level);
    const int xp = CardUpgradeTables::At(CardUpgradeTables::XPCardUpgrade, card->rarity, card->level);
    // A table entry of zero or less means no upgrade is for sale here, so it is refused even when
    // the player has plenty of cards.
    if (cards <= 0 || card->count < cards) return ScriptReply::Refused("not enough cards");
    // Coins are taken after the card count has passed, and a false result means the balance did
    // not cover them.
    if (!ChangeBalance(c.tx, player.id, "coins", -coins)) return ScriptReply::Refused("not enough coins");
    c.tx.Exec("UPDATE cards SET level = level + 1, count = count - ? WHERE player_id = ? AND card_id = ?",
              {std::int64_t{cards}, player.id, std::int64_t{card->id}});
    // XP fills the bar of the player's level; a full bar is a level-up that keeps the rest.
    const ServerProfile profile = LoadProfile(c.tx, player.id);
    int level = profile.level;
    int total = profile.xp + xp;
    const auto& table = PlayerFrameManager::max_xp;
    // With level 3, 80 XP, a gain of 50 and table[3] = 100, the total of 130 becomes level 4 with
    // 30 left, which is then held against table[4]. The size test ends the climb at the table's
    // last index; XP beyond that just accumulates.
    while (level >= 1 && level + 1 < static_cast<int>(table.size()) && total >= table[static_cast<std::size_t>(level)]) {
        total -= table[static_cast<std::size_t>(level)];
        ++level;
    }
    c.tx.Exec("UPDATE players SET level = ?, xp = ? WHERE id = ?", {std::int64_t{level}, std::int64_t{total}, player.id});
    return ScriptReply::Text("");
}

}  // namespace

// The handlers are local to this source, so this map is the way to reach them. Assignment replaces
// an entry already stored under the same name.
void AddCardScripts(std::map<std::string, Script>& scripts) {
    scripts["equipCard.php"] = EquipOne;
    scripts["equipCards.php"] = EquipMany;
    scripts["card_levelup.php"] = LevelUp;
}

}  // namespace server
