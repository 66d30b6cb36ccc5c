/*
 * Moves player state between the database and the structures the game scripts work with: the
 * profile, the card catalogue with the player's own levels, the loadout totals, the computer-run
 * players and the balances. Each function that touches the store works inside the caller's
 * transaction and leaves the commit to it. LoadoutOf needs the result of LoadCards, because the
 * totals build on the levels and attributes filled in there.
 */
#include "players.h"

#include <cctype>

#include <ctime>

#include "cards/loadout_grids.h"
#include "content.h"

namespace server {

ServerProfile LoadProfile(Transaction& tx, std::int64_t playerId) {
    ServerProfile profile;
    // The columns are read below by position, so a new one belongs at the end of the list; one put
    // in the middle would shift each index after it.
    const auto rows = tx.Query(
        "SELECT id, firebase_id, active_device, user_name, nationality, avatar, language, level, xp, coins, diamonds, "
        "stage, max_stage, trophies, max_trophies, season_pass, premium_pass, free_discipline, notification_token, "
        "shop_notification, cards_notification FROM players WHERE id = ?",
        {playerId});
    // An unknown id yields a default profile rather than an error, so the caller must already know
    // that the player exists.
    if (rows.empty()) return profile;
    const Row& r = rows[0];
    profile.userID = r.Int32(0);
    profile.firebaseID = r.Text(1);
    profile.deviceID = r.Text(2);
    profile.user_name = r.Text(3);
    profile.nationality = r.Int32(4);
    profile.avatar = r.Int32(5);
    profile.language = r.Text(6);
    profile.level = r.Int32(7);
    profile.xp = r.Int32(8);
    profile.coins = r.Int32(9);
    profile.diamonds = r.Int32(10);
    profile.stage = r.Int32(11);
    profile.max_stage = r.Int32(12);
    profile.biathlon_trophies = r.Int32(13);
    profile.biathlon_max_trophies = r.Int32(14);
    profile.SeasonPassOwner = r.Int(15) != 0;
    profile.PremiumPassOwner = r.Int(16) != 0;
    profile.freeDiscipline = r.Int32(17);
    profile.notification_token = r.Text(18);
    profile.ShopNotification = r.Int(19) != 0;
    profile.CardsNotification = r.Int(20) != 0;
    return profile;
}

AllEquipmentData LoadCards(Transaction& tx, const Content& content, std::int64_t playerId) {
    AllEquipmentData data;
    // Starting from the full catalogue keeps cards the player has no row for; a row whose card is
    // not in the catalogue matches nothing and is dropped.
    data.equipList = content.cards;
    const auto rows = tx.Query("SELECT card_id, level, count, loadout FROM cards WHERE player_id = ?", {playerId});
    for (const Row& row : rows) {
        for (EquipmentInfo& card : data.equipList) {
            if (card.ID != row.Int32(0)) continue;
            card.level = row.Int32(1);
            card.cards = row.Int32(2);
            card.loadout = row.Text(3);
            card.owns = card.level > 0;
        }
    }
    // This waits until the rows are applied, since the attribute values depend on the final level.
    for (EquipmentInfo& card : data.equipList) {
        for (int a = 1; a < EquipmentInfo::AttributeSlots - 1; ++a)
            card.current_attributes[static_cast<std::size_t>(a)] =
                AllEquipmentData::GetAttributeValue(card.MaxAttribute(a), card.level);
        card.isUpgradable = card.CanBeUpgraded();
    }
    return data;
}

Loadout LoadoutOf(AllEquipmentData& cards, int discipline) {
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    cards.ComputeLoadoutAttributes(1, totals, bonus);
    Loadout loadout;
    // An out-of-range discipline returns zero attributes and zero power instead of indexing past
    // the grid.
    if (discipline < 0 || discipline >= LoadoutGrids::DisciplineRows) return loadout;
    for (std::size_t id = 1; id < loadout.attributes.size(); ++id)
        loadout.attributes[id] = totals[static_cast<std::size_t>(discipline)][id];
    loadout.power = AllEquipmentData::LoadoutPowerOf(totals, discipline);
    return loadout;
}

void SeedComputerPlayers(Transaction& tx, const Content& content, std::int64_t now) {
    std::uint32_t spread = 1;
    for (const auto& [nation, names] : content.rivalNames) {
        for (const std::string& name : names) {
            // A fixed spread of trophies from the first stage to the late ones, the same on every start.
            spread = spread * 1103515245u + 12345u;
            // The shift drops the low bits, which repeat quickly in this kind of generator. The
            // first name gets 1103527590, shifted to 4310654, hence 1454 trophies and level 1 +
            // 1454 / 150 = 10.
            const int trophies = static_cast<int>((spread >> 8) % 3600);
            const int stage = content.StageForTrophies(trophies);
            std::string key = name;
            // The cast matters because tolower is undefined for negative char values.
            for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            tx.Exec("INSERT INTO players (active_device, user_name, name_key, nationality, avatar, level, trophies, "
                    "max_trophies, stage, max_stage, computer, created_at) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?) "
                    "ON CONFLICT(name_key) DO NOTHING",
                    {name, key, std::int64_t{nation}, std::int64_t{1 + static_cast<int>(spread % 8)},
                     std::int64_t{1 + trophies / 150}, std::int64_t{trophies}, std::int64_t{trophies},
                     std::int64_t{stage}, std::int64_t{stage}, now});
        }
    }
}

std::string UtcText(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

bool ChangeBalance(Transaction& tx, std::int64_t playerId, const std::string& column, std::int64_t delta) {
    // The column is one of the server's own names, never text from a request.
    if (column != "coins" && column != "diamonds" && column != "xp" && column != "trophies") return false;
    // The balance test sits in the UPDATE itself, so check and change are one step: 50 coins with
    // a delta of -80 match no row. An unknown player also gives false.
    const std::string sql = "UPDATE players SET " + column + " = " + column + " + ? WHERE id = ? AND " + column +
                            " + ? >= 0";
    return tx.Exec(sql, {delta, playerId, delta}) == 1;
}

}  // namespace server
