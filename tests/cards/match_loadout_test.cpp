// The loadout side of a match: the local entry takes its discipline's loadout, every entry
// its nation's colours; end to end from what the game server sent to the skier on the track.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "cards/all_equipment_data.h"
#include "cards/equipment_colors.h"
#include "cards/match_loadout.h"
#include "engine/assets.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "profile/player_manager.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/player_data.h"
#include "race/race_records.h"
#include "support/client_fixture.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

TEST(MatchLoadoutTest, LocalAttributesAreTheDisciplineRowAndItsPower) {
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::PowerGrid powers{};
    for (int id = 0; id < LoadoutGrids::AttributeColumns; ++id) totals[3][static_cast<std::size_t>(id)] = 100 * id;
    powers[1][3] = 654;
    const race::BaseAttributes a = MatchLoadout::LoadoutAttributes(totals, powers, 1, 3);
    EXPECT_EQ(a.Speed, 100);
    EXPECT_EQ(a.Stamina, 400);
    EXPECT_EQ(a.maxBoostSpeed, 500);
    EXPECT_EQ(a.BoostPickUp, 700);
    EXPECT_EQ(a.HoldBreath, 1100);
    EXPECT_EQ(a.AttributePower, 654) << "column 12 is no attribute; the power comes from its own grid";

    testing_support::LogCapture log(true);
    for (const auto& [sport, discipline] : {std::pair{1, 9}, std::pair{1, -1}, std::pair{7, 3}}) {
        const race::BaseAttributes blank = MatchLoadout::LoadoutAttributes(totals, powers, sport, discipline);
        EXPECT_EQ(blank.Speed, 0);
        EXPECT_EQ(blank.AttributePower, 0);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
}

// The catalogue of the player: a Sprint loadout with three cards of the Sprint set (a full
// set), four at level 13 and one at level 1, and a card equipped nowhere.
constexpr const char* kCatalogue = R"({"equipList": [
    {"ID": 11, "sport": 1, "slot": 1, "rarity": 2, "set": 2, "level": 13, "loadout": "2", "owns": true,
     "max_attributes": [0, 1000, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"ID": 12, "sport": 1, "slot": 2, "rarity": 2, "set": 2, "level": 13, "loadout": "2", "owns": true,
     "max_attributes": [0, 1000, 0, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"ID": 13, "sport": 1, "slot": 3, "rarity": 2, "set": 2, "level": 13, "loadout": "24", "owns": true,
     "max_attributes": [0, 1000, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"ID": 14, "sport": 1, "slot": 4, "rarity": 1, "set": 0, "level": 13, "loadout": "2", "owns": true,
     "max_attributes": [0, 1000, 0, 0, 0, 0, 0, 0, 5000, 0, 0, 0, 0]},
    {"ID": 15, "sport": 1, "slot": 5, "rarity": 1, "set": 0, "level": 1, "loadout": "12", "owns": true,
     "max_attributes": [0, 1000, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 2500, 0]},
    {"ID": 16, "sport": 1, "slot": 1, "rarity": 4, "set": 2, "level": 9, "loadout": "", "owns": true,
     "max_attributes": [0, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 0]}]})";

constexpr const char* kColours = R"({"items": [
    {"key": "12", "value": {"Suit": "#FF0000", "Chest": "#00FF00", "Waist": "#0000FF", "Gloves": "#FFFFFF",
     "Skin": "#FFCC99", "Beard": "#333333", "BootsInner": "#111111", "BootsOuter": "#222222", "Rifle": "#444444"}},
    {"key": "7", "value": {"Suit": "not a colour"}}]})";

// The road of a known player, with this catalogue and colour table.
void RouteKnownPlayer(FakeServer& server) {
    testing_support::canned::RouteStartupRoad(
        server, R"({"userID": 42, "user_name": "Kari", "nationality": 12, "level": 3, "max_stage": 2})");
    server.Route("getEquipment.php", Reply::Ok(kCatalogue));
    server.Route("getCurrentChallange.php", Reply::Ok(R"({"Challange": [{"Season": "Winter"}]})"));
    server.Route("getShopData.php", Reply::Ok(R"({"DailyDeals": [], "RotationPosition": 1,
                                                  "ResetTime": "2030-01-01 00:00:00"})"));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": [{"ID": 0}, {"ID": 1}]})"));
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 1, "PlayerInfo": []})"));
    server.Route("CountryColors.JSON", Reply::Ok(kColours));
}

// A Sprint match record as the match request answers it: the server's own numbers for the
// local entry, which the loadout replaces, and a computer skier of a nation the colour table lacks.
nlohmann::json SprintMatch() {
    nlohmann::json attrs = {{"Speed", 1},         {"Strenght", 1},
                            {"Aerodynamics", 1},  {"Stamina", 1},
                            {"maxBoostSpeed", 1}, {"BoostStartingCapacity", 1},
                            {"BoostPickUp", 1},   {"ShootingStand", 1},
                            {"ShootingProne", 1}, {"HearthRateSlowdown", 1},
                            {"HoldBreath", 1},    {"AttributePower", 1}};
    nlohmann::json npc = attrs;
    npc["Speed"] = 5000;
    nlohmann::json record = {
        {"Sport", 1},
        {"Discipline", 2},
        {"trackInfo", {{"arenaID", 1}, {"venueID", 0}, {"discipline", 2}}},
        {"maxNpcPowerDifference", 1000},
        {"maxAttributePower", 12000},
        {"Opponents",
         {{{"isUser", true}, {"opponentID", 42}, {"name", "Kari"}, {"nationality", 12}, {"attributes", attrs}},
          {{"isUser", false},
           {"opponentID", 7},
           {"name", "Rival"},
           {"nationality", 99},
           {"attributes", npc},
           {"playerBehaviour",
            {{"boostFrequencyMin", 5},
             {"boostFrequencyMax", 10},
             {"boostDurationMin", 1},
             {"boostDurationMax", 2},
             {"shootingTimeMin", 20},
             {"shootingTimeMax", 30},
             {"missedTargets", {1, 0}}}}}}}};
    race_test::AddSpeedRanges(record);
    return record;
}

class MatchLoadoutRoad : public testing_support::ClientFixture {
protected:
    void TearDown() override {
        race::MatchInfo::instance.reset();
        AllEquipmentData::instance.reset();
        ClientFixture::TearDown();
    }
};

TEST_F(MatchLoadoutRoad, TheLocalSkierRacesWithItsDisciplinesLoadoutFromTheServersCatalogue) {
    RouteKnownPlayer(server);
    app::Client client(Options(), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    ASSERT_TRUE(log.ContainsText("unreadable colour item skipped: 7")) << "the damaged item did not stop start-up";

    auto match = race::MatchInfo::FromJson(SprintMatch().dump());
    ASSERT_TRUE(match);
    MatchLoadout::PrepareMatchEntries(*match, 1, 2);
    auto load = engine::Assets::LoadTrackAsync(match->TrackAssetKey());
    ASSERT_TRUE(RunUntil(client, [&] { return load->IsDone(); }));
    ASSERT_TRUE(load->Succeeded()) << load->Error();
    match->trackToSpawn = std::make_shared<const nlohmann::json>(load->Json());
    race::MatchInfo::instance = match;
    client.runtime().scenes().LoadSceneAsync("RaceScene", engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil(client, [] {
        race::GameplayManager* manager = race::GameplayManager::instance();
        return manager != nullptr && manager->localPlayerData != nullptr;
    }));

    // The Sprint totals: Speed 4 x 1000 + 16 % of 1000 raised by 1.2, Aerodynamics 2000 by
    // 1.5, Stamina 300 by 1.4, the rest as the cards carry them at their levels; the power is
    // their sum over 11. The unequipped Legendary skis count nowhere.
    const race::OpponentInfo& local = *race::GameplayManager::instance()->localPlayerData->opponentInfo;
    EXPECT_TRUE(local.isUser);
    const race::BaseAttributes& a = local.attributes;
    EXPECT_EQ(a.Speed, 4992);
    EXPECT_EQ(a.Strenght, 400);
    EXPECT_EQ(a.Aerodynamics, 3000);
    EXPECT_EQ(a.Stamina, 420);
    EXPECT_EQ(a.maxBoostSpeed, 0);
    EXPECT_EQ(a.ShootingStand, 5000);
    EXPECT_EQ(a.ShootingProne, 1600);
    EXPECT_EQ(a.HoldBreath, 400);
    EXPECT_EQ(a.AttributePower, 1437);
    EXPECT_EQ(PlayerManager::Instance()->LoadoutPowers[1][2], 1437);
    // The skier's race speed follows from the loadout, not from the server's placeholder numbers.
    EXPECT_FLOAT_EQ(race::GameplayManager::instance()->localPlayerAttributes->plainSpeed,
                    race::PlayerAttributes::Map(4992, 12000, 3.5f, 4.2f));

    // Colours: the player's nation from the table, the rival's unknown nation the default set.
    EXPECT_FLOAT_EQ(local.colors.Suit.r, 1.0f);
    EXPECT_FLOAT_EQ(local.colors.Suit.g, 0.0f);
    EXPECT_FLOAT_EQ(local.colors.Skis.r, 1.0f) << "the skis wear the suit colour";
    EXPECT_FLOAT_EQ(local.colors.Poles.g, 1.0f) << "the poles wear the chest colour";
    const race::OpponentInfo& rival = *match->Opponents[1];
    EXPECT_FLOAT_EQ(rival.colors.Suit.g, 1.0f);
    EXPECT_EQ(rival.attributes.Speed, 5000) << "a computer skier keeps the server's attributes";
}

TEST_F(MatchLoadoutRoad, AColourTableThatIsNoTableStopsOnTheErrorPanel) {
    RouteKnownPlayer(server);
    server.Route("CountryColors.JSON", Reply::Ok("<html>maintenance</html>"));
    app::Client client(Options(), trace);
    client.Boot();
    EXPECT_FALSE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "Homescreen"; }, 8.0));
    ASSERT_NE(ErrorMessage::instance.Get(), nullptr);
    ASSERT_TRUE(ErrorMessage::instance->GO);
    EXPECT_TRUE(ErrorMessage::instance->GO->activeSelf()) << "the panel with its Reload is up";
    EXPECT_NE(ErrorMessage::instance->ErrorText->text().find("The nation colour table could not be read"),
              std::string::npos);
    EXPECT_LT(PlayerManager::Instance()->GateFlagsSet(), 7);
}

}  // namespace
