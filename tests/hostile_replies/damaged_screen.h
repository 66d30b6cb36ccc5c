#pragma once

// The table driver of the hostile-reply tests of the later screens: a screen's fixture with the
// short request time-out of these tests, and one request of the screen sent every kind of damage
// in turn, through the real client and transport, driven through its buttons.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/client.h"
#include "engine/background_work.h"
#include "engine/game_object.h"
#include "engine/web_transport.h"
#include "profile/error_message.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"
#include "support/damaged_replies.h"

namespace hostile_replies {

using testing_support::AllDamage;
using testing_support::Damage;
using testing_support::DamagedRoute;
using testing_support::FakeServer;

struct Balance {
    int coins = 0, diamonds = 0, trophies = 0;
    bool operator==(const Balance&) const = default;
};

inline Balance BalanceNow() {
    const PlayerManager* player = PlayerManager::Instance();
    return player ? Balance{player->coins, player->diamonds, player->biathlon_trophies} : Balance{-1, -1, -1};
}

inline bool Active(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o && o->activeInHierarchy();
}

inline void HidePanel() {
    if (ErrorMessage* panel = ErrorMessage::instance.Get())
        if (engine::GameObject* go = panel->GO.Get()) go->SetActive(false);
}

// The kind leaves this good reply as it is (a number for the kinds that damage texts).
inline bool LeavesAsItIs(const Damage& damage, const std::string& good) {
    const FakeServer::Reply reply = damage.Make(good);
    return reply.status == 200 && !reply.drop && reply.delaySeconds == 0.0 && reply.body == good;
}

// A screen's fixture with the short request time-out of these tests (a reply that never ends
// fails soon) and the table driver.
template <class Base>
class Damaged : public Base {
protected:
    void SetUp() override {
        ServerSettings::OverrideRequestTimeout(testing_support::kDamageTimeoutSeconds);
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        ServerSettings::OverrideRequestTimeout(0.0);
    }

    // Frames until no request is in flight nor a reply being read off the main thread, and none
    // follows within a moment (the refreshes that a failure starts).
    static bool Settle(app::Client& client) {
        auto idle = [] {
            engine::WebTransport* transport = engine::WebTransport::Current();
            return (transport == nullptr || !transport->HasInFlight()) && !engine::BackgroundWork::HasPending();
        };
        for (int round = 0; round < 3; ++round) {
            if (!Base::RunUntil(client, idle, 30.0)) return false;
            Base::RunUntil(
                client, [] { return false; }, 0.3);
        }
        return idle();
    }

    // One request of a screen, sent every kind of damage: `trigger` makes the screen send it,
    // then `check` looks at the screen once the reply (and whatever it started) has been handled.
    void SendEveryDamage(app::Client& client, DamagedRoute& route, const std::string& script,
                         const std::function<void()>& trigger,
                         const std::function<void(const Damage&, bool unusable)>& check,
                         const std::function<bool(const Damage&)>& skip = {}) {
        for (const Damage& damage : AllDamage()) {
            if (skip && skip(damage)) continue;
            if (LeavesAsItIs(damage, route.good())) continue;
            SCOPED_TRACE(script + ": " + damage.name);
            HidePanel();
            route.Set(&damage);
            const Balance before = BalanceNow();
            const std::size_t asked = this->server.RequestsTo(script).size();
            trigger();
            ASSERT_TRUE(Base::RunUntil(
                client, [&] { return this->server.RequestsTo(script).size() > asked; }, 60.0))
                << "the request was not sent";
            ASSERT_TRUE(Settle(client));
            route.Set(nullptr);
            const bool unusable = damage.Unusable(route.good());
            if (unusable) {
                EXPECT_TRUE(ErrorMessage::IsShown()) << "the panel says the request failed";
                EXPECT_EQ(BalanceNow(), before) << "no balance changes on the client's own word";
            }
            check(damage, unusable);
        }
    }
};

}  // namespace hostile_replies
