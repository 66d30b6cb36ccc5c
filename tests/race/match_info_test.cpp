/*
 * Checks how a match record is read from JSON text and what is later worked out from it. Most
 * tests pass text to MatchInfo::FromJson, which returns a record or nothing and reports broken
 * text through an error string, while values of a wrong kind only cause a warning. The remaining
 * tests build the track's asset key from a record and replace the local entry's attributes with a
 * loadout. Random state and the game data holder are shared by the process, so the tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/random.h"
#include "race/game_data_holder.h"
#include "race/match_info.h"
#include "race/race_services.h"
#include "race_records.h"
#include "support/log_capture.h"

namespace {

using race::DisciplineType;
using race::MatchInfo;

TEST(MatchInfoJson, ReadsEveryKeyOfTheServersForm) {
    // The base record has discipline 4, one computer entry beside the local one, arena 7 and venue
    // 1. The lines below add or replace keys so that the values differ from the defaults.
    nlohmann::json j = race_test::MatchRecord(4, 1, 7, 1);
    j["bilboard"] = 8;
    j["handicap"] = 12.5;
    j["Weather"] = 2;
    j["coins_gained"] = "120";
    j["isTournament"] = true;
    j["minTournamentPosition"] = 3;
    j["Opponents"][1]["TeamName"] = "Skiers";
    j["Opponents"][1]["specialName"] = 4;
    j["Opponents"][1]["level"] = "12";
    j["Opponents"][1]["PersonalBest"] = 600.25;
    std::string error;
    auto info = MatchInfo::FromJson(j.dump(), &error);
    // An assertion rather than an expectation, because the lines below dereference the record.
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->bilboard, 8);
    EXPECT_EQ(info->Discipline, DisciplineType::MassStart);
    EXPECT_EQ(info->trackInfo.arenaID, 7);
    EXPECT_EQ(info->trackInfo.venueID, 1);
    EXPECT_EQ(info->trackInfo.discipline, DisciplineType::MassStart);
    EXPECT_FLOAT_EQ(info->handicap, 12.5f);
    EXPECT_EQ(info->Weather, 2);
    EXPECT_EQ(info->maxAttributePower, 12000);
    EXPECT_FLOAT_EQ(info->maxNPCDownHillSpeed, 5.5f);
    EXPECT_EQ(info->coins_gained, "120");
    EXPECT_TRUE(info->isTournament);
    EXPECT_EQ(info->minTournamentPosition, 3);
    ASSERT_EQ(info->Opponents.size(), 2u);
    const auto& npc = *info->Opponents[1];
    EXPECT_FALSE(npc.isUser);
    EXPECT_EQ(npc.opponentID, 200);
    EXPECT_EQ(npc.TeamName, "Skiers");
    EXPECT_EQ(npc.specialName, 4);
    EXPECT_EQ(npc.level, "12");
    EXPECT_TRUE(npc.HasPersonalBest());
    EXPECT_EQ(npc.attributes.Speed, 5000);
    EXPECT_EQ(npc.attributes.AttributePower, 55000);
    EXPECT_FLOAT_EQ(npc.playerBehaviour.shootingTimeMax, 30.0f);
    EXPECT_EQ(npc.playerBehaviour.missedTargets, (std::vector<int>{1, 0, 2, 1}));
    EXPECT_EQ(npc.fakeSplitTimeData.time.size(), 5u);
    EXPECT_EQ(npc.fakeSplitTimeData.missedTargets[1], 1);
    // The local entry is found by its user flag: it has id 100, while the computer entry checked
    // above has id 200.
    EXPECT_EQ(info->LocalEntry()->opponentID, 100);
}

TEST(MatchInfoJson, MissingKeysKeepTheDefaultsOfAFreshRecord) {
    std::set<int> tiles;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        // The tile is drawn at random when a record is created, so seeding on each pass makes the
        // 200 draws repeatable and enough to show all seven tiles.
        engine::Random::InitState(seed);
        auto info = MatchInfo::FromJson("{\"Opponents\":[{\"isUser\":true}]}");
        ASSERT_TRUE(info);
        tiles.insert(info->bilboard);
        EXPECT_EQ(info->Discipline, DisciplineType::Pursuit);
        EXPECT_EQ(info->Sport, 1);
        EXPECT_EQ(info->trophies_gained, "0");
        EXPECT_EQ(info->stars_gained, "0");
        EXPECT_EQ(info->maxAttributePower, 0);
        EXPECT_FALSE(info->isTutorial);
        EXPECT_FALSE(info->Opponents[0]->HasPersonalBest());
        EXPECT_EQ(info->Opponents[0]->result, 0.0f);
    }
    // Tile 8 can still arrive from the server, as the test above reads it; only the random default
    // stays within 1 to 7.
    EXPECT_EQ(tiles, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << "a fresh record never draws tile 8";
}

TEST(MatchInfoJson, KeysAreExactAndUnknownOnesIgnored) {
    // The value 2 would give Sprint, so a reader that ignored letter case would be caught: the
    // discipline has to remain at its default, Pursuit.
    auto info = MatchInfo::FromJson(R"({"discipline": 2, "DISCIPLINE": 2, "Extra": {"x": 1}, "Weather": 1})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Discipline, DisciplineType::Pursuit);
    EXPECT_EQ(info->Weather, 1);
}

TEST(MatchInfoJson, BrokenTextFailsAndEmptyTextGivesNoRecord) {
    struct Case {
        const char* text;
        bool error;
    };
    // Blank text means there is no record and leaves the error empty, so a caller can tell it from
    // broken text. Valid JSON whose top level is an array or a number counts as broken, since a
    // record must be an object.
    const Case cases[] = {
        {"", false},      {"   \n", false}, {"Error: no match", true}, {"{\"Discipline\": 2", true},
        {"[1, 2]", true}, {"5", true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MatchInfo::FromJson(c.text, &error)) << c.text;
        EXPECT_EQ(!error.empty(), c.error) << c.text << " -> " << error;
    }
}

// The server's records are read the lenient way: numbers sent as text read as numbers, 0 and 1 as
// flags, and a value of any other wrong kind keeps its field's default (one log line naming it)
// while the rest of the record is read.
TEST(MatchInfoJson, AValueOfTheWrongKindIsPassedOverAndTheRestRead) {
    struct Case {
        const char* text;
        const char* logged;  // the field path in the warning; null: nothing passed over
        std::function<void(const MatchInfo&)> check;
    };
    const Case cases[] = {
        {R"({"handicap": "soon", "Weather": 2})", "handicap",
         [](const MatchInfo& m) {
             EXPECT_EQ(m.handicap, 0.0f);
             EXPECT_EQ(m.Weather, 2);
         }},
        {R"({"Opponents": [{"attributes": {"Speed": "fast", "Stamina": 40}, "name": "A"}]})",
         "Opponents[0].attributes.Speed",
         [](const MatchInfo& m) {
             // A bad value costs only its own field: Stamina in the same nested object and the
             // name beside that object are still read. The warning gives the full path, including
             // the list index.
             ASSERT_EQ(m.Opponents.size(), 1u);
             EXPECT_EQ(m.Opponents[0]->attributes.Speed, 0);
             EXPECT_EQ(m.Opponents[0]->attributes.Stamina, 40);
             EXPECT_EQ(m.Opponents[0]->name, "A");
         }},
        {R"({"Opponents": {"isUser": true}, "Wind": 3})", "Opponents",
         [](const MatchInfo& m) {
             // An object where a list is expected is not treated as a list of one; the list stays
             // empty and the keys after it are read.
             EXPECT_TRUE(m.Opponents.empty());
             EXPECT_EQ(m.Wind, 3);
         }},
        {R"({"Opponents": [7, {"opponentID": 9}]})", "Opponents[0]",
         [](const MatchInfo& m) {
             // A list element of the wrong kind still takes up its place as a default entry, so
             // the entries after it keep their index.
             ASSERT_EQ(m.Opponents.size(), 2u);
             EXPECT_EQ(m.Opponents[0]->opponentID, 0);
             EXPECT_EQ(m.Opponents[1]->opponentID, 9);
         }},
        {R"({"maxAttributePower": "12000", "handicap": "2.5", "isTutorial": 1, "Discipline": "2",
            "Opponents": [{"isUser": "1", "level": "12", "playerBehaviour": {"missedTargets": ["1", 2]}}]})",
         nullptr,
         [](const MatchInfo& m) {
             EXPECT_EQ(m.maxAttributePower, 12000);
             EXPECT_EQ(m.handicap, 2.5f);
             EXPECT_TRUE(m.isTutorial);
             EXPECT_EQ(m.Discipline, DisciplineType::Sprint);
             ASSERT_EQ(m.Opponents.size(), 1u);
             EXPECT_TRUE(m.Opponents[0]->isUser);
             // The level is a text field, so its digits stay text while the quoted numbers around
             // it are converted.
             EXPECT_EQ(m.Opponents[0]->level, "12");
             EXPECT_EQ(m.Opponents[0]->playerBehaviour.missedTargets, (std::vector<int>{1, 2}));
         }},
        {R"({"coins_gained": 120, "trackInfo": [1], "bilboard": null})", "coins_gained",
         [](const MatchInfo& m) {
             // Conversion runs from text to number but not back: a bare 120 is no value for a text
             // field, which keeps its default "0".
             EXPECT_EQ(m.coins_gained, "0");
             EXPECT_EQ(m.trackInfo.arenaID, 0);
             EXPECT_GE(m.bilboard, 1) << "a null tile keeps the tile drawn for the fresh record";
             EXPECT_LE(m.bilboard, 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps earlier warnings out of the count of zero that the
        // lenient case expects.
        testing_support::LogCapture log(true);
        std::string error;
        auto info = MatchInfo::FromJson(c.text, &error);
        ASSERT_TRUE(info) << error;
        EXPECT_TRUE(error.empty()) << error;
        if (c.logged) {
            // The quotes around the path make the match exact at both ends: 'Opponents' is not
            // satisfied by a warning about 'Opponents[0]'.
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string("'") + c.logged + "'"));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
        }
        // A failed assertion inside a check returns from that function only, so the remaining
        // cases still run.
        c.check(*info);
    }
}

TEST(MatchInfoJson, NumbersConvertBetweenIntegerAndRealFields) {
    auto info = MatchInfo::FromJson(R"({"Weather": 2.9, "handicap": 15, "maxAttributePower": 1e12})");
    ASSERT_TRUE(info);
    // The fraction is cut off, not rounded: 2.9 becomes 2. A value too large for the field, such
    // as 1e12, stops at the largest int, because converting it directly would be undefined
    // behaviour in C++.
    EXPECT_EQ(info->Weather, 2);
    EXPECT_FLOAT_EQ(info->handicap, 15.0f);
    EXPECT_EQ(info->maxAttributePower, std::numeric_limits<int>::max());
}

TEST(MatchInfoTrackKey, NamesTheDisciplineOfTheCatalogue) {
    // The holder is global; emptying it keeps data set elsewhere in the test program from
    // affecting the keys.
    race::GameDataHolder::SetInstance(nullptr);
    struct Case {
        DisciplineType discipline;
        const char* key;
    };
    // The file name is built as arena, venue, discipline, so arena 3 and venue 1 give "3_1_". The
    // last case uses a number that no named discipline here has.
    const Case cases[] = {
        {DisciplineType::Individual, "Assets/Tracks/3_1_Individual.json"},
        {DisciplineType::Sprint, "Assets/Tracks/3_1_Sprint.json"},
        {DisciplineType::Pursuit, "Assets/Tracks/3_1_Pursuit.json"},
        {DisciplineType::MassStart, "Assets/Tracks/3_1_MassStart.json"},
        // A discipline the catalogue lacks falls back to the Individual settings.
        {static_cast<DisciplineType>(9), "Assets/Tracks/3_1_Individual.json"},
    };
    testing_support::LogCapture log(true);
    for (const Case& c : cases) {
        MatchInfo info;
        info.Discipline = c.discipline;
        info.trackInfo.arenaID = 3;
        info.trackInfo.venueID = 1;
        EXPECT_EQ(info.TrackAssetKey(), c.key);
    }
    EXPECT_TRUE(log.ContainsText("Discipline type not found. Returning Individual!!"));
    EXPECT_EQ(MatchInfo::TrackAssetKey(1, 0, DisciplineType::Individual), "Assets/Tracks/1_0_Individual.json");
}

// Each answer encodes the arguments it was asked with, so a wrong discipline, id or sport shows up
// in the result. Discipline 2 with id 5 gives 2005, and sport 1 with discipline 2 gives power
// 100002.
class LoadoutServices : public race::RaceServices {
public:
    bool HasLoadout() const override { return true; }
    int GetLoadoutAttribute(DisciplineType d, int id) const override { return static_cast<int>(d) * 1000 + id; }
    int GetLoadoutPower(int sport, DisciplineType d) const override { return sport * 100000 + static_cast<int>(d); }
};

TEST(MatchInfoLoadout, LocalEntryTakesTheDisciplinesLoadoutAndPower) {
    auto info = MatchInfo::FromJson(race_test::MatchRecord(2, 2).dump());
    ASSERT_TRUE(info);
    // This is a copy, taken before the loadout is applied; a reference would follow the change and
    // the comparison below could not fail.
    const race::BaseAttributes before = info->Opponents[1]->attributes;
    info->ApplyLocalLoadout(LoadoutServices{});
    const race::BaseAttributes& a = info->LocalEntry()->attributes;
    // Ids run from 1 to 11. The two checks after the loop tie the ends to named fields, Speed to
    // id 1 and HoldBreath to id 11, so a shifted mapping is noticed.
    for (int id = 1; id <= 11; ++id) EXPECT_EQ(a.ById(id), 2000 + id) << id;
    EXPECT_EQ(a.Speed, 2001);
    EXPECT_EQ(a.HoldBreath, 2011);
    EXPECT_EQ(a.AttributePower, 100002);
    EXPECT_EQ(info->Opponents[1]->attributes.Speed, before.Speed) << "computer entries keep theirs";

    auto untouched = MatchInfo::FromJson(race_test::MatchRecord(2, 0).dump());
    // The base services offer no loadout, so the Speed of 6000 that came with the record has to
    // survive.
    untouched->ApplyLocalLoadout(race::RaceServices{});
    EXPECT_EQ(untouched->LocalEntry()->attributes.Speed, 6000) << "no loadout known: nothing changes";
}

}  // namespace
