// The box slots: stars from races fill boxes, one box opens at a time on the server's clock, and
// a collected box grants its coins and cards.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/boxes_gained.h"
#include "box_rules.h"
#include "game_server.h"
#include "players.h"
#include "boxes_shop/reward_code.h"
#include "profile/card_upgrade_tables.h"

namespace server {
namespace {

using Json = engine::JsonFields;

// Slots 1 to 4 take race stars and are the ones looked at when deciding whether a box is already
// opening. Higher numbers, such as the 99 that Video uses, stay out of both.
constexpr int kOrdinarySlots = 4;

// Read from a default-constructed profile, so the number of stars that fills a box is the same for
// all players.
int BoxStars() { return ServerProfile{}.max_box_stars; }

// One row of box_slots. An unlockAt of 0 means opening has not started, a value later than the
// server's clock means the box is opening, and an earlier or equal one means it can be collected.
struct SlotBox {
    int slot = 0;
    int boxId = 0;
    int size = 0;
    int stage = 0;
    int stars = 0;
    std::int64_t unlockAt = 0;
};

// The columns are read by position into SlotBox's fields, so the SELECT list and the struct must
// keep the same order.
std::vector<SlotBox> LoadSlots(Transaction& tx, std::int64_t player) {
    std::vector<SlotBox> slots;
    for (const Row& r : tx.Query("SELECT slot, box_id, size, stage, stars, unlock_at FROM box_slots WHERE player_id = ? "
                                 "ORDER BY slot",
                                 {player}))
        slots.push_back({r.Int32(0), r.Int32(1), r.Int32(2), r.Int32(3), r.Int32(4), r.Int(5)});
    return slots;
}

// The pointer leads into the given vector: it holds the values as loaded, and stays valid only
// while that vector lives unchanged.
const SlotBox* FindSlot(const std::vector<SlotBox>& slots, int slot) {
    for (const auto& box : slots)
        if (box.slot == slot) return &box;
    return nullptr;
}

// In seconds, looked up by the box's stored stage and size. A box the catalogue lacks counts as 0.
int Duration(const Content& content, const SlotBox& box) {
    const BoxPreview* preview = content.Box(box.stage, box.size);
    return preview ? preview->TimeToOpenSec : 0;
}

// The starting level of a card of each rarity: the first level whose upgrade table has a column.
int StartLevel(int rarity) {
    // If a rarity's table holds 0 for levels 1 and 2 and a positive number for level 3, its cards
    // start at level 3. A table with no positive entry gives level 1.
    for (int level = 1; level < CardUpgradeTables::Levels; ++level)
        if (CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, rarity, level) > 0) return level;
    return 1;
}

}  // namespace

// If a full box took 10 stars, 5 stars for a player with a box at 8 would add 2 there and start a
// new box with 3, and the result would list both steps. Zero or fewer stars change nothing.
BoxesGained AddStars(ScriptContext& c, std::int64_t player, int stars, int stage) {
    BoxesGained gained;
    // The stars go into the box still short of its stars; what is left over starts a new box in a
    // free slot. With every slot full the rest is lost, as the full slots show.
    while (stars > 0) {
        // Loaded again on each pass, because the pass before has changed or added a row.
        const auto slots = LoadSlots(c.tx, player);
        const SlotBox* filling = nullptr;
        for (const auto& box : slots)
            if (box.slot <= kOrdinarySlots && box.stars < BoxStars()) filling = &box;
        if (filling) {
            const int added = std::min(stars, BoxStars() - filling->stars);
            c.tx.Exec("UPDATE box_slots SET stars = stars + ? WHERE player_id = ? AND slot = ?",
                      {std::int64_t{added}, player, std::int64_t{filling->slot}});
            // The middle value is the count before this update, since filling still holds what was
            // loaded.
            gained.info.push_back({filling->size, filling->stars, added});
            stars -= added;
            continue;
        }
        // Finds the lowest free slot; ending at 5 means that all four are taken.
        int slot = 1;
        while (slot <= kOrdinarySlots && FindSlot(slots, slot)) ++slot;
        if (slot > kOrdinarySlots) break;
        // Small boxes most often; the size weights fall with the size.
        static constexpr int kWeights[] = {0, 40, 30, 18, 8, 4};
        // The weights add up to 100. A pick of 75 passes 40 and leaves 35, passes 30 and leaves 5,
        // and stops within 18, so the size is 3. Changed weights must keep that sum.
        int pick = c.RandomInt(1, 100), size = 1;
        while (size < 5 && pick > kWeights[size]) pick -= kWeights[size++];
        const BoxPreview* preview = c.content.Box(stage, size);
        // Without a catalogue box for this stage and size the loop ends and the stars still in
        // hand are dropped.
        if (!preview) break;
        const int added = std::min(stars, BoxStars());
        // The box keeps the stage it was won at, so Deliver later finds the same box even if the
        // player has moved on.
        c.tx.Exec("INSERT INTO box_slots (player_id, slot, box_id, size, stage, stars) VALUES (?, ?, ?, ?, ?, ?)",
                  {player, std::int64_t{slot}, std::int64_t{preview->ID}, std::int64_t{size}, std::int64_t{preview->Stage},
                   std::int64_t{added}});
        gained.info.push_back({size, 0, added});
        stars -= added;
    }
    return gained;
}

// The count must be at least 1, because a new card uses one up; GrantReward and GrantBox both see
// to that.
CardGained GrantCard(ScriptContext& c, std::int64_t player, const EquipmentInfo& card, int count) {
    const auto owned =
        c.tx.Query("SELECT level FROM cards WHERE player_id = ? AND card_id = ?", {player, std::int64_t{card.ID}});
    // A card is new without a row, and also with a row whose level is still 0. Five cards of a new
    // one store 4 beside the starting level; if a level 0 row already counted 2, it ends at 6.
    const bool isNew = owned.empty() || owned[0].Int(0) <= 0;
    // A card not owned yet arrives at its rarity's first level, taking one of the cards for it.
    if (owned.empty())
        c.tx.Exec("INSERT INTO cards (player_id, card_id, level, count) VALUES (?, ?, ?, ?)",
                  {player, std::int64_t{card.ID}, std::int64_t{StartLevel(card.rarity)}, std::int64_t{count - 1}});
    else if (isNew)
        c.tx.Exec("UPDATE cards SET level = ?, count = count + ? WHERE player_id = ? AND card_id = ?",
                  {std::int64_t{StartLevel(card.rarity)}, std::int64_t{count - 1}, player, std::int64_t{card.ID}});
    else
        c.tx.Exec("UPDATE cards SET count = count + ? WHERE player_id = ? AND card_id = ?",
                  {std::int64_t{count}, player, std::int64_t{card.ID}});
    if (isNew) c.tx.Exec("UPDATE players SET cards_notification = 1 WHERE id = ?", {player});
    CardGained gain;
    gain.card_id = card.ID;
    // Reports the full number, including the one card spent on the starting level.
    gain.cards_gained = count;
    gain.cards_added = count;
    gain.new_card = isNew;
    return gain;
}

// The first letter picks the kind, in either case. Each branch returns or throws, so a code that
// fits none of them reaches the refusal at the end.
std::string GrantReward(ScriptContext& c, std::int64_t player, const std::string& code, int amount) {
    auto refuse = [] { return ScriptStop{ScriptReply::Refused("the reward cannot be granted")}; };
    if (code.empty()) throw refuse();
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(code[0])));
    auto number = [&](std::size_t from) {
        // The start is held to the code's length because substr throws beyond it; a number that
        // cannot be read refuses the reward.
        const std::optional<int> n = ReadCodeNumber(std::string_view(code).substr(std::min(from, code.size())));
        if (!n) throw refuse();
        return *n;
    };
    // Coins and diamonds must be a lone letter, so "c5" is refused. An amount of 0 is accepted.
    if (code.size() == 1 && (kind == 'c' || kind == 'd')) {
        if (amount < 0) throw refuse();
        ChangeBalance(c.tx, player, kind == 'c' ? "coins" : "diamonds", amount);
        return "";
    }
    if (kind == 'e') {
        const EquipmentInfo* card = c.content.Card(number(1));
        if (!card || amount < 1) throw refuse();
        const CardGained gain = GrantCard(c, player, *card, amount);
        return "Card;" + std::to_string(gain.card_id) + ";" + std::to_string(gain.cards_gained) + ";0;" +
               (gain.new_card ? "1" : "0");
    }
    if (kind == 'b') {
        // The stage is held to 1 to 13 before it is used to look up a box and to limit the cards
        // drawn.
        const int maxStage = std::clamp(LoadProfile(c.tx, player).max_stage, 1, 13);
        const BoxPreview* preview = nullptr;
        // "br3" is the box of size 3 at the player's stage, while "b3" is the catalogue box whose
        // ID is 3. The amount is not read here: one box is granted.
        if (code.size() >= 2 && std::tolower(static_cast<unsigned char>(code[1])) == 'r') {
            preview = c.content.Box(maxStage, number(2));
        } else {
            const int id = number(1);
            for (const auto& box : c.content.boxes)
                if (box.ID == id) preview = &box;
        }
        if (!preview) throw refuse();
        BoxOpeningData data;
        data.Boxes.push_back(GrantBox(c, player, *preview, maxStage));
        return Json::Write(data);
    }
    throw refuse();
}

// Grants the box of catalogue `preview` to the player: its coins, diamonds and cards, drawn by its
// rarity shares among the cards the player's highest stage has unlocked.
BoxOpeningInfo GrantBox(ScriptContext& c, std::int64_t player, const BoxPreview& preview, int maxStage) {
    BoxOpeningInfo info;
    info.box_size = preview.Size;
    info.box_stage = preview.Stage;
    info.coins = preview.Coins;
    ChangeBalance(c.tx, player, "coins", preview.Coins);
    // Indexed by rarity, 1 to 4; the leading 0 just makes index and rarity agree.
    const int shares[5] = {0, preview.Amateur, preview.Professional, preview.Champion, preview.Legendary};
    // At least 1, so that the draw below has a valid range even if the four shares are all zero.
    const int total = std::max(1, shares[1] + shares[2] + shares[3] + shares[4]);
    // The cards come in at most seven entries (the reveal's row).
    const int entries = std::clamp(preview.Cards / 3, 1, 7);
    int left = preview.Cards;
    for (int e = 0; e < entries && left > 0; ++e) {
        // With shares 60, 30, 9 and 1, a pick of 95 leaves 35, then 5, which lies within 9, so the
        // rarity is 3.
        int pick = c.RandomInt(1, total), rarity = 1;
        while (rarity < 4 && pick > shares[rarity]) pick -= shares[rarity++];
        std::vector<const EquipmentInfo*> pool;
        for (const auto& card : c.content.cards)
            if (card.rarity == rarity && card.unlock_stage <= std::max(1, maxStage)) pool.push_back(&card);
        // When no unlocked card has the drawn rarity, any card of rarity 1 will do, whatever its
        // unlock stage.
        if (pool.empty())
            for (const auto& card : c.content.cards)
                if (card.rarity == 1) pool.push_back(&card);
        if (pool.empty()) break;
        const EquipmentInfo& card = *pool[static_cast<std::size_t>(c.RandomInt(0, static_cast<int>(pool.size()) - 1))];
        // Ten cards make three entries of 3, 3 and 4: an even share of what is left each time,
        // with the last entry taking the rest so that the total comes out exact.
        const int count = e + 1 == entries ? left : std::max(1, left / (entries - e));
        left -= count;
        // Two entries may draw the same card; the second then finds the row written by the first
        // and is not reported as new.
        info.cards.push_back(GrantCard(c, player, card, count));
    }
    return info;
}

namespace {

int SlotField(ScriptContext& c) { return static_cast<int>(c.RequiredInt("slot", 1, 99)); }

std::string Revealed(const BoxOpeningInfo& info) {
    BoxOpeningData data;
    data.Boxes.push_back(info);
    return Json::Write(data);
}

// Starts the clock on a full box. The box stays in its slot, and its contents are drawn later, in
// Deliver.
ScriptReply Open(ScriptContext& c) {
    const Player player = c.Session();
    const int slot = SlotField(c);
    const auto slots = LoadSlots(c.tx, player.id);
    const SlotBox* box = FindSlot(slots, slot);
    if (!box) return ScriptReply::Refused("no box in that slot");
    if (box->stars < BoxStars()) return ScriptReply::Refused("the box is not full of stars yet");
    // Also refuses a box whose time has already run out, since its unlock time stays set until it
    // is collected.
    if (box->unlockAt > 0) return ScriptReply::Refused("the box is already on its way");
    // A finished box that has not been collected does not block another; one queued for later
    // does, as its unlock time lies ahead.
    for (const auto& other : slots)
        if (other.slot <= kOrdinarySlots && other.unlockAt > c.now) return ScriptReply::Refused("another box is opening");
    // The `paid` it carries is the speed-up price shown on the button, not a charge.
    c.tx.Exec("UPDATE box_slots SET unlock_at = ? WHERE player_id = ? AND slot = ?",
              {c.now + Duration(c.content, *box), player.id, std::int64_t{slot}});
    return ScriptReply::Text("");
}

// Shared by Collect, which needs the opening time to have passed, and SpeedUp, which takes
// diamonds instead and also accepts a box whose clock never started, priced at its full duration.
ScriptReply Deliver(ScriptContext& c, bool paidNow) {
    const Player player = c.Session();
    const int slot = SlotField(c);
    const auto slots = LoadSlots(c.tx, player.id);
    const SlotBox* box = FindSlot(slots, slot);
    if (!box) return ScriptReply::Refused("no box in that slot");
    if (box->stars < BoxStars()) return ScriptReply::Refused("the box is not full of stars yet");
    if (paidNow) {
        // The price from the server's own clock: floor(minutes left / 10) + 1 diamonds.
        const std::int64_t seconds = box->unlockAt > 0 ? std::max<std::int64_t>(0, box->unlockAt - c.now)
                                                       : Duration(c.content, *box);
        // With 1500 seconds left the price is 1500 / 600 + 1 = 3 diamonds; with none left it is
        // still 1.
        const std::int64_t price = seconds / 600 + 1;
        if (!ChangeBalance(c.tx, player.id, "diamonds", -price)) return ScriptReply::Refused("not enough diamonds");
    } else if (box->unlockAt <= 0 || box->unlockAt > c.now) {
        return ScriptReply::Refused("the box is not open yet");
    }
    const BoxPreview* preview = c.content.Box(box->stage, box->size);
    if (!preview) return ScriptReply::Refused("unknown box");
    // Removing the row frees the slot for AddStars. The box pointer leads to the loaded copy, not
    // to the row.
    c.tx.Exec("DELETE FROM box_slots WHERE player_id = ? AND slot = ?", {player.id, std::int64_t{slot}});
    const ServerProfile profile = LoadProfile(c.tx, player.id);
    // The highest stage limits which cards can be drawn; the box itself stays the one stored in
    // the slot.
    return ScriptReply::Json(Revealed(GrantBox(c, player.id, *preview, profile.max_stage)));
}

ScriptReply Collect(ScriptContext& c) { return Deliver(c, false); }
ScriptReply SpeedUp(ScriptContext& c) { return Deliver(c, true); }

// Gives a full box its unlock time in advance, behind the boxes already opening or queued.
ScriptReply Queue(ScriptContext& c) {
    const Player player = c.Session();
    const int slot = SlotField(c);
    if (!LoadProfile(c.tx, player.id).PremiumPassOwner) return ScriptReply::Refused("queueing needs the Premium Pass");
    const auto slots = LoadSlots(c.tx, player.id);
    const SlotBox* box = FindSlot(slots, slot);
    if (!box || box->stars < BoxStars() || box->unlockAt > 0) return ScriptReply::Refused("that box cannot be queued");
    // Starts at the latest unlock time among the ordinary slots, or now if none lies ahead. At
    // time 1000, with another box due at 1600, a box that takes 300 seconds is due at 1900.
    std::int64_t start = c.now;
    for (const auto& other : slots)
        if (other.slot <= kOrdinarySlots) start = std::max(start, other.unlockAt);
    c.tx.Exec("UPDATE box_slots SET unlock_at = ? WHERE player_id = ? AND slot = ?",
              {start + Duration(c.content, *box), player.id, std::int64_t{slot}});
    return ScriptReply::Text("");
}

ScriptReply Video(ScriptContext& c) {
    const Player player = c.Session();
    // Counts on slot 99 and reads no slot from the request; a player without that row is left
    // unchanged.
    c.tx.Exec("UPDATE box_slots SET videos = videos + 1 WHERE player_id = ? AND slot = 99", {player.id});
    return ScriptReply::Text("");
}

}  // namespace

// Maps request names to handlers; an entry already under one of these names is replaced.
void AddBoxScripts(std::map<std::string, Script>& scripts) {
    scripts["openSlot.php"] = Open;
    scripts["collectSlot.php"] = Collect;
    scripts["speedUpSlot.php"] = SpeedUp;
    scripts["queueBox.php"] = Queue;
    scripts["watchVideo.php"] = Video;
}

}  // namespace server
