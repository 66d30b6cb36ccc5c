// What the tournament and news layer does when its settings assets are missing or wrong.

#include <gtest/gtest.h>

#include "engine/paths.h"
#include "tournament/tournament_fixture.h"

namespace {

using testing_support::FakeTransport;

// Tests in this class choose which settings assets exist, drop what was loaded before, and then
// call ServerApi or the settings classes over the base's fake transport. Pointing the data root at
// a directory and resetting the singletons belong together: without the reset, an instance loaded
// earlier would answer in place of the new assets.
class ServerApiSetUp : public tournament_tests::PlayerOverFakeTransport {
protected:
    testing_support::TempDir data;

    // A null argument writes no file, which is how a test gets a missing asset. The root is set
    // before the resets, so whatever loads next reads from this directory.
    void UseSettings(const char* urlSettings, const char* tournamentSettings) {
        if (urlSettings != nullptr) {
            data.WriteFile("settings/URLSettings.json", urlSettings);
        }
        if (tournamentSettings != nullptr) {
            data.WriteFile("settings/TournamentSettings.json", tournamentSettings);
        }
        engine::Paths::SetDataRoot(data.Path());
        URLSettings::ResetForTests();
        TournamentSettings::ResetForTests();
        ServerApi::ResetForTests();
    }
};

TEST_F(ServerApiSetUp, WithoutUsableAddressesEveryOperationFailsAndNothingIsSent) {
    struct Case {
        const char* what;
        const char* asset;
        // Null asks for no particular line; the case is then judged by the failed calls alone.
        const char* logged;
    };
    const std::vector<Case> cases{
        {"missing asset", nullptr, "URLSettings could not be loaded"},
        {"not JSON", "{oops", "URLSettings could not be loaded"},
        {"relative GameURL", R"({"GameURL": "game/", "TestURL": "game/test/"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that "missing asset" cannot find a file left by
        // another case.
        testing_support::TempDir fresh;
        if (c.asset != nullptr) {
            fresh.WriteFile("settings/URLSettings.json", c.asset);
        }
        engine::Paths::SetDataRoot(fresh.Path());
        URLSettings::ResetForTests();
        ServerApi::ResetForTests();
        // Cleared after the resets and before the first call, so the expected line must come from
        // this case.
        log.Clear();
        const auto join = Await(ServerApi::JoinTournamentEngine(1, "t", 0));
        EXPECT_TRUE(join.Failed());
        // All three kinds of bad address give the caller the same set-up error; only the log tells
        // them apart.
        EXPECT_EQ(join.error, ServerApi::SetUpError());
        EXPECT_TRUE(Await(ServerApi::GetTournaments()).Failed());
        EXPECT_TRUE(Await(ServerApi::GetNews("NOR", "1")).Failed());
        // The recorded requests are not cleared between cases, so one sent in an earlier round
        // would still show up here.
        EXPECT_TRUE(transport.Requests().empty());
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged));
        }
    }
}

// Each faulty case spoils one asset and keeps the other sound, so the expected line can only come
// from the spoiled one. Keys must match in exact letter case: "gameurl" counts as a missing
// GameURL, and "resultTokenWord" as a missing word.
TEST_F(ServerApiSetUp, AddressesAndTokenWordAreReadOnlyAsTexts) {
    const char* urls = R"({"GameURL": "http://game.test/", "TestURL": "http://game.test/test/"})";
    const char* word = R"({"ResultTokenWord": "sekrit"})";
    struct Case {
        const char* what;
        const char* urlAsset;
        const char* tournamentAsset;
        // Matched as a part of the message, so the lines for a list at the top level can stop
        // before the rest of the text.
        const char* logged;  // the error line, or nullptr when both load
    };
    const std::vector<Case> cases{
        {"both sound", urls, word, nullptr},
        {"GameURL a number", R"({"GameURL": 1, "TestURL": "http://game.test/test/"})", word,
         "URLSettings could not be loaded from the settings assets: GameURL and TestURL must be texts"},
        {"TestURL missing", R"({"GameURL": "http://game.test/"})", word,
         "URLSettings could not be loaded from the settings assets: GameURL and TestURL must be texts"},
        {"TestURL null", R"({"GameURL": "http://game.test/", "TestURL": null})", word,
         "URLSettings could not be loaded from the settings assets: GameURL and TestURL must be texts"},
        {"keys in another case", R"({"gameurl": "http://game.test/", "testurl": "http://game.test/test/"})", word,
         "URLSettings could not be loaded from the settings assets: GameURL and TestURL must be texts"},
        {"addresses in a list", R"(["http://game.test/"])", word,
         "URLSettings could not be loaded from the settings assets: settings asset 'URLSettings': the top level"},
        {"empty word", urls, R"({"ResultTokenWord": ""})", "TournamentSettings holds no ResultTokenWord"},
        {"word a number", urls, R"({"ResultTokenWord": 12345})", "TournamentSettings holds no ResultTokenWord"},
        {"word missing", urls, R"({"resultTokenWord": "sekrit"})", "TournamentSettings holds no ResultTokenWord"},
        {"word in a list", urls, R"(["sekrit"])",
         "TournamentSettings could not be loaded: settings asset 'TournamentSettings': the top level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir fresh;
        fresh.WriteFile("settings/URLSettings.json", c.urlAsset);
        fresh.WriteFile("settings/TournamentSettings.json", c.tournamentAsset);
        engine::Paths::SetDataRoot(fresh.Path());
        URLSettings::ResetForTests();
        TournamentSettings::ResetForTests();
        log.Clear();
        // Both settings are asked for before anything is checked, so the log holds the lines of
        // both loads.
        const URLSettings* addresses = URLSettings::Instance();
        const TournamentSettings* tournament = TournamentSettings::Instance();
        if (c.logged == nullptr) {
            ASSERT_NE(addresses, nullptr);
            EXPECT_EQ(addresses->GameURL, "http://game.test/");
            EXPECT_EQ(addresses->TestURL, "http://game.test/test/");
            ASSERT_NE(tournament, nullptr);
            EXPECT_EQ(tournament->ResultTokenWord, "sekrit");
            EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        } else {
            // Either one may be the null one: a bad address asset leaves the first null, a bad
            // word the second. The log line below tells which load failed.
            EXPECT_TRUE(addresses == nullptr || tournament == nullptr);
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged));
        }
        // Matters most where the word is present but refused: in the list case the asset text
        // itself contains it, and the error may name the asset but not quote it.
        EXPECT_FALSE(log.ContainsText("sekrit")) << "the token word never reaches the log";
        EXPECT_FALSE(log.ContainsText("12345"));
    }
}

// The word is needed only for the result token of the race end, so its absence must not disable
// the rest of the layer.
TEST_F(ServerApiSetUp, WithoutTheTokenWordTheRaceEndFailsBeforeSending) {
    UseSettings(R"({"GameURL": "http://game.test/", "TestURL": "http://game.test/test/"})",
                R"({"ResultTokenWord": ""})");
    // A good reply is prepared on purpose: the call would succeed if it were sent, so the failure
    // must come from the missing word.
    transport.SetReply("tournamentPlayEnd.php", FakeTransport::Reply::Ok(R"({"message_code": 1})"));
    EXPECT_TRUE(Await(ServerApi::EndTournamentRaceEngine(RaceResultData{}, 1)).Failed());
    EXPECT_TRUE(transport.RequestsTo("tournamentPlayEnd.php").empty());
    transport.SetReply("tournamentJoin.php", FakeTransport::Reply::Ok(R"({"message_code": 1})"));
    EXPECT_TRUE(Await(ServerApi::JoinTournamentEngine(1, "t", 0)).HasValue()) << "the other operations still work";
}

}  // namespace
