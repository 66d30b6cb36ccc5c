// The team hub's own rules: a second hub takes over, and the tab bar moves a label only when
// its selection changes.

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_ui.h"
#include "home_social/teams_manager.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::GameObject;

class TeamsHub : public testing_support::EngineTest {};

TEST_F(TeamsHub, ASecondHubWarnsAndBecomesTheInstance) {
    // The capture has to exist before the hubs, or the warning could be logged unseen.
    testing_support::LogCapture log(true);
    GameObject& first = GameObject::Create("TeamsManager");
    first.AddComponent<TeamsManager>();
    frames.Step(1);
    GameObject& second = GameObject::Create("TeamsManager");
    TeamsManager& newer = second.AddComponent<TeamsManager>();
    frames.Step(1);
    EXPECT_EQ(TeamsManager::instance(), &newer);
    EXPECT_TRUE(first.IsAlive()) << "the older hub is not destroyed";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More than one instance of TeamsManager found"));
    // With both hubs destroyed and a frame stepped, the instance must be null and not a pointer to
    // a component that is gone.
    GameObject::Destroy(&second);
    GameObject::Destroy(&first);
    frames.Step(1);
    EXPECT_EQ(TeamsManager::instance(), nullptr);
}

TEST_F(TeamsHub, TheSelectedTabMovesUpOnceAndTheOthersBackDown) {
    GameObject& screenObject = GameObject::Create("MyTeamWindow");
    TeamScreenScript& screen = screenObject.AddComponent<TeamScreenScript>();
    // Plain pointers into components their tab objects own. They can be used until the screen
    // object, the parent of the tabs, is destroyed at the end.
    std::vector<engine::Label*> tabs;
    for (int i = 0; i < 3; ++i) {
        GameObject& tab = GameObject::Create("Tab" + std::to_string(i), &screenObject);
        tabs.push_back(&tab.AddComponent<engine::Label>());
        screen.Tabs.emplace_back(tabs.back());
    }
    frames.Step(1);
    // Reads the height anew at each call, so the checks see what the latest SelectTab did.
    auto y = [&](int i) { return tabs[static_cast<size_t>(i)]->gameObject().transform().localPosition().y; };

    // The tab goes from 0 to 9.5. If the offset were added again for a tab already selected, the
    // second call would leave it at 19; and if deselecting did not take it off again, tab 1 would
    // stay up when tab 2 is chosen.
    screen.SelectTab(1);
    EXPECT_FLOAT_EQ(y(1), 9.5f);
    EXPECT_FLOAT_EQ(y(0), 0.0f);
    // TabMaterials runs parallel to Tabs, so index 1 is the material of the tab just selected.
    EXPECT_EQ(screen.TabMaterials[1], TeamScreenScript::TextMaterialGold);
    screen.SelectTab(1);
    EXPECT_FLOAT_EQ(y(1), 9.5f) << "selecting the selected tab moves nothing";
    screen.SelectTab(2);
    EXPECT_FLOAT_EQ(y(1), 0.0f);
    EXPECT_FLOAT_EQ(y(2), 9.5f);
    EXPECT_EQ(tabs[2]->color, team_ui::kSelectedTabColor);
    GameObject::Destroy(&screenObject);
    frames.Step(1);
}

}  // namespace
