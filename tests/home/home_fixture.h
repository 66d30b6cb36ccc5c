#pragma once

// The home screen end to end: the real client, headless, over the real transport against
// the fake game server, driven through its buttons with the hit test.

#include <string>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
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

// Whether the object's rectangle lies wholly inside the viewport's, as the screen shows them.
inline bool InSight(const std::string& object, const std::string& viewport) {
    engine::GameObject* o = engine::GameObject::Find(object);
    engine::GameObject* v = engine::GameObject::Find(viewport);
    if (!o || !v || !o->activeInHierarchy()) return false;
    engine::RectTransform::LayoutAbove(*o);
    const engine::ScreenRect r = engine::RectTransform::Of(*o).GetScreenRect();
    const engine::ScreenRect view = engine::RectTransform::Of(*v).GetScreenRect();
    const float slack = 0.5f;
    return r.x >= view.x - slack && r.y >= view.y - slack && r.x + r.width <= view.x + view.width + slack &&
           r.y + r.height <= view.y + view.height + slack;
}

}  // namespace home_test
