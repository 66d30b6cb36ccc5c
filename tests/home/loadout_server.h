/*
 * Keeps a small card collection and a coin balance behind a fake game server's scripts, so that a
 * client's requests change what its next download shows. Route registers the handlers: the equip
 * and level-up ones edit the cards in place, and the catalogue and profile ones write the present
 * state out as JSON. A mutex covers both cards and coins, because handlers and the test may touch
 * them from different threads. Which disciplines a card is equipped in is a string of digits, one
 * per discipline, such as "1234".
 */
#pragma once

// A fake game server's card collection for the loadout screen: the catalogue it sends and
// the equip and level-up scripts that change it, as the game server would.

#include <algorithm>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "cards/all_equipment_data.h"
#include "home/home_fixture.h"
#include "profile/card_upgrade_tables.h"

namespace home_test {

struct ServerCard {
    int id = 0;
    int slot = 1;
    int rarity = 1;
    int set = 0;
    int level = 1;
    int cards = 0;
    std::string loadout;
    bool owns = true;
    std::vector<int> max = std::vector<int>(13, 0);

    // Current values and power are worked out from max and level on every call, so a level-up only
    // has to raise level. Card 1 at level 3 has 300 + 150 + 600 = 1050, and the whole-number
    // division by 11 gives powerLevel 95.
    std::string Json() const {
        std::ostringstream out;
        std::vector<int> current(13, 0);
        int sum = 0;
        for (std::size_t j = 0; j < 13; ++j) {
            current[j] = AllEquipmentData::GetAttributeValue(max[j], level);
            sum += current[j];
        }
        auto list = [](const std::vector<int>& v) {
            std::string s;
            for (int x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
            return "[" + s + "]";
        };
        out << R"({"ID": )" << id << R"(, "sport": 1, "slot": )" << slot << R"(, "rarity": )" << rarity
            << R"(, "set": )" << set << R"(, "name": "Card )" << id << R"(", "brand": "Nordic", "info": "About )" << id
            << R"(", "level": )" << level << R"(, "cards": )" << cards << R"(, "loadout": ")" << loadout
            << R"(", "owns": )" << (owns ? "true" : "false") << R"(, "max_attributes": )" << list(max)
            << R"(, "current_attributes": )" << list(current) << R"(, "powerLevel": )" << sum / 11 << "}";
        return out.str();
    }
};

// The known player of Profile() with another coin balance.
inline std::string ProfileWithCoins(int coins) {
    std::string profile = Profile(50);
    const std::string key = R"("coins": 250)";
    profile.replace(profile.find(key), key.size(), "\"coins\": " + std::to_string(coins));
    return profile;
}

class LoadoutServer {
public:
    // Card 1 (skis, set 1, level 3, upgradable) and cards 3 to 6 (set 1) are equipped
    // everywhere; card 2 (stronger skis) and card 8 (stronger boots) are spare; card 7 is not owned.
    LoadoutServer() {
        auto card = [](int id, int slot, int rarity, int set, int level, int cards, std::string loadout) {
            ServerCard c;
            c.id = id;
            c.slot = slot;
            c.rarity = rarity;
            c.set = set;
            c.level = level;
            c.cards = cards;
            c.loadout = std::move(loadout);
            return c;
        };
        cards_.push_back(card(1, 1, 1, 1, 3, 10, "1234"));
        cards_.back().max[1] = 1000;
        cards_.back().max[4] = 500;
        cards_.back().max[9] = 2000;
        cards_.push_back(card(2, 1, 2, 2, 3, 1, ""));
        cards_.back().max[1] = 4000;
        cards_.back().max[9] = 1000;
        // Slots 2 to 5 get cards 3 to 6, one ID above the slot.
        for (int slot = 2; slot <= 5; ++slot) {
            cards_.push_back(card(slot + 1, slot, 1, 1, 1, 0, "1234"));
            cards_.back().max[2] = 1000;
        }
        cards_.push_back(card(7, 2, 3, 2, 0, 0, ""));
        cards_.back().owns = false;
        cards_.push_back(card(8, 3, 2, 2, 3, 0, ""));
        cards_.back().max[2] = 1000;
    }

    double equipDelay = 0.0;  // of equipCards.php, to press again while it is in flight

    int coins() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return coins_;
    }

    // The handlers keep this, so the object must stay where it is while requests can still arrive.
    // Those that edit cards lock the mutex themselves; the other two leave that to Catalogue() and
    // coins().
    void Route(testing_support::FakeServer& server) {
        server.Route("getEquipment.php", [this](const FakeServer::Request&) { return Reply::Ok(Catalogue()); });
        server.Route("getPlayerProfile.php",
                     [this](const FakeServer::Request&) { return Reply::Ok(ProfileWithCoins(coins())); });
        server.Route("equipCard.php", [this](const FakeServer::Request& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            const int equip = std::stoi(r.Field("equipID"));
            for (char digit : r.Field("loadout")) {
                ServerCard* incoming = Find(equip);
                if (incoming == nullptr) break;
                // The digit is first removed from every card of the slot, the incoming one
                // included, so one card per slot holds it and a repeated equip adds no second
                // digit. Equipping card 2 for "1" turns card 1's "1234" into "234" and card 2's ""
                // into "1".
                for (ServerCard& c : cards_)
                    if (c.slot == incoming->slot) Remove(c.loadout, digit);
                incoming->loadout += digit;
            }
            return Reply::Ok("");
        });
        server.Route("card_levelup.php", [this](const FakeServer::Request& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            ServerCard* c = Find(std::stoi(r.Field("cardID")));
            if (c == nullptr) return Reply::Ok("Error");
            // Both costs are read at the old level, so the level may rise only after them. For
            // card 1 the coins go from 250 to 200. Nothing is refused for lack of cards or coins;
            // a test that needs a refusal routes its own reply.
            c->cards -= CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, c->rarity, c->level);
            coins_ -= CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, c->rarity, c->level);
            c->level += 1;
            return Reply::Ok("");
        });
        server.Route("equipCards.php", [this](const FakeServer::Request& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            const char digit = r.Field("loadout").empty() ? '1' : r.Field("loadout")[0];
            // Removal comes first, because a card may be in both lists: card 3 loses its digit
            // here and gets it back below, ending with it once.
            for (int id : Ids(r.Field("toUnequip")))
                if (ServerCard* c = Find(id)) Remove(c->loadout, digit);
            for (int id : Ids(r.Field("toEquip")))
                if (ServerCard* c = Find(id)) c->loadout += digit;
            return Reply::Ok("").Delayed(equipDelay);
        });
    }

    std::string Catalogue() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string list;
        for (const ServerCard& c : cards_) list += (list.empty() ? "" : ", ") + c.Json();
        return R"({"equipList": [)" + list + "]}";
    }

private:
    // Call with the mutex held. The pointer stays valid because no card is added or removed after
    // the constructor.
    ServerCard* Find(int id) {
        for (ServerCard& c : cards_)
            if (c.id == id) return &c;
        return nullptr;
    }
    static void Remove(std::string& loadout, char digit) {
        loadout.erase(std::remove(loadout.begin(), loadout.end(), digit), loadout.end());
    }
    // "2;3;8;" gives 2, 3 and 8; empty parts are skipped, and an empty list gives no IDs.
    static std::vector<int> Ids(const std::string& list) {
        std::vector<int> ids;
        std::stringstream in(list);
        std::string part;
        while (std::getline(in, part, ';'))
            if (!part.empty()) ids.push_back(std::stoi(part));
        return ids;
    }

    // Not recursive: coins() and Catalogue() lock it, so neither may be called from code that
    // already holds it.
    mutable std::mutex mutex_;
    std::vector<ServerCard> cards_;
    int coins_ = 250;
};

}  // namespace home_test
