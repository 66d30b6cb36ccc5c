// Long lists from server replies, through the client: the team chat and the national ranking build
// only the rows in sight, show the right entries as they scroll, and keep the newest message in
// sight after a message is sent.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "competitions/ranking_data.h"
#include "competitions/ranking_screen_script.h"
#include "engine/background_work.h"
#include "engine/ui/scroll_list.h"
#include "engine/web_transport.h"
#include "home_social/team_records.h"
#include "home_social/team_screen_script.h"
#include "teams/team_fixture.h"

namespace team_test {
namespace {

engine::ScrollList* ListAbove(engine::GameObject* content) {
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    return viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
}

size_t AliveChildren(engine::GameObject* content) {
    size_t alive = 0;
    for (const auto& child : content->children()) alive += child->IsAlive();
    return alive;
}

// Whether the row's rectangle lies inside the viewport's, wholly.
bool InSight(engine::GameObject& row, engine::ScrollList& list) {
    engine::RectTransform::LayoutAbove(row);
    const engine::ScreenRect view = engine::RectTransform::Of(list.gameObject()).GetScreenRect();
    const engine::ScreenRect shown = engine::RectTransform::Of(row).GetScreenRect();
    return shown.y >= view.y - 0.5f && shown.y + shown.height <= view.y + view.height + 0.5f;
}

class TeamLists : public TeamFlow {};

// Holds the engine's worker thread inside a job until opened, so that the work queued behind it
// waits for the test.
class WorkerHold {
public:
    WorkerHold()
        : job_(engine::BackgroundWork::Run<int>([state = state_] {
              std::unique_lock lock(state->mutex);
              state->opened.wait(lock, [&] { return state->open; });
              return 0;
          })) {}
    ~WorkerHold() { Open(); }
    void Open() {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
        state_->opened.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<engine::BackgroundResult<int>> job_;
};

TEST_F(TeamLists, AChatOfThousandsBuildsTheBubblesInSightAndKeepsTheNewestInSightAfterSending) {
    RouteTeams(server, state);
    SetTeam(CaptainTeam());
    TeamPlayerInfo per;
    per.ID = 8;
    per.Name = "Per";
    constexpr int kMessages = 3000;
    for (int i = 0; i < kMessages; ++i) AddChat(ChatEntry(per, "Message " + std::to_string(i), "message", NowText()));
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 1));
    TeamScreenScript* screen = TeamScreenScript::instance();
    ASSERT_NE(screen, nullptr);
    engine::GameObject* content = screen->ChatMessagesParent.Get();
    engine::ScrollList* list = ListAbove(content);
    ASSERT_NE(list, nullptr);
    // A chat this long is read off the main thread, and shown in a later frame.
    ASSERT_TRUE(RunUntil(client, [&] { return list->isVirtual() && list->virtualCount() == kMessages; }));
    RunFor(client, 0.3);
    EXPECT_LE(AliveChildren(content), 12u) << "a viewport's worth of bubbles, not one per message";

    auto messageOf = [&](int index) -> std::string {
        engine::GameObject* row = list->BuiltRow(index);
        const ChatMessageScript* bubble = row ? row->GetComponent<ChatMessageScript>() : nullptr;
        return bubble ? bubble->Message->text() : std::string("<not built>");
    };
    // The newest message, the reply's last, is in sight.
    ASSERT_NE(list->BuiltRow(kMessages - 1), nullptr);
    EXPECT_EQ(messageOf(kMessages - 1), "Message 2999");
    EXPECT_TRUE(InSight(*list->BuiltRow(kMessages - 1), *list));

    // Scrolled to the oldest and into the middle: the bubbles there show their own messages.
    list->SetNormalizedPosition({0.0f, 1.0f});
    RunFor(client, 0.1);
    EXPECT_EQ(messageOf(0), "Message 0");
    EXPECT_TRUE(InSight(*list->BuiltRow(0), *list));
    EXPECT_EQ(list->BuiltRow(kMessages - 1), nullptr);
    list->ScrollToIndex(1500);
    RunFor(client, 0.1);
    EXPECT_EQ(messageOf(1500), "Message 1500");
    EXPECT_EQ(messageOf(1501), "Message 1501");
    EXPECT_LE(AliveChildren(content), 12u) << "the bubbles are reused as the list scrolls";

    // Sending from far up the chat: the reply that follows ends with the player's message, in sight.
    ASSERT_TRUE(Type(client, "MessageInput", "Hello all"));
    ASSERT_TRUE(Tap(client, "SendMessageButton"));
    ASSERT_TRUE(WaitRequests(client, "sendChatMessage.php", 1));
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 2));
    ASSERT_TRUE(RunUntil(
        client, [&] { return list->virtualCount() == kMessages + 1; }, 5.0));
    RunFor(client, 0.1);
    engine::GameObject* sent = list->BuiltRow(kMessages);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(messageOf(kMessages), "Hello all\xE2\x80\x8B");
    EXPECT_TRUE(InSight(*sent, *list));
    EXPECT_TRUE(sent->GetComponent<ChatMessageScript>()->MyWindow->activeSelf()) << "the player's own bubble";
    EXPECT_LE(AliveChildren(content), 12u);
}

TEST_F(TeamLists, ARankingOfThousandsBuildsTheRowsInSightNamedByTheirPositions) {
    RouteTeams(server, state);
    constexpr int kPlayers = 5000;
    std::string players;
    for (int i = 1; i <= kPlayers; ++i)
        players += std::string(i > 1 ? ", " : "") + R"({"Name": "Racer)" + std::to_string(i) +
                   R"(", "UserID": )" + std::to_string(100 + i) + R"(, "Trophies": )" + std::to_string(90000 - i) +
                   R"(, "Level": "9", "TeamLogo": )" + std::to_string(i % 2) + R"(, "SpecialName": )" +
                   std::to_string(i % 7 == 0 ? 2 : 0) + "}";
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 2, "PlayerInfo": [)" + players + "]}"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "RankingsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "rankings"; })) << trace.str();
    RankingScreenScript* screen = RankingScreenScript::instance();
    ASSERT_NE(screen, nullptr);
    engine::ScrollList* list = ListAbove(screen->Content.Get());
    ASSERT_NE(list, nullptr);
    // Read off the main thread, the ranking may come after the screen has opened.
    ASSERT_TRUE(RunUntil(client, [&] { return list->virtualCount() == kPlayers; }));
    RunFor(client, 0.3);
    EXPECT_LE(AliveChildren(screen->Content.Get()), 14u);
    EXPECT_EQ(LabelUnder("RankingRow3", "UserName"), "Racer4");
    EXPECT_EQ(engine::GameObject::Find("RankingRow4000"), nullptr);

    // Far down the list: the rows there are named by the position they show, and show it.
    list->ScrollToIndex(4000);
    RunFor(client, 0.1);
    EXPECT_EQ(LabelUnder("RankingRow4000", "UserName"), "Racer4001");
    EXPECT_EQ(LabelUnder("RankingRow4000", "PositionText"), "4 001.");
    EXPECT_EQ(LabelUnder("RankingRow4001", "UserName"), "Racer4002");
    EXPECT_EQ(engine::GameObject::Find("RankingRow3"), nullptr);
    EXPECT_LE(AliveChildren(screen->Content.Get()), 14u) << "the rows are reused as the list scrolls";
    // A reused row shows nothing of the player it showed before: no team logo for a player without one.
    engine::GameObject* row = engine::GameObject::Find("RankingRow4001");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->FindChild("TeamLogo")->activeSelf()) << "Racer4002 has no team";

    // Its row opens that player's profile.
    ASSERT_TRUE(Tap(client, "RankingRow4000"));
    RunFor(client, 0.3);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Racer4001"));
}

// A ranking still on its way when the player opens the screen fills it when it arrives.
TEST_F(TeamLists, ARankingThatArrivesWhileItsScreenIsOpenIsShownAtOnce) {
    RankingData::instance.reset();  // none from an earlier test of this program
    RouteTeams(server, state);
    server.Route("getNationRanking.php",
                 Reply::Ok(R"({"MyPosition": 2, "PlayerInfo": [{"Name": "Racer1", "UserID": 101, "Trophies": 900},
                              {"Name": "Racer2", "UserID": 102, "Trophies": 800}]})")
                     .Delayed(6.0));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "RankingsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "rankings"; })) << trace.str();
    RunFor(client, 0.2);
    RankingScreenScript* screen = RankingScreenScript::instance();
    ASSERT_NE(screen, nullptr);
    engine::ScrollList* list = ListAbove(screen->Content.Get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->virtualCount(), 0) << "the ranking has not come yet";
    ASSERT_TRUE(RunUntil(
        client, [&] { return list->virtualCount() == 2; }, 20.0))
        << DumpLog();
    RunFor(client, 0.1);
    EXPECT_EQ(LabelUnder("RankingRow0", "UserName"), "Racer1");
    EXPECT_EQ(LabelUnder("RankingRow1", "UserName"), "Racer2");
}

// The chat at the reply cap's scale: 14,494 messages, about 6 MB. It is read off the main thread and
// shown, newest in sight with its escapes decoded; a team scene left while its chat waits to be
// read is given nothing, and the chat shows again when the scene is opened again.
TEST_F(TeamLists, AChatOfMegabytesIsReadOffTheMainThreadAndAScreenLeftBeforeTheReadingEndsGetsNothing) {
    ChatMessagesRoot::instance.reset();  // none from an earlier test of this program
    RouteTeams(server, state);
    SetTeam(CaptainTeam());
    TeamPlayerInfo per;
    per.ID = 8;
    per.Name = "Per";
    constexpr int kMessages = 14'494;
    const std::string line(250, 'w');
    for (int i = 0; i < kMessages; ++i)
        AddChat(ChatEntry(per, "Message " + std::to_string(i) + " " + line + " \\\\U0001F600", "message", NowText()));
    app::Client client(Options(), trace);
    StartAtHome(client);
    TeamScreenScript* screen = nullptr;
    engine::ScrollList* list = nullptr;
    {
        // While the worker thread is held, the reply that has come is not shown: no frame reads it.
        WorkerHold hold;
        OpenTeams(client);
        screen = TeamScreenScript::instance();
        ASSERT_NE(screen, nullptr);
        list = ListAbove(screen->ChatMessagesParent.Get());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(RunUntil(client, [&] {
            return !server.RequestsTo("getChatMessages.php").empty() &&
                   !engine::WebTransport::Current()->HasInFlight();
        }));
        RunFor(client, 0.3);
        EXPECT_EQ(list->virtualCount(), 0) << "the chat waits for the worker thread";
        EXPECT_EQ(ChatMessagesRoot::instance, nullptr);
    }
    ASSERT_TRUE(RunUntil(client, [&] { return list->virtualCount() == kMessages; })) << DumpLog();
    RunFor(client, 0.2);
    ASSERT_NE(ChatMessagesRoot::instance, nullptr);
    EXPECT_GT(server.RequestsTo("getChatMessages.php").size(), 0u);
    engine::GameObject* newest = list->BuiltRow(kMessages - 1);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->GetComponent<ChatMessageScript>()->Message->text(),
              "Message 14493 " + line + " \xF0\x9F\x98\x80");
    EXPECT_TRUE(InSight(*newest, *list));
    EXPECT_LE(AliveChildren(screen->ChatMessagesParent.Get()), 12u);
    EXPECT_FALSE(PanelShown());

    // A message sent brings the whole chat again; the worker is held, so its reading waits while
    // the player goes home.
    const ChatMessagesRoot* shown = ChatMessagesRoot::instance.get();
    {
        WorkerHold hold;
        ASSERT_TRUE(Type(client, "MessageInput", "Hello all"));
        ASSERT_TRUE(Tap(client, "SendMessageButton"));
        ASSERT_TRUE(RunUntil(client, [&] {
            return server.RequestsTo("getChatMessages.php").size() >= 2 &&
                   !engine::WebTransport::Current()->HasInFlight();
        }));
        RunFor(client, 0.1);
        EXPECT_EQ(ChatMessagesRoot::instance.get(), shown) << "not read yet";
        ASSERT_TRUE(Tap(client, "HomeButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
        RunFor(client, 0.2);
        EXPECT_EQ(TeamScreenScript::instance(), nullptr) << "the team scene is gone";
    }
    ASSERT_TRUE(RunUntil(client, [] { return !engine::BackgroundWork::HasPending(); }));
    RunFor(client, 0.3);
    EXPECT_EQ(ChatMessagesRoot::instance.get(), shown) << "the chat of a scene that went was not read for it";
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen");

    // The team scene again: its own request, read and shown with the message sent.
    OpenTeams(client);
    screen = TeamScreenScript::instance();
    ASSERT_NE(screen, nullptr);
    list = ListAbove(screen->ChatMessagesParent.Get());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(RunUntil(client, [&] { return list->virtualCount() == kMessages + 1; })) << DumpLog();
    RunFor(client, 0.2);
    engine::GameObject* sent = list->BuiltRow(kMessages);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetComponent<ChatMessageScript>()->Message->text(), "Hello all\xE2\x80\x8B");
}

}  // namespace
}  // namespace team_test
