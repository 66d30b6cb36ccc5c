/*
 * Reads a folder of JSON files into one Content value and answers lookups on it: a card by id, a
 * box by stage and size, the deals of a day, the stage for a trophy count. In line-based files
 * ReadLines hands each kept line to a lambda that parses it with ReadStrict, checks it and appends
 * it; whole-object files are parsed in one go and then checked. The order of files matters,
 * because later checks look into earlier results: shop deals need cards and boxes, tournaments
 * also need stages, and teams need stages and rival names. The first fault ends the load with an
 * error text, and the caller's Content is replaced only once everything has passed.
 */
#include "content.h"

#include "boxes_shop/reward_code.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace server {
namespace {

// The trophy threshold of a stage line, read apart from the stage's own info. The default of -1
// marks a line that gives no trophies, which the loader then refuses as negative.
struct StageExtra {
    int trophies = -1;
    FIVESHOT_FIELDS(StageExtra, trophies)
};

// One line of the colour file. The value stays raw JSON because the loader checks only that it is
// an object and passes it on as it stands.
struct ColourLine {
    std::string key;
    nlohmann::json value;
    FIVESHOT_FIELDS(ColourLine, key, value)
};

// Reads a whole file into `text`, which is written only on success. An empty file counts as read,
// so callers must judge emptiness themselves. Binary mode keeps carriage returns, which ReadLines
// therefore treats as blanks.
bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code failed;
    // The overload with an error code reports a failed lookup as false instead of throwing, so a
    // directory or an unreachable path also ends up as "missing".
    if (!std::filesystem::is_regular_file(path, failed)) {
        error = path.string() + ": missing";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A file that could not be opened has its fail bit set without end of file, so it is refused
    // here.
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

// A record read strictly: a value of the wrong type is a fault of the file, not a warning.
template <class T>
bool ReadStrict(const std::string& text, T& out, std::string& why) {
    // `out` is assigned only after the three refusals below, so a failed read leaves the caller's
    // record as it was.
    engine::JsonResult<T> read = engine::JsonFields::Read<T>(text);
    if (read.Failed()) {
        why = read.error;
        return false;
    }
    if (!read.HasValue()) {
        why = "empty";
        return false;
    }
    // The parse can succeed and still have passed over values; even one refuses the record, and
    // the first is reported as the reason.
    if (read.passedOver > 0) {
        why = read.firstPassedOver;
        return false;
    }
    out = std::move(*read.value);
    return true;
}

// One JSON object a line; blank lines and lines beginning with '#' are skipped. `each` checks a
// line and says why it is refused.
template <class Each>
bool ReadLines(const std::filesystem::path& path, std::string& error, Each each) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    // Counts skipped lines too, so the number in an error matches what an editor shows: a comment,
    // a blank line and then a bad record give ":3: ".
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        // The first refused line ends the reading. A file with nothing but blank lines and
        // comments returns true without `each` being called, so callers that need at least one
        // record test for that afterwards.
        if (!each(line, why)) {
            error = path.string() + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

// The line of the first occurrence of a key, for faults of a whole-object file.
int LineOfKey(const std::string& text, const std::string& key) {
    const auto at = text.find("\"" + key + "\"");
    if (at == std::string::npos) return 1;
    // Counts the line breaks before the match: in a text where two of them precede the key, the
    // answer is 1 + 2 = 3.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Checks the parsed rules against the ranges that later code builds on. `text` is the raw file and
// serves only to find the line of the key at fault.
bool CheckRules(const GameRules& rules, const std::string& text, const std::string& path, std::string& error) {
    auto fail = [&](const std::string& key, const std::string& why) {
        error = path + ":" + std::to_string(LineOfKey(text, key)) + ": " + key + " " + why;
        return false;
    };
    if (rules.maxAttributePower <= 0) return fail("maxAttributePower", "must be positive");
    // Zero alone is refused; a negative value passes.
    if (rules.maxNpcPowerDifference == 0) return fail("maxNpcPowerDifference", "must not be 0");
    // The size has to be settled before the loop indexes entries 1 to 4.
    if (rules.entries.size() != 5) return fail("entries", "needs 5 values (index 0 unused, disciplines 1 to 4)");
    for (std::size_t d = 1; d < 5; ++d)
        if (rules.entries[d] < 2 || rules.entries[d] > 30) return fail("entries", "must lie between 2 and 30");
    // The largest field decides how long the three place tables must be. With entries {0, 8, 12,
    // 16, 10} it is 16, so each table needs at least 16 values, and longer tables are accepted.
    // Disciplines 1 to 4 have already been held to 2 or more, so the maximum cannot be negative
    // when it is cast.
    const auto most = static_cast<std::size_t>(*std::max_element(rules.entries.begin(), rules.entries.end()));
    if (rules.trophiesByPlace.size() < most) return fail("trophiesByPlace", "needs a value for every place");
    if (rules.coinsByPlace.size() < most) return fail("coinsByPlace", "needs a value for every place");
    if (rules.starsByPlace.size() < most) return fail("starsByPlace", "needs a value for every place");
    if (rules.startCards.empty()) return fail("startCards", "must name the cards of a new account");
    if (!(rules.longestRace > 0)) return fail("longestRace", "must be positive");
    // The lower bound matters to DealsOfDay, which converts this number to an unsigned count; the
    // upper bound keeps a day's list at 12 deals or fewer.
    if (rules.dailyDeals < 1 || rules.dailyDeals > 12) return fail("dailyDeals", "must lie in 1..12");
    if (rules.seasonStart < 0) return fail("seasonStart", "must not be negative");
    if (rules.seasonDays < 1) return fail("seasonDays", "must be positive");
    if (rules.taskWaitSeconds < 0) return fail("taskWaitSeconds", "must not be negative");
    if (rules.rivalPowerSpread < 0 || rules.rivalPowerSpread > 1) return fail("rivalPowerSpread", "must lie in 0..1");
    if (!(rules.individualMeters > 0)) return fail("individualMeters", "must be positive");
    if (rules.individualPenaltySeconds < 0) return fail("individualPenaltySeconds", "must not be negative");
    return true;
}

// A deal's reward the server can grant: diamonds ("D"), coins ("C"), cards of a catalogue card
// ("e" + id), a box of a size at the player's stage ("br" + size) or a catalogue box ("b" + id).
bool DealRewardKnown(const OfferItemInfo& deal, const Content& loaded, std::string& why) {
    // Splits the code into a kind and a number, which is then looked up in the catalogues loaded
    // so far. Cards and boxes must therefore be filled before a deal is checked.
    const RewardCode reward = ReadRewardCode(deal.reward_type, RewardDialect::DailyDealPurchase);
    bool known = false;
    switch (reward.kind) {
    case RewardKind::Diamonds:
    // These two kinds need no number, so the code must be the single letter; anything longer is
    // refused.
    case RewardKind::Coins: known = deal.reward_type.size() == 1; break;
    case RewardKind::Card: known = loaded.Card(reward.number) != nullptr; break;
    case RewardKind::BoxBySize: known = reward.number >= 1 && reward.number <= 13; break;
    case RewardKind::CatalogueBox:
        for (const auto& box : loaded.boxes) known = known || box.ID == reward.number;
        break;
    default: break;
    }
    // The comma expression stores the reason and then yields false, so a check can explain itself
    // and return in one statement. The other checks here use the same form.
    if (!known) return (why = "reward_type " + deal.reward_type + " names nothing the server can grant"), false;
    if (deal.reward_amount < 1 || deal.reward_amount > 1000000)
        return (why = "reward_amount must lie in 1..1000000"), false;
    return true;
}

// Works like CheckRules for the championship file. The group size is checked before the values
// that are measured against it, namely the qualifiers and the reward rows.
bool CheckChampionship(const ChampionshipRules& rules, const std::string& text, const std::string& path,
                       std::string& error) {
    auto fail = [&](const std::string& key, const std::string& why) {
        error = path + ":" + std::to_string(LineOfKey(text, key)) + ": " + key + " " + why;
        return false;
    };
    if (rules.start < 0) return fail("start", "must not be negative");
    if (rules.roundHours < 1 || rules.roundHours > 24 * 28) return fail("roundHours", "must lie in 1..672");
    if (rules.groupSize < 2 || rules.groupSize > 30) return fail("groupSize", "must lie in 2..30");
    // Strictly fewer than the group, so that at least one entrant does not advance: a group of 10
    // allows 1 to 9 qualifiers.
    if (rules.qualifiers < 1 || rules.qualifiers >= rules.groupSize)
        return fail("qualifiers", "must lie between 1 and the group size");
    if (rules.attempts < 1 || rules.attempts > 20) return fail("attempts", "must lie in 1..20");
    if (rules.passAttempts < 0 || rules.passAttempts > 20) return fail("passAttempts", "must lie in 0..20");
    if (rules.passPrice < 0) return fail("passPrice", "must not be negative");
    if (rules.roundPrices.size() != 5) return fail("roundPrices", "needs 5 values (entry 0 unused, rounds 1 to 4)");
    // Covers entry 0 as well, so even the unused price must not be negative.
    for (int price : rules.roundPrices)
        if (price < 0) return fail("roundPrices", "must not be negative");
    if (rules.advancementHours < 0) return fail("advancementHours", "must not be negative");
    if (rules.coinRewards.size() != 4) return fail("coinRewards", "needs a row for each of the 4 rounds");
    // Each round has one row and each row one value per place: a group size of 10 needs 4 rows of
    // exactly 10 values. Here a longer row is refused too, unlike the place tables in game.json.
    for (const auto& row : rules.coinRewards) {
        if (row.size() != static_cast<std::size_t>(rules.groupSize))
            return fail("coinRewards", "needs a value for every place of a group");
        for (int coins : row)
            if (coins < 0) return fail("coinRewards", "must not be negative");
    }
    if (rules.boxRewards.size() != 4) return fail("boxRewards", "needs a box size for each of the 4 rounds");
    for (int size : rules.boxRewards)
        if (size < 1 || size > 13) return fail("boxRewards", "must be box sizes 1..13");
    if (rules.venues.empty()) return fail("venues", "must name at least one venue");
    for (int venue : rules.venues)
        if (venue < 1 || venue > 26) return fail("venues", "must be venue numbers 1..26");
    if (rules.referenceTimes.size() != 5) return fail("referenceTimes", "needs 5 values (entry 0 unused)");
    // Starts at 1 because entry 0 is unused and may hold any number. The size test above makes the
    // indexing valid.
    for (std::size_t d = 1; d < 5; ++d)
        if (!(rules.referenceTimes[d] > 0)) return fail("referenceTimes", "must be positive");
    // The condition is written as the accepted range and then negated, so a value that compares
    // false with everything, such as NaN, is refused as well.
    if (!(rules.timeSpread >= 0 && rules.timeSpread < 0.5f)) return fail("timeSpread", "must lie in 0..0.5");
    if (!(rules.roundPace >= 0 && rules.roundPace < 0.2f)) return fail("roundPace", "must lie in 0..0.2");
    return true;
}

// Shared by the entry fee and the reset fee of a tournament; `name` only tells the two apart in
// the message.
bool CheckPayments(const std::vector<PaymentInfo>& payments, const char* name, std::string& why) {
    if (payments.empty()) return (why = std::string(name) + " must offer at least one way to pay"), false;
    for (const PaymentInfo& payment : payments) {
        // Compared as a plain number, so a value outside the named currencies is caught by the
        // same test.
        const int currency = static_cast<int>(payment.currency);
        // The tournament screen has no button for a coin fee.
        if (currency != 0 && currency != 2 && currency != 3)
            return (why = std::string(name) + " currency must be 0 (free), 2 (diamonds) or 3 (Season Pass)"), false;
        if (payment.price < 0 || payment.price > 1000000)
            return (why = std::string(name) + " price out of range"), false;
    }
    return true;
}

// A milestone reward the server can grant: coins or diamonds, cards of a catalogue card or of a
// rarity, a catalogue box or a box of a size.
bool TournamentRewardKnown(const RewardData& reward, const Content& loaded, std::string& why) {
    // Tested before the kind, so the amount limits hold for coins, diamonds, cards and boxes
    // alike.
    if (reward.amount < 1 || reward.amount > 1000000) return (why = "reward amount must lie in 1..1000000"), false;
    switch (reward.type) {
    case RewardType::Coin:
    case RewardType::Gem: return true;
    case RewardType::Card:
        // An id takes precedence over a rarity. If the id is given but not in the catalogue the
        // reward is refused, even when a valid rarity stands beside it, because the next test asks
        // for the id to be absent.
        if (reward.card && reward.card->id && loaded.Card(*reward.card->id)) return true;
        if (reward.card && !reward.card->id && reward.card->rarity && *reward.card->rarity >= 1 &&
            *reward.card->rarity <= 4)
            return true;
        return (why = "a card reward names a catalogue card or a rarity 1..4"), false;
    case RewardType::Chest:
        // The same precedence as for cards: with an id the box must exist in the catalogue, and
        // the size is considered only when no id is given.
        if (reward.chest && reward.chest->id) {
            for (const auto& box : loaded.boxes)
                if (box.ID == *reward.chest->id) return true;
        } else if (reward.chest && reward.chest->size && *reward.chest->size >= 1 && *reward.chest->size <= 13) {
            return true;
        }
        return (why = "a chest reward names a catalogue box or a size 1..13"), false;
    }
    // The switch has no default, so a type that matches no case falls through to this refusal.
    return (why = "reward type must lie in 0..3"), false;
}

// Expects cards, boxes and stages to be loaded already, since milestones refer to all three.
bool CheckTournament(const TournamentDef& t, const Content& loaded, std::string& why) {
    if (t.name.empty() || t.name.size() > 60) return (why = "name must have 1 to 60 characters"), false;
    if (t.days < 1 || t.days > 60) return (why = "days must lie in 1..60"), false;
    if (t.collectHours < 0 || t.collectHours > 24 * 14) return (why = "collectHours must lie in 0..336"), false;
    if (t.tries < 1 || t.tries > 20) return (why = "tries must lie in 1..20"), false;
    if (!CheckPayments(t.entryPayments, "entryPayments", why) || !CheckPayments(t.resetPayments, "resetPayments", why))
        return false;
    // Milestone ids are the tournament's id times 100 plus the milestone's position.
    if (t.milestones.empty() || t.milestones.size() > 99) return (why = "needs 1 to 99 milestones"), false;
    // Starting below zero lets the first milestone be 0 while still refusing negative values.
    // Equal neighbours are refused too: 0, 10, 25 passes and 0, 10, 10 does not.
    int last = -1;
    for (const TournamentMilestoneDef& m : t.milestones) {
        if (m.milestone <= last) return (why = "milestones must be listed by a rising milestone value"), false;
        last = m.milestone;
        // Stage ids equal their position in the list, so a range test is enough to prove that the
        // stage exists. With 6 stages, ids 0 to 5, the values 1 to 5 pass; the tutorial stage 0 is
        // left out.
        if (m.arenaID < 1 || m.arenaID >= static_cast<int>(loaded.stages.size()))
            return (why = "arenaID must name a stage of stages.jsonl"), false;
        if (m.venueID < 0 || m.venueID > 1) return (why = "venueID must be 0 or 1"), false;
        if (m.disciplineType < 1 || m.disciplineType > 4) return (why = "disciplineType must lie in 1..4"), false;
        if (m.minPosition < 1 || m.minPosition > 5) return (why = "minPosition must lie in 1..5"), false;
        if (!(m.rivalShift >= -0.9f && m.rivalShift <= 0.9f)) return (why = "rivalShift must lie in -0.9..0.9"), false;
        if (!TournamentRewardKnown(m.reward, loaded, why)) return false;
    }
    return true;
}

// The team competitions in rotation and the computer-run teams, whose members must be rival names.
bool LoadTeamContent(const std::filesystem::path& root, Content& loaded, std::string& error) {
    std::set<int> questIds;
    if (!ReadLines(root / "team_quests.jsonl", error, [&](const std::string& line, std::string& why) {
            TeamCompetitionInfo quest;
            if (!ReadStrict(line, quest, why)) return false;
            // insert reports through `second` whether the id was new, so a single call both
            // records it and detects a duplicate.
            if (quest.ID <= 0 || !questIds.insert(quest.ID).second) return (why = "ID must be positive and unique"), false;
            // Reward stages 0 to 10, each reached at its total.
            if (quest.StageValues.size() != 11) return (why = "StageValues needs 11 totals (reward stages 0 to 10)"), false;
            // Equal neighbours pass, because is_sorted refuses only a fall. As the list is sorted,
            // testing the first total for a negative value covers the rest.
            if (quest.StageValues[0] < 0 || !std::is_sorted(quest.StageValues.begin(), quest.StageValues.end()))
                return (why = "StageValues must rise from 0 or more"), false;
            if (quest.TotalRequired < quest.StageValues.back())
                return (why = "TotalRequired must be at least the last of StageValues"), false;
            loaded.teamQuests.push_back(std::move(quest));
            return true;
        }))
        return false;
    if (loaded.teamQuests.empty()) {
        error = (root / "team_quests.jsonl").string() + ": names no competition";
        return false;
    }
    // Merges the names of all nations, so a team may mix members from several. rivals.jsonl must
    // have been read before this point.
    std::set<std::string> rivals;
    for (const auto& [nation, names] : loaded.rivalNames) rivals.insert(names.begin(), names.end());
    std::set<std::string> teamNames;
    std::set<std::string> members;
    // The highest entry requirement is one below the last stage id: 10 stages have ids 0 to 9,
    // which gives 8. The loader insists on at least two stages, so this is never negative.
    const int lastEntry = static_cast<int>(loaded.stages.size()) - 2;
    // Unlike the competitions, the teams may be none: a file without records passes, though the
    // file itself must exist.
    return ReadLines(root / "teams.jsonl", error, [&](const std::string& line, std::string& why) {
        ComputerTeam team;
        if (!ReadStrict(line, team, why)) return false;
        // The length is counted in bytes, so a letter that takes several bytes in UTF-8 counts
        // more than once.
        if (team.name.size() < 4 || !teamNames.insert(team.name).second)
            return (why = "name must have 4 characters or more and be unique"), false;
        if (team.type < 0 || team.type > 2) return (why = "type must lie in 0..2"), false;
        if (team.logo < 1 || team.logo > 30) return (why = "logo must lie in 1..30"), false;
        if (team.entryReq < 0 || team.entryReq > lastEntry) return (why = "entryReq names no stage"), false;
        if (team.members.empty() || team.members.size() > 20) return (why = "1 to 20 members"), false;
        for (const std::string& member : team.members) {
            if (!rivals.count(member)) return (why = "member " + member + " is no name of rivals.jsonl"), false;
            // The set spans the whole file, so this also refuses a name listed twice within one
            // team.
            if (!members.insert(member).second) return (why = "member " + member + " is in two teams"), false;
        }
        // A chat line names its speaker by position in the members list: a team of 3 accepts 0, 1
        // and 2.
        for (const ComputerTeamChat& chat : team.chat)
            if (chat.from < 0 || chat.from >= static_cast<int>(team.members.size()) || chat.text.empty())
                return (why = "a chat line needs a text and the index of a member"), false;
        loaded.computerTeams.push_back(std::move(team));
        return true;
    });
}

// The shape of one localisation file: an object whose items are pairs of key and text.
struct TranslationFile {
    struct Item {
        std::string key;
        std::string value;
        FIVESHOT_FIELDS(Item, key, value)
    };
    std::vector<Item> items;
    FIVESHOT_FIELDS(TranslationFile, items)
};

// The client's localisation files beside the server's folder; a folder without them answers no
// translation.
bool LoadTranslations(const std::filesystem::path& folder, Content& loaded, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::is_directory(folder, failed)) return true;
    // With the error code given, a folder that cannot be opened yields an empty iteration, which
    // counts as having no translations. A matching file that cannot be read or parsed still fails
    // the load.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "localization-";
        // Other files in the folder are passed over, since it is not reserved for translations.
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".json") continue;
        std::string text;
        if (!ReadFile(entry.path(), text, error)) return false;
        TranslationFile file;
        std::string why;
        if (!ReadStrict(text, file, why)) {
            error = entry.path().string() + ": " + why;
            return false;
        }
        // Cuts the language code from between the prefix and ".json", whose length is the 5. For
        // "localization-de.json", 20 characters with a prefix of 13, it takes 20 - 13 - 5 = 2
        // characters: "de".
        const std::string code = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        auto& texts = loaded.translations[code];
        for (auto& item : file.items) texts.emplace(std::move(item.key), std::move(item.value));
    }
    return true;
}

}  // namespace

// Scans the catalogue and returns a pointer into it, or null for an unknown id. The pointer lasts
// only as long as `cards` is neither changed nor destroyed.
const EquipmentInfo* Content::Card(int id) const {
    for (const auto& card : cards)
        if (card.ID == id) return &card;
    return nullptr;
}

// Finds the box of this size with the highest stage not above the given one, so a size needs no
// entry for every stage. With entries at stages 0, 4 and 8, stage 6 gets the one of stage 4. Null
// means that no entry of this size starts at or below the stage. The loader allows one box per
// stage and size, so there are no ties.
const BoxPreview* Content::Box(int stage, int size) const {
    const BoxPreview* best = nullptr;
    for (const auto& box : boxes)
        if (box.Size == size && box.Stage <= stage && (!best || box.Stage > best->Stage)) best = &box;
    return best;
}

// Walks through the pool in blocks of dailyDeals and wraps round at its end, so a given day yields
// the same list on each call. With 10 deals and 4 a day, day 0 takes positions 0 to 3 and day 2
// takes 8, 9, 0 and 1.
std::vector<OfferItemInfo> Content::DealsOfDay(std::int64_t day) const {
    std::vector<OfferItemInfo> deals;
    // Guards the remainder below against division by zero and the cast against a negative day.
    if (dealPool.empty() || day < 0) return deals;
    const auto count = static_cast<std::size_t>(rules.dailyDeals);
    // The loader requires a pool of at least dailyDeals entries, so these consecutive positions do
    // not repeat within one day.
    for (std::size_t i = 0; i < count; ++i)
        deals.push_back(dealPool[(static_cast<std::size_t>(day) * count + i) % dealPool.size()]);
    return deals;
}

// Returns the highest stage whose threshold has been reached, and 1 when none has, so the tutorial
// stage 0 is never the answer. With thresholds of 0, 100 and 300 for stages 1 to 3, 150 trophies
// give stage 2.
int Content::StageForTrophies(int trophies) const {
    int stage = 1;
    for (const auto& s : stages)
        if (s.info.ID >= 1 && trophies >= s.trophies) stage = std::max(stage, s.info.ID);
    return stage;
}

bool LoadContent(const std::string& folder, Content& content, std::string& error) {
    const std::filesystem::path root(folder);
    // Everything is collected here first, so a fault part of the way leaves the caller's `content`
    // untouched.
    Content loaded;

    const auto gamePath = root / "game.json";
    std::string gameText;
    if (!ReadFile(gamePath, gameText, error)) return false;
    std::string why;
    if (!ReadStrict(gameText, loaded.rules, why)) {
        error = gamePath.string() + ": " + why;
        return false;
    }
    // Must come before the other files: the card check uses maxAttributePower and the shop check
    // uses dailyDeals.
    if (!CheckRules(loaded.rules, gameText, gamePath.string(), error)) return false;

    std::set<int> ids;
    if (!ReadLines(root / "cards.jsonl", error, [&](const std::string& line, std::string& why) {
            EquipmentInfo card;
            if (!ReadStrict(line, card, why)) return false;
            if (card.ID <= 0 || !ids.insert(card.ID).second) return (why = "ID must be positive and unique"), false;
            if (card.slot < 1 || card.slot > 5) return (why = "slot must lie in 1..5"), false;
            if (card.rarity < 1 || card.rarity > 4) return (why = "rarity must lie in 1..4"), false;
            if (card.set < 0 || card.set > 64) return (why = "set must lie in 0..64"), false;
            if (card.max_attributes.size() != static_cast<std::size_t>(EquipmentInfo::AttributeSlots))
                return (why = "max_attributes needs 13 values (attribute ids 1 to 11)"), false;
            for (int value : card.max_attributes)
                if (value < 0 || value > loaded.rules.maxAttributePower) return (why = "max_attributes out of range"), false;
            // These fields describe a player's copy of a card. The catalogue entry starts them at
            // nothing owned, whatever the line says.
            card.level = 0;
            card.cards = 0;
            card.owns = false;
            loaded.cards.push_back(std::move(card));
            return true;
        }))
        return false;
    // Possible only now that the card ids are known. The fault is reported against game.json,
    // since that is where the wrong id stands.
    for (int id : loaded.rules.startCards)
        if (!ids.count(id)) {
            error = gamePath.string() + ":" + std::to_string(LineOfKey(gameText, "startCards")) +
                    ": startCards names card " + std::to_string(id) + ", which cards.jsonl does not hold";
            return false;
        }

    std::set<std::pair<int, int>> boxKeys;
    std::set<int> boxIds;
    if (!ReadLines(root / "boxes.jsonl", error, [&](const std::string& line, std::string& why) {
            BoxPreview box;
            if (!ReadStrict(line, box, why)) return false;
            if (box.ID <= 0 || !boxIds.insert(box.ID).second) return (why = "ID must be positive and unique"), false;
            if (box.Size < 1 || box.Size > 13) return (why = "Size must lie in 1..13"), false;
            // The pair of stage and size is the key that Content::Box searches by, so a second box
            // with the same pair would leave one of them unreachable there.
            if (box.Stage < 0 || !boxKeys.insert({box.Stage, box.Size}).second)
                return (why = "one box per stage and size"), false;
            if (box.Coins < 0 || box.Cards < 0 || box.TimeToOpenSec < 0) return (why = "negative amount"), false;
            loaded.boxes.push_back(std::move(box));
            return true;
        }))
        return false;

    if (!ReadLines(root / "stages.jsonl", error, [&](const std::string& line, std::string& why) {
            StageDef stage;
            StageExtra extra;
            // The same line is read twice, once for the stage's info and once for its trophies,
            // and both reads must succeed.
            if (!ReadStrict(line, stage.info, why) || !ReadStrict(line, extra, why)) return false;
            // Keeps the position in the list equal to the id; the arena check of the tournaments
            // and the entry requirement of the teams count on it.
            if (stage.info.ID != static_cast<int>(loaded.stages.size()))
                return (why = "stages must be listed by ID from 0 without gaps"), false;
            if (extra.trophies < 0) return (why = "trophies must be given and not negative"), false;
            if (!loaded.stages.empty() && extra.trophies < loaded.stages.back().trophies)
                return (why = "trophies must not fall from one stage to the next"), false;
            // The three lists are parallel, one entry per reward step, so differing lengths would
            // leave a step without its type or amount.
            if (stage.info.RewardTypes.size() != stage.info.RewardMilestones.size() ||
                stage.info.RewardAmounts.size() != stage.info.RewardMilestones.size())
                return (why = "RewardMilestones, RewardTypes and RewardAmounts must have one entry each"), false;
            // Stage 0 is exempt and may have no milestones. For the others the emptiness test must
            // stand first, as the comparison reads element 0.
            if (stage.info.ID >= 1 &&
                (stage.info.RewardMilestones.empty() || stage.info.RewardMilestones[0] != extra.trophies))
                return (why = "RewardMilestones must begin with the stage's trophies"), false;
            stage.trophies = extra.trophies;
            loaded.stages.push_back(std::move(stage));
            return true;
        }))
        return false;
    if (loaded.stages.size() < 2) {
        error = (root / "stages.jsonl").string() + ": needs the tutorial stage 0 and at least stage 1";
        return false;
    }

    if (!ReadLines(root / "shop.jsonl", error, [&](const std::string& line, std::string& why) {
            OfferItemInfo deal;
            if (!ReadStrict(line, deal, why)) return false;
            // The ID is a kind and not a key, so several deals may share it and no duplicate check
            // is made.
            if (deal.ID < 1) return (why = "ID (the deal's kind) must be positive"), false;
            if (!DealRewardKnown(deal, loaded, why)) return false;
            const CurrencyKind currency = ReadCurrencyCode(deal.currency);
            if (currency != CurrencyKind::Coins && currency != CurrencyKind::Diamonds && currency != CurrencyKind::Free)
                return (why = "currency must be coins, diamonds or free"), false;
            // The range is tested before the cast because converting a float that does not fit an
            // int is undefined. The round trip then finds fractions: 2.5 becomes 2, which differs
            // from 2.5.
            if (!(deal.price >= 0) || deal.price > 1e6f || deal.price != static_cast<float>(static_cast<int>(deal.price)))
                return (why = "price must be a whole number from 0"), false;
            if (deal.max_purchases < 1) return (why = "max_purchases must be at least 1"), false;
            deal.times_purchased = 0;
            loaded.dealPool.push_back(std::move(deal));
            return true;
        }))
        return false;
    // A smaller pool would make DealsOfDay offer the same entry twice on one day.
    if (loaded.dealPool.size() < static_cast<std::size_t>(loaded.rules.dailyDeals)) {
        error = (root / "shop.jsonl").string() + ": holds fewer deals than dailyDeals in game.json";
        return false;
    }

    if (!ReadLines(root / "season_tasks.jsonl", error, [&](const std::string& line, std::string& why) {
            SeasonTask task;
            if (!ReadStrict(line, task, why)) return false;
            // Task n therefore sits at position n - 1: with two tasks loaded, the next line must
            // be number 3.
            if (task.number != static_cast<int>(loaded.seasonTasks.size()) + 1)
                return (why = "tasks must be listed by number from 1 without gaps"), false;
            if (task.ChallangeID < 1 || task.ChallangeID > 3) return (why = "ChallangeID must lie in 1..3"), false;
            if (task.GoalAmount < 1) return (why = "GoalAmount must be positive"), false;
            if (task.RequiredDiscipline < 0 || task.RequiredDiscipline > 4)
                return (why = "RequiredDiscipline must lie in 0..4"), false;
            // Both reward tracks are checked alike. The code "0" is accepted without being parsed;
            // any other must name something.
            for (const std::string* code : {&task.NormalReward, &task.PremiumReward})
                if (*code != "0" && !ReadRewardCode(*code, RewardDialect::SeasonTaskTrack).NamesSomething())
                    return (why = "reward " + *code + " names nothing"), false;
            loaded.seasonTasks.push_back(std::move(task));
            return true;
        }))
        return false;
    if (loaded.seasonTasks.empty()) {
        error = (root / "season_tasks.jsonl").string() + ": names no task";
        return false;
    }

    if (!ReadLines(root / "rivals.jsonl", error, [&](const std::string& line, std::string& why) {
            RivalNames names;
            if (!ReadStrict(line, names, why)) return false;
            if (names.nation <= 0 || names.names.empty()) return (why = "a nation above 0 with at least one name"), false;
            // Appends to what is there, so a nation may spread its names over several lines.
            auto& list = loaded.rivalNames[names.nation];
            list.insert(list.end(), names.names.begin(), names.names.end());
            return true;
        }))
        return false;
    if (loaded.rivalNames.empty()) {
        error = (root / "rivals.jsonl").string() + ": names no rival";
        return false;
    }

    nlohmann::json items = nlohmann::json::array();
    if (!ReadLines(root / "colours.jsonl", error, [&](const std::string& line, std::string& why) {
            ColourLine colour;
            if (!ReadStrict(line, colour, why)) return false;
            if (colour.key.empty() || !colour.value.is_object()) return (why = "a key and a value object"), false;
            // A braced list of pairs that each begin with a string becomes a JSON object, so this
            // adds one object with the members key and value.
            items.push_back({{"key", colour.key}, {"value", colour.value}});
            return true;
        }))
        return false;
    // Serialised once at load time, so the table is held as ready text of the form
    // {"items":[...]}. A file without colours gives an empty list and is not a fault.
    loaded.colourTable = nlohmann::json{{"items", items}}.dump();

    const auto championshipPath = root / "championships.json";
    std::string championshipText;
    if (!ReadFile(championshipPath, championshipText, error)) return false;
    if (!ReadStrict(championshipText, loaded.championship, why)) {
        error = championshipPath.string() + ": " + why;
        return false;
    }
    if (!CheckChampionship(loaded.championship, championshipText, championshipPath.string(), error)) return false;

    bool scheduleRead = false;
    if (!ReadLines(root / "tournaments.jsonl", error, [&](const std::string& line, std::string& why) {
            // The first line that is not skipped holds the schedule and each later one a
            // tournament, so the flag and not the line number tells them apart; comments may stand
            // above the schedule.
            if (!scheduleRead) {
                scheduleRead = true;
                TournamentSchedule& schedule = loaded.tournamentSchedule;
                if (!ReadStrict(line, schedule, why)) return false;
                if (schedule.start < 0) return (why = "start must not be negative"), false;
                if (schedule.minStage < 1) return (why = "minStage must be at least 1"), false;
                if (schedule.resultTokenWord.empty()) return (why = "resultTokenWord must be given"), false;
                return true;
            }
            TournamentDef tournament;
            if (!ReadStrict(line, tournament, why)) return false;
            if (!CheckTournament(tournament, loaded, why)) return false;
            loaded.tournaments.push_back(std::move(tournament));
            return true;
        }))
        return false;
    // Also catches a file without any record, where not even the schedule was read.
    if (loaded.tournaments.empty()) {
        error = (root / "tournaments.jsonl").string() + ": needs the schedule line and at least one tournament";
        return false;
    }
    // Placed after stages.jsonl and rivals.jsonl, whose contents its checks consult.
    if (!LoadTeamContent(root, loaded, error)) return false;
    // data/server/ names its folder only after the separator is dropped.
    const std::filesystem::path server = root.has_filename() ? root : root.parent_path();
    // The parent is the folder beside the server's own: "data/server" and "data/server/" both lead
    // to "data".
    if (!LoadTranslations(server.parent_path(), loaded, error)) return false;

    // The last step, reached only when no file was refused, so the caller gets either the complete
    // new content or keeps the old.
    content = std::move(loaded);
    return true;
}

}  // namespace server
