#pragma once

// The home screen end to end: the real client, headless, over the real transport against
// the fake game server, driven through its buttons with the hit test.

#include "support/client_fixture.h"

namespace home_test {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;
using testing_support::canned::Cards;
using testing_support::canned::Match;
using testing_support::canned::Profile;
using testing_support::canned::RouteKnownPlayer;
using testing_support::canned::Stages;

using HomeFlow = testing_support::ClientFixture;

}  // namespace home_test
