// The shipped script data/scripts/tutorial.txt: a new player from a fresh home folder walks
// the whole tutorial, both races by the script's policy, to the home screen.

#include <set>
#include <string>
#include <vector>

#include "race/match_info.h"
#include "tutorial/tutorial_fixture.h"

namespace tutorial_test {
namespace {

TEST_F(TutorialFlow, TheShippedScriptWalksANewPlayerFromTheFirstStartToTheHomeScreen) {
    TutorialServer tutorial(server);
    app::Options options = Options();
    options.script = std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/tutorial.txt";
    // Two whole races run in between: the script clock counts the frames of the run.
    options.scriptTimeout = 3000.0;
    std::ostringstream errors;
    app::Client client(options, trace, errors);
    client.Boot();

    struct RaceSeen {
        race::DisciplineType discipline;
        std::string opponent;
        int opponentNation;
        int venue;
    };
    std::vector<RaceSeen> races;
    std::vector<std::string> scenes;
    std::vector<int> stepsAtTutorial;
    std::string last;
    const bool done = RunUntil(
        client,
        [&] {
            const std::string scene = client.ActiveSceneName();
            if (scene != last) {
                last = scene;
                scenes.push_back(scene);
                if (scene == "RaceScene" && race::MatchInfo::instance &&
                    race::MatchInfo::instance->Opponents.size() == 2) {
                    const auto& m = *race::MatchInfo::instance;
                    races.push_back(
                        {m.Discipline, m.Opponents[1]->name, m.Opponents[1]->nationality, m.trackInfo.venueID});
                }
            }
            if (scene == "tutorial_scene_1" && (stepsAtTutorial.empty() || stepsAtTutorial.back() != Step()))
                stepsAtTutorial.push_back(Step());
            return client.ShouldQuit();
        },
        7200.0, 600, 0.06);
    ASSERT_TRUE(done) << trace.str() << errors.str();
    EXPECT_EQ(client.ExitStatus(), 0) << errors.str() << trace.str();

    EXPECT_EQ(scenes, (std::vector<std::string>{"Registration", "tutorial_scene_1", "RaceScene", "tutorial_scene_1",
                                                "RaceScene", "tutorial_scene_1", "Homescreen"}));
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0].discipline, race::DisciplineType::Pursuit);
    EXPECT_EQ(races[0].opponent, "Kudrel");
    EXPECT_EQ(races[0].opponentNation, 65);
    EXPECT_EQ(races[0].venue, 0);
    EXPECT_EQ(races[1].discipline, race::DisciplineType::Sprint);
    EXPECT_EQ(races[1].opponent, "Vilo");
    EXPECT_EQ(races[1].opponentNation, 94);
    EXPECT_EQ(races[1].venue, 1);
    // The steps that last beyond one frame were seen in the tutorial scene (3 and 7 go on at
    // the Loadouts tap, 8 at the panel's home), and step 4 never.
    const std::set<int> steps(stepsAtTutorial.begin(), stepsAtTutorial.end());
    for (int step : {1, 2, 5, 6, 9}) EXPECT_TRUE(steps.count(step)) << "step " << step;
    EXPECT_FALSE(steps.count(4));

    const auto registrations = server.RequestsTo("register.php");
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(registrations[0].Field("user_name"), "Taken\u200B");
    EXPECT_EQ(registrations[1].Field("user_name"), "Kari\u200B");
    for (const auto& registration : registrations)
        EXPECT_EQ(registration.Field("nationality"), "12") << "the location lookup's country";
    EXPECT_FLOAT_EQ(client.runtime().timeScale(), 1.0f) << "no race leaves the clock stopped";
    EXPECT_TRUE(server.RequestsTo("PMduel.php").empty()) << "the tutorial's races are not asked of the server";
    EXPECT_EQ(server.RequestsTo("getPlayerProfile.php").size(), 2u);
}

}  // namespace
}  // namespace tutorial_test
