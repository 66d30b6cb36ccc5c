/*
 * Sets up the state that widget tests share and takes it down again. SetUp installs the fake
 * transport and opens the settings in a temporary folder before it creates objects, then steps one
 * frame so they can start. Objects passed to Keep are destroyed in TearDown, and the static
 * catalogue and event listeners are cleared there too, so nothing reaches the next test. A derived
 * SetUp calls this one first, since player and canvas are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/all_equipment_data.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "presentation/preloaded_assets.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace cards_test {

// A running app without a server: the shared tables and a player object whose profile
// the test fills in, and a canvas to build widgets on.
class WidgetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        transport.Install();
        engine::SettingsStore::Open(home.Path());
        Keep(engine::GameObject::Create("PreloadedAssets")).AddComponent<PreloadedAssets>();
        player = &Keep(engine::GameObject::Create("PlayerManager")).AddComponent<PlayerManager>();
        player->userID = 42;
        player->RequestAddress = "http://127.0.0.1:1/";
        canvas = &Keep(engine::GameObject::Create("Canvas"));
        frames.Step(1);
    }
    void TearDown() override {
        for (engine::GameObject* o : made_)
            if (o->IsAlive()) engine::GameObject::Destroy(o);
        made_.clear();
        // Lets the destruction finish before the shared state goes.
        frames.Step(1);
        AllEquipmentData::instance.reset();
        MyUIEvents::RemoveAllListeners();
        EngineTest::TearDown();
    }
    engine::GameObject& Keep(engine::GameObject& object) {
        made_.push_back(&object);
        return object;
    }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::FakeTransport transport;
    testing_support::LogCapture log{true};
    PlayerManager* player = nullptr;
    engine::GameObject* canvas = nullptr;

private:
    std::vector<engine::GameObject*> made_;
};

}  // namespace cards_test
