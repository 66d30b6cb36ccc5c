// The race of a match as the client plays it: its sounds reach the client's audio device
// through the race scene's sound manager, and its reports reach the server's error log at once.

#include "home/home_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "race/game_events.h"
#include "race/race_services.h"

namespace home_test {
namespace {

size_t OneShots(const std::string& clip) {
    const auto& events = engine::Audio::Events();
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const engine::Audio::Event& e) {
        return e.kind == engine::Audio::EventKind::OneShot && e.clip == clip && e.sourceObject == "OneShots";
    }));
}

bool LoopPlays(const std::string& source) {
    const auto& events = engine::Audio::Events();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->sourceObject == source)
            return it->kind == engine::Audio::EventKind::Play || it->kind == engine::Audio::EventKind::UnPause;
    return false;
}

TEST_F(HomeFlow, TheRaceOfAMatchIsHeardAndReportsToTheServerAtOnce) {
    RouteKnownPlayer(server, Profile());
    server.Route("logError.php", Reply::Ok(""));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 30.0))
        << trace.str();
    engine::Audio::ClearEvents();
    bool started = false;
    race::GameEvents::OnRaceStart.AddListener([&] { started = true; });
    ASSERT_TRUE(RunUntil(
        client, [&] { return started; }, 30.0));
    RunFor(client, 1.0);

    // The countdown beeps on the local skier, the crowd cheers the start and the skis are heard.
    EXPECT_EQ(OneShots("CountdownBeepSound"), 4u);
    EXPECT_EQ(OneShots("CrowdStartReactionSound"), 1u);
    EXPECT_TRUE(LoopPlays("SkiingLoop"));

    // A report of the race goes to the server's error log without waiting for a quiet period.
    race::RaceServices::Current().LogEngineError("A race report");
    ASSERT_TRUE(RunUntil(
        client, [&] { return !server.RequestsTo("logError.php").empty(); }, 5.0));
    EXPECT_EQ(server.RequestsTo("logError.php").back().Field("error_message"), "A race report");
}

}  // namespace
}  // namespace home_test
