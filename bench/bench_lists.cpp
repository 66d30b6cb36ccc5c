// The lists a server reply fills, at the size the reply cap lets through: a team chat of 14,494
// messages and a national ranking of 24,000 players, each about 6 MB of JSON, headless in their own
// scenes. Target, Release build: every frame under 50 ms, the one the reply arrives in included.
//
// BM_ChatReplyArrives: one iteration = the frame in which getChatMessages.php's reply, read on the
//   worker thread, is delivered (the record replacing the one before, its bubbles shown, the frame
//   run), as after every message sent.
// BM_ChatReplyRead: one iteration = the reading of that reply alone (JSON to records), which the
//   worker thread does; before, the frame above did it too. bench_big_replies measures the frames
//   of the whole client while these replies arrive.
// BM_ChatScrollFrame / BM_RankingScrollFrame: one iteration = one frame of a finger dragging the list.
// BM_RankingScreenOpens: one iteration = the two frames that load the rankings scene and show its rows
//   (so a frame takes at most that long).
// BM_ChatEveryBubble* / BM_RankingEveryRow*: the same lists built the way they were before, one row per
//   entry all laid out at once under a plain list, for the figures to compare with: the frame the
//   reply arrives in, and a frame after it (the list lays out every row every frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "competitions/ranking_data.h"
#include "competitions/ranking_screen_script.h"
#include "competitions/rankings_scene_builder.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "home_social/team_records.h"
#include "home_social/team_scene_builder.h"
#include "home_social/team_screen_script.h"
#include "presentation/ui_factory.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChatMessages = 14'494;
constexpr int kRankedPlayers = 24'000;

std::string ChatReply() {
    std::string text = R"({"ChatMessages": [)";
    for (int i = 0; i < kChatMessages; ++i) {
        if (i > 0) text += ",";
        text += R"({"SenderInfo": {"ID": )" + std::to_string(100 + i % 20) + R"(, "Name": "Member )" +
                std::to_string(i % 20) + R"(", "SpecialName": 0, "TeamID": 5, "Nationality": 12, "Level": 9,)"
                R"( "Trophies": 300, "Avatar": 2, "TeamQuestContribution": 40, "TeamQuestIsParticipating": true,)"
                R"( "IsTeamCaptain": false, "IsTeamAssistant": false}, "Message": "Message )" +
                std::to_string(i) +
                R"(: a long line of chat about the last race, the wax and the wind on the range \\U0001F600",)"
                R"( "Timestamp": "2026-12-29 10:00:00", "MessageType": "message"})";
    }
    return text + "]}";
}

std::string RankingReply() {
    std::string text = R"({"MyPosition": 4, "PlayerInfo": [)";
    for (int i = 0; i < kRankedPlayers; ++i) {
        if (i > 0) text += ",";
        text += R"({"Avatar": 3, "Nationality": 12, "TeamLogo": )" + std::to_string(i % 3) +
                R"(, "Trophies": )" + std::to_string(90'000 - i) +
                R"(, "MaxStage": 6, "BestSeasonTrophies": 2000, "TeamTotalTrophies": 9000, "Name": "Player )" +
                std::to_string(i) + R"(", "Level": "14", "TeamName": "Birk", "BestSeasonNr": "3", "TeamLastBox": "",)"
                R"( "UserID": )" + std::to_string(1000 + i) + R"(, "SpecialName": )" + std::to_string(i % 4) + "}";
    }
    return text + "]}";
}

engine::ScrollList* ListAbove(engine::GameObject* content) {
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    return viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
}

// The team scene loaded, with the chat shown once.
struct TeamChat {
    engine::Runtime runtime;
    std::string reply = ChatReply();
    TeamScreenScript* screen = nullptr;

    TeamChat() {
        runtime.scenes().RegisterScene("Teams", 3, TeamSceneBuilder::Build);
        runtime.scenes().LoadSceneAsync("Teams");
        for (int i = 0; i < 3; ++i) runtime.Frame(kFrame);
        screen = TeamScreenScript::instance();
        Arrive(Read());
        runtime.Frame(kFrame);
    }
    std::shared_ptr<ChatMessagesRoot> Read() const {
        engine::JsonResult<ChatMessagesRoot> read = engine::JsonFields::Read<ChatMessagesRoot>(reply);
        return std::make_shared<ChatMessagesRoot>(std::move(*read.value));
    }
    // What the main thread does with a chat read on the worker.
    void Arrive(std::shared_ptr<ChatMessagesRoot> chat) {
        ChatMessagesRoot::instance = std::move(chat);
        if (screen) screen->DisplayChatMessages();
    }
};

void BM_ChatReplyArrives(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    TeamChat chat;
    if (!chat.screen) state.SkipWithError("no team screen");
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<ChatMessagesRoot> read = chat.Read();
        state.ResumeTiming();
        chat.Arrive(std::move(read));
        chat.runtime.Frame(kFrame);
    }
    state.counters["reply_MB"] = static_cast<double>(chat.reply.size()) / 1e6;
    state.counters["rows_built"] =
        static_cast<double>(chat.screen ? chat.screen->ChatMessagesParent->children().size() : 0);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ChatReplyArrives)->Unit(benchmark::kMillisecond);

// The part of the arrival that is the reply's reading alone (JSON to records), which no list touches.
void BM_ChatReplyRead(benchmark::State& state) {
    const std::string reply = ChatReply();
    for (auto _ : state) {
        engine::JsonResult<ChatMessagesRoot> read = engine::JsonFields::Read<ChatMessagesRoot>(reply);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ChatReplyRead)->Unit(benchmark::kMillisecond);

void BM_ChatScrollFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    TeamChat chat;
    engine::ScrollList* list = chat.screen ? ListAbove(chat.screen->ChatMessagesParent.Get()) : nullptr;
    if (!list) state.SkipWithError("no chat list");
    int frame = 0;
    for (auto _ : state) {
        // A drag of 40 units a frame, half a second up, half a second down.
        if (list) list->ScrollBy({0.0f, (frame++ / 30) % 2 == 0 ? 40.0f : -40.0f});
        chat.runtime.Frame(kFrame);
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ChatScrollFrame)->Unit(benchmark::kMillisecond);

struct Rankings {
    engine::Runtime runtime;
    Rankings() {
        const std::string reply = RankingReply();
        engine::JsonResult<RankingData> read = engine::JsonFields::Read<RankingData>(reply);
        RankingData::instance = std::make_shared<RankingData>(std::move(*read.value));
        runtime.scenes().RegisterScene("rankings", 7, RankingsSceneBuilder::Build);
    }
    ~Rankings() { RankingData::instance.reset(); }
    void Open() {
        runtime.scenes().LoadSceneAsync("rankings");
        runtime.Frame(kFrame);
        runtime.Frame(kFrame);
    }
};

void BM_RankingScreenOpens(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    Rankings rankings;
    for (auto _ : state) rankings.Open();
    state.counters["players"] = kRankedPlayers;
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RankingScreenOpens)->Unit(benchmark::kMillisecond);

void BM_RankingScrollFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    Rankings rankings;
    rankings.Open();
    RankingScreenScript* screen = RankingScreenScript::instance();
    engine::ScrollList* list = screen ? ListAbove(screen->Content.Get()) : nullptr;
    if (!list) state.SkipWithError("no ranking list");
    int frame = 0;
    for (auto _ : state) {
        if (list) list->ScrollBy({0.0f, (frame++ / 30) % 2 == 0 ? 40.0f : -40.0f});
        rankings.runtime.Frame(kFrame);
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RankingScrollFrame)->Unit(benchmark::kMillisecond);

// A plain list beside the screen's own, filled as lists were before they were virtual.
engine::GameObject& PlainList(engine::GameObject& parent, engine::Vector2 size) {
    engine::GameObject& viewport = UiFactory::Panel(&parent, "PlainList", {0, 0}, size);
    engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
    list.spacing = 6.0f;
    engine::GameObject& content = UiFactory::Panel(&viewport, "PlainListContent", {0, 0}, size);
    list.viewport = &engine::RectTransform::Of(viewport);
    list.content = &engine::RectTransform::Of(content);
    return content;
}

void FillEveryBubble(TeamScreenScript& screen, engine::GameObject& content) {
    for (const auto& child : content.children()) engine::GameObject::Destroy(child.get());
    for (const ChatMessage& message : ChatMessagesRoot::instance->ChatMessages) {
        engine::GameObject& bubble = screen.MessageRow(&content);
        if (ChatMessageScript* script = bubble.GetComponent<ChatMessageScript>()) script->SetMessageContent(message);
    }
    if (engine::ScrollList* list = ListAbove(&content)) list->Layout();
}

void BM_ChatEveryBubbleArrives(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    TeamChat chat;
    if (!chat.screen) state.SkipWithError("no team screen");
    engine::GameObject& content = PlainList(chat.screen->gameObject(), {1500, 620});
    for (auto _ : state) {
        engine::JsonResult<ChatMessagesRoot> read = engine::JsonFields::Read<ChatMessagesRoot>(chat.reply);
        ChatMessagesRoot::instance = std::make_shared<ChatMessagesRoot>(std::move(*read.value));
        if (chat.screen) FillEveryBubble(*chat.screen, content);
        chat.runtime.Frame(kFrame);
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ChatEveryBubbleArrives)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChatEveryBubbleFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    TeamChat chat;
    if (!chat.screen) state.SkipWithError("no team screen");
    engine::GameObject& content = PlainList(chat.screen->gameObject(), {1500, 620});
    if (chat.screen) FillEveryBubble(*chat.screen, content);
    chat.runtime.Frame(kFrame);
    engine::ScrollList* list = ListAbove(&content);
    int frame = 0;
    for (auto _ : state) {
        if (list) list->ScrollBy({0.0f, (frame++ / 30) % 2 == 0 ? 40.0f : -40.0f});
        chat.runtime.Frame(kFrame);
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ChatEveryBubbleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RankingEveryRowShown(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    Rankings rankings;
    rankings.Open();
    RankingScreenScript* screen = RankingScreenScript::instance();
    if (!screen) state.SkipWithError("no ranking screen");
    for (auto _ : state) {
        if (!screen) break;
        engine::GameObject& content = PlainList(screen->gameObject(), {1600, 800});
        const auto& players = RankingData::instance->PlayerInfo;
        for (size_t i = 0; i < players.size(); ++i) {
            engine::GameObject& row = screen->RowPrefab(&content, static_cast<int>(i));
            if (RankingRowScript* script = row.GetComponent<RankingRowScript>()) script->ShowData(static_cast<int>(i));
        }
        if (engine::ScrollList* list = ListAbove(&content)) list->Layout();
        rankings.runtime.Frame(kFrame);
        state.PauseTiming();
        engine::GameObject::Destroy(content.parent());
        rankings.runtime.Frame(kFrame);
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RankingEveryRowShown)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
