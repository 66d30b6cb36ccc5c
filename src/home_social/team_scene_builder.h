#pragma once

namespace engine {
class Scene;
}

// Builds the team scene "Teams" (build index 3): the hub with its tab bar and top bar, the
// my-team screen with the chat, the search with the create form, the detail page with the
// member menu and the join requests, the edit form, the team competition, the why-team
// screen, the profile window, the box reveal's holder, the confirmation dialog, the reload
// window and the error panel. Objects that the screens name through a field carry that
// name, so that a script can tap them.
class TeamSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};
