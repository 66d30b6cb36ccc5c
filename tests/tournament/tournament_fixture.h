/*
 * Puts a PlayerManager into the Registration scene with its server traffic answered in-process,
 * and gives tests the means to run tasks frame by frame and read back what was logged. SetUp
 * clears the process-wide settings first, installs the fake transport, and then loads the scene,
 * so the start-up requests already meet the prepared replies. Await drives a coroutine through the
 * same frame stepper that SetUp uses, and Logged turns the captured messages into text. TearDown
 * resets the shared state again, because it outlives each fixture object.
 */
#pragma once

#include <memory>
#include <string>

#include "app/scene_registry.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/web_transport.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"
#include "profile/server_settings.h"
#include "profile/tournament_settings.h"
#include "profile/url_settings.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tournament_tests {

// A player object in its start scene over the fake transport, held at the version check
// (the server supports no version of ours), with the user id the tests address.
class PlayerOverFakeTransport : public testing_support::EngineTest {
protected:
    static constexpr int kUserId = 57;
    static constexpr const char* kAddress = "http://game.test/";

    testing_support::TempDir home;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;
    testing_support::FakeTransport transport;
    PlayerManager* player = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetHomeRoot(home.Path());
        MyUIEvents::RemoveAllListeners();
        RemoteLogger::ResetForTests();
        ServerApi::ResetForTests();
        URLSettings::ResetForTests();
        TournamentSettings::ResetForTests();
        ServerSettings::OverrideRequestAddress(kAddress);
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        transport.SetReply("checkVersion_android.php", testing_support::FakeTransport::Reply::Ok("none;0.0.0"));
        transport.Install();
        app::RegisterGameScenes(runtime().scenes());
        runtime().scenes().LoadSceneAsync("Registration", engine::LoadSceneMode::Single);
        ASSERT_TRUE(frames.StepUntil([] { return PlayerManager::Instance() != nullptr; }));
        // The instance can be visible before later start-up steps have run; two more frames give
        // them time before the id is overwritten.
        frames.Step(2);
        player = PlayerManager::Instance();
        player->userID = kUserId;
        // Requests and messages from start-up are dropped here, so a test's checks see what the
        // test itself caused.
        transport.ClearRecorded();
        log.Clear();
    }

    void TearDown() override {
        // The current transport is cleared while the member still exists, so no pointer to it is
        // left behind for the next test.
        engine::WebTransport::SetCurrent(nullptr);
        engine::Log::SetEnabled(true);
        MyUIEvents::RemoveAllListeners();
        RemoteLogger::ResetForTests();
        ServerApi::ResetForTests();
        ServerSettings::OverrideRequestAddress("");
        engine::Paths::Reset();
        EngineTest::TearDown();
    }

    // Starts the task and steps frames until it has completed.
    template <class T>
    T Await(engine::Task<T> task, int maxFrames = 600) {
        auto result = engine::RunTask(std::move(task));
        EXPECT_TRUE(frames.StepUntil([&] { return result->IsDone(); }, maxFrames));
        EXPECT_FALSE(result->Failed()) << result->ErrorText();
        // A task that failed or ran out of frames has no value, so T must be
        // default-constructible. The checks above are EXPECTs because the fatal ASSERT forms
        // cannot be used in a function that returns a value.
        return result->value ? std::move(*result->value) : T{};
    }

    std::string Logged() const {
        std::string text;
        for (const auto& m : log.Messages())
            text += std::string(engine::LogTypeName(m.type)) + ": " + m.condition + "\n";
        return text;
    }
};

}  // namespace tournament_tests
