// The team scene from the home screen, end to end against the fake game server.

#include "teams/team_fixture.h"

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_opening_manager.h"
#include "cards/all_equipment_data.h"
#include "cards/player_frame_manager.h"
#include "cards/profile_script.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "home_social/home_screen_links.h"
#include "home_social/team_competition_screen.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_records.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_search_script.h"
#include "home_social/teams_manager.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "support/contrast_check.h"

namespace team_test {
namespace {

// Compared letter by letter with what the client sends, so the spelling has to stay as it is on
// the wire.
const std::vector<std::string> kMultiLogin = {"deviceID", "gloabalFirebaseID"};

std::vector<std::string> With(std::vector<std::string> fields) {
    fields.insert(fields.end(), kMultiLogin.begin(), kMultiLogin.end());
    return fields;
}

// Can be polled while the scene is still loading: a missing hub, a number past the list or an
// empty handle gives false. A window counts when it and its parents are active and its state is
// Shown, so being active alone is not enough.
bool Shown(int screen) {
    TeamsManager* hub = TeamsManager::instance();
    if (!hub || static_cast<size_t>(screen) >= hub->TeamScreens.size()) return false;
    UIWindow* window = hub->TeamScreens[static_cast<size_t>(screen)].Get();
    return window && window->gameObject().activeInHierarchy() && window->CurrentState == WindowStatus::Shown;
}

// Toggles and TeamScreens share their numbering. Unlike Shown, this does not check for a missing
// hub, so call it once the team scene is open.
bool Usable(int screen) {
    engine::Toggle* toggle = TeamsManager::instance()->Toggles[static_cast<size_t>(screen)].Get();
    return toggle && toggle->interactable;
}

std::string JoinLabel() {
    TeamDetailScript* page = TeamDetailScript::instance();
    return page && page->JoinTeamLabel ? page->JoinTeamLabel->text() : "<none>";
}

bool JoinUsable() {
    TeamDetailScript* page = TeamDetailScript::instance();
    return page && page->JoinTeamButton && page->JoinTeamButton->interactable;
}

// The order counts, since the tests pick teams by index: 0 is open, 1 takes requests and is full
// with 20 members, 2 is closed, and 3 is open but asks for an entry level of 7. The can-join
// filter thus keeps one of four. On the team page type 0 reads JOIN, 1 CLOSED and 2 REQUEST. The
// captain is player 70 in each, so player 42 belongs to none of them.
std::string Teams() {
    auto team = [](int id, const std::string& name, int type, int members, int entry, int country) {
        return R"({"ID": )" + std::to_string(id) + R"(, "Name": ")" + name + R"(", "Logo": 3, "MemberCount": )" +
               std::to_string(members) + R"(, "EntryReq": )" + std::to_string(entry) + R"(, "Country": )" +
               std::to_string(country) + R"(, "TeamType": )" + std::to_string(type) +
               R"(, "CombinedTrophies": 900, "Members": [)" + Member(70, "Cap", true, false, 0, id) + "]}";
    };
    return R"({"TeamsInfo": [)" + team(7, "Open<i>Wolves", 0, 5, 0, 12) + ", " + team(8, "Askers", 2, 20, 1, 5) + ", " +
           team(9, "Closed Club", 1, 3, 0, 12) + ", " + team(10, "Far Away", 0, 4, 7, 12) + "]}";
}

// One client goes through the whole life of a player without a team, and each part builds on the
// one before: the search fills TeamsInfo, the request is made and cancelled on teams from it, and
// the join at the end uses up the screen wish set at the start.
TEST_F(TeamFlow, APlayerWithoutATeamOpensOnWhyTeamSearchesJoinsAndAsksToJoin) {
    RouteTeams(server, state);
    server.Route("findTeams.php", Reply::Ok(Teams()));
    // The join changes what the server knows before it answers. The client learns the team's name
    // from the profile it loads afterwards, not from this OK.
    server.Route("joinTeam.php", [this](const FakeServer::Request&) {
        SetTeam(R"({"ID": 7, "Name": "Open Wolves", "MemberCount": 6, "CaptainID": 70})");
        return Reply::Ok("OK");
    });
    server.Route("sendTeamRequest.php", Reply::Ok("success"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Set after the home screen is up and before the team scene opens, since the scene reads it on
    // opening. The value 5 asks for the competition screen, as the end of this test shows.
    PlayerManager::Instance()->TeamScreenToShow = 5;
    OpenTeams(client);

    // Without a team the scene opens on the why-team screen whatever was asked for, and keeps the wish.
    EXPECT_TRUE(Shown(TeamsManager::kWhyTeam));
    EXPECT_FALSE(Usable(TeamsManager::kMyTeam));
    EXPECT_FALSE(Usable(TeamsManager::kDetail));
    EXPECT_FALSE(Usable(TeamsManager::kCompetition));
    EXPECT_EQ(PlayerManager::Instance()->TeamScreenToShow, 5);

    // The search tab searches at once for a player without a team.
    ASSERT_TRUE(Tap(client, "SearchTab"));
    ASSERT_TRUE(WaitRequests(client, "findTeams.php", 1));
    RunFor(client, 0.3);
    const auto search = server.RequestsTo("findTeams.php").front();
    EXPECT_EQ(search.FieldNames(),
              With({"searchString", "canJoin", "myCountry", "nationality", "stage", "myTeamID", "limit"}));
    // An empty search box is not sent as an empty field: it carries the display's zero-width
    // space, U+200B, which is these three bytes in UTF-8.
    EXPECT_EQ(search.Field("searchString"), "\xE2\x80\x8B");
    EXPECT_EQ(search.Field("canJoin"), "False");
    EXPECT_EQ(search.Field("stage"), "3");
    EXPECT_EQ(search.Field("limit"), "10");
    EXPECT_TRUE(app::ScriptDriver::TextShown("Showing search results !"));
    EXPECT_EQ(engine::GameObject::Find("SearchResultsContent")->childCount(), 4u) << "both filters off: every team";
    const auto& firstRow = engine::GameObject::Find("SearchResultsContent")->children().front();
    EXPECT_EQ(firstRow->GetComponent<TeamSearchResult>()->TeamNameText->PlainText(), "Open<i>Wolves")
        << "a team name is shown as written";

    // The can-join filter leaves out the full, the closed and the out-of-reach team.
    ASSERT_TRUE(Tap(client, "CanJoinToggle"));
    ASSERT_TRUE(Tap(client, "SearchButton"));
    ASSERT_TRUE(WaitRequests(client, "findTeams.php", 2));
    RunFor(client, 0.3);
    EXPECT_EQ(server.RequestsTo("findTeams.php")[1].Field("canJoin"), "True");
    // Rows of the earlier search may still hang under the parent after they were destroyed, so a
    // plain childCount could be too high here. Only live rows are counted.
    size_t alive = 0;
    for (const auto& row : engine::GameObject::Find("SearchResultsContent")->children()) alive += row->IsAlive();
    EXPECT_EQ(alive, 1u);

    // A request team: asked, then the request cancelled.
    ASSERT_TRUE(Tap(client, "CanJoinToggle"));
    // The filter is off again after the second tap on its toggle, so this search takes in the full
    // request team as well.
    ASSERT_TRUE(Tap(client, "SearchButton"));
    ASSERT_TRUE(WaitRequests(client, "findTeams.php", 3));
    RunFor(client, 0.3);
    // Index 1 is team 8, which takes requests. The page is opened through its own method, not by a
    // tap on a result row, so what follows depends on the page and its button alone.
    TeamSearchScript::instance()->SpawnResult(TeamInfoRoot::instance->TeamsInfo[1], 0);
    TeamDetailScript::instance()->ShowTeamInfo(TeamInfoRoot::instance->TeamsInfo[1]);
    RunFor(client, 0.2);
    EXPECT_EQ(JoinLabel(), "REQUEST") << "a full request team still takes requests";
    ASSERT_TRUE(Tap(client, "JoinTeamButton"));
    ASSERT_TRUE(WaitRequests(client, "sendTeamRequest.php", 1));
    // The request is on the server's list before its reply reaches the client. Waiting for the
    // label makes sure the reply was taken in before teamRequest is read.
    RunUntil(
        client, [] { return JoinLabel() == "CANCEL REQUEST"; }, 5.0);
    EXPECT_EQ(server.RequestsTo("sendTeamRequest.php")[0].FieldNames(), With({"userID", "teamID"}));
    EXPECT_EQ(server.RequestsTo("sendTeamRequest.php")[0].Field("teamID"), "8");
    EXPECT_EQ(PlayerManager::Instance()->teamRequest, 8);
    // A pending request shows on a closed team too.
    TeamDetailScript::instance()->ShowTeamInfo(TeamInfoRoot::instance->TeamsInfo[2]);
    EXPECT_EQ(JoinLabel(), "CANCEL REQUEST");
    EXPECT_TRUE(JoinUsable());
    // The same button cancels, even though the page now shows team 9: the player has one pending
    // request, whichever team is in view. Cancelling is sent as a request for team 0.
    ASSERT_TRUE(Tap(client, "JoinTeamButton"));
    ASSERT_TRUE(WaitRequests(client, "sendTeamRequest.php", 2));
    RunUntil(
        client, [] { return PlayerManager::Instance()->teamRequest == 0; }, 5.0);
    EXPECT_EQ(server.RequestsTo("sendTeamRequest.php")[1].Field("teamID"), "0");
    EXPECT_EQ(JoinLabel(), "CLOSED");
    EXPECT_FALSE(JoinUsable());

    // Joining the open team opens its screens: the competition asked for at the start, this once.
    TeamDetailScript::instance()->ShowTeamInfo(TeamInfoRoot::instance->TeamsInfo[0]);
    EXPECT_EQ(JoinLabel(), "JOIN");
    // Taken before the tap. Loads made earlier must not be mistaken for the one that follows the
    // join.
    const int loads = ProfileLoads();
    ASSERT_TRUE(Tap(client, "JoinTeamButton"));
    ASSERT_TRUE(WaitRequests(client, "joinTeam.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [&] { return ProfileLoads() > loads && Shown(TeamsManager::kCompetition); }, 5.0));
    EXPECT_EQ(server.RequestsTo("joinTeam.php")[0].FieldNames(), With({"userID", "teamID"}));
    EXPECT_EQ(server.RequestsTo("joinTeam.php")[0].Field("teamID"), "7");
    EXPECT_EQ(PlayerManager::Instance()->TeamScreenToShow, 99) << "spent on the first visit with a team";
    EXPECT_TRUE(Usable(TeamsManager::kDetail));
    RunFor(client, 0.3);
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.Name, "Open Wolves") << "the profile was reloaded";
    // The my-team tab loads the team's chat.
    ASSERT_TRUE(Tap(client, "MyTeamTab"));
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 1));
    EXPECT_EQ(server.RequestsTo("getChatMessages.php")[0].FieldNames(), With({"roomID"}));
    // The chat room is numbered like the team, so team 7 talks in room 7.
    EXPECT_EQ(server.RequestsTo("getChatMessages.php")[0].Field("roomID"), "7");
}

// The picture each logo tile of the form under `form` shows, checked against the logo table:
// empty when every tile shows its own logo, else the first tile that does not.
std::string TilesWithoutTheirLogo(const std::string& form) {
    // A missing form or table gives "no form", so a test that expects an empty string fails and
    // does not pass for lack of anything to check.
    engine::GameObject* root = engine::GameObject::Find(form);
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (!root || !assets) return "no form";
    // Tiles are numbered from 1, and a tile's number is also its key in the logo table. The first
    // mismatch ends the search: the result "4" means that tiles 1 to 3 were right and that tile 4
    // is missing, has no picture or shows another logo.
    for (int n = 1; n <= 12; ++n) {
        engine::GameObject* tile = root->FindChild("TeamLogos/TeamLogoTile" + std::to_string(n));
        const engine::Image* picture = tile ? tile->GetComponent<engine::Image>() : nullptr;
        if (!picture || !picture->sprite || picture->sprite != assets->TeamLogo.At(n)) return std::to_string(n);
    }
    return "";
}

TEST_F(TeamFlow, CreatingATeamRetriesATakenNameAndOpensTheNewTeam) {
    RouteTeams(server, state);
    server.Route("findTeams.php", Reply::Ok(TeamSearchScript::kEmptyReply));
    // Decides the server's answer: the first creation is told that the name is taken, the second
    // one succeeds and returns the new team's ID as its body.
    int attempts = 0;
    server.Route("CreateTeam.php", [this, &attempts](const FakeServer::Request&) {
        if (++attempts == 1) return Reply::Ok(CreateTeamScript::kNameTakenReply);
        SetTeam(R"({"ID": 77, "Name": "Ski Wolves", "MemberCount": 1, "CaptainID": 42})");
        return Reply::Ok("77");
    });
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "SearchTab"));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("No results found !"); }, 10.0));

    ASSERT_TRUE(Tap(client, "CreateATeamButton"));
    RunFor(client, 0.2);
    EXPECT_EQ(TilesWithoutTheirLogo("TeamCreateWindow"), "") << "each tile shows the logo it stands for";
    ASSERT_TRUE(Type(client, "TeamNameInput", "Ski"));
    ASSERT_TRUE(Tap(client, "CreateTeamButton"));
    // There is no event to wait for when a request must not happen, so the client runs for half a
    // second and the list is checked afterwards.
    RunFor(client, 0.5);
    EXPECT_TRUE(server.RequestsTo("CreateTeam.php").empty()) << "a name of 3 characters is not sent";

    ASSERT_TRUE(Type(client, "TeamNameInput", "Ski Wolves"));
    ASSERT_TRUE(Type(client, "TeamDescriptionInput", "We <b>race</b>"));
    ASSERT_TRUE(Tap(client, "TeamLogoTile4"));
    ASSERT_TRUE(Tap(client, "CreateTeamButton"));
    ASSERT_TRUE(WaitRequests(client, "CreateTeam.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("Please choose other name."); }, 5.0));
    const auto create = server.RequestsTo("CreateTeam.php")[0];
    EXPECT_EQ(create.FieldNames(),
              With({"userID", "teamName", "teamType", "entryReq", "country", "logo", "description"}));
    // The text goes out with the input display's trailing zero-width space. The markup in the
    // description is sent as typed, neither removed nor escaped.
    EXPECT_EQ(create.Field("teamName"), "Ski Wolves\xE2\x80\x8B");
    EXPECT_EQ(create.Field("description"), "We <b>race</b>\xE2\x80\x8B");
    // Nobody picks a country in this test: 12 is the player's nationality from the profile.
    EXPECT_EQ(create.Field("country"), "12");
    EXPECT_EQ(create.Field("logo"), "4");
    EXPECT_TRUE(CreateTeamScript::instance()->CreateTeamButton->interactable) << "a second name may be sent at once";

    const int loads = ProfileLoads();
    // The form still holds the same name. The second attempt succeeds because of the server's
    // counter, which shows that the form can be sent again without being filled in anew.
    ASSERT_TRUE(Tap(client, "CreateTeamButton"));
    ASSERT_TRUE(WaitRequests(client, "CreateTeam.php", 2));
    ASSERT_TRUE(RunUntil(
        client, [&] { return ProfileLoads() > loads && Shown(TeamsManager::kMyTeam); }, 10.0));
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.ID, 77);
    // With a team the player can create no other, so the form is closed and the search screen's
    // button to open it is locked.
    EXPECT_FALSE(CreateTeamScript::instance()->gameObject().activeSelf());
    EXPECT_FALSE(TeamSearchScript::instance()->CreateATeamButton->interactable);
}

// After a creation the team is an id alone until the profile comes back. A team page opened in
// between fills itself with the members once the reply lands; one out of sight stays out of sight,
// and the chat's header in front takes the team's name and count.
TEST_F(TeamFlow, TheNewTeamsPageFillsItselfWhenTheSlowProfileArrives) {
    // Both orders end with two members on the page, but by different ways: in the first pass the
    // open page is refilled when the reply lands, in the second the reply lands while the chat is
    // in front and the page is opened later.
    for (const bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "page opened before the profile" : "chat kept in front");
        // The pass before left team 77 on the server. Without this the second client would start
        // with a team and could not create one.
        SetTeam("");
        RouteTeams(server, state);
        server.Route("findTeams.php", Reply::Ok(TeamSearchScript::kEmptyReply));
        server.Route("CreateTeam.php", [this](const FakeServer::Request&) {
            SetTeam(R"({"ID": 77, "Name": "Ski Wolves", "MemberCount": 2, "CaptainID": 42, "Members": [)" +
                    Member(42, "Kari", true, false, 0, 77) + ", " + Member(51, "Birgit", false, false, 0, 77) + "]}");
            return Reply::Ok("77");
        });
        server.Route("getUserProfile.php", Reply::Ok(R"({"Name": "Birgit", "UserID": 51, "Level": "7"})"));
        app::Client client(Options(), trace);
        StartAtHome(client);
        OpenTeams(client);
        ASSERT_TRUE(Tap(client, "SearchTab"));
        ASSERT_TRUE(RunUntil(
            client, [] { return app::ScriptDriver::TextShown("No results found !"); }, 10.0));
        ASSERT_TRUE(Tap(client, "CreateATeamButton"));
        ASSERT_TRUE(Type(client, "TeamNameInput", "Ski Wolves"));
        // Set just before the creation, so the profile at start-up comes without delay. The one
        // held back for 2 seconds is the reload that follows the creation.
        DelayProfile(2.0);
        ASSERT_TRUE(Tap(client, "CreateTeamButton"));
        ASSERT_TRUE(RunUntil(
            client, [] { return Shown(TeamsManager::kMyTeam); }, 10.0));
        // Counts live and active rows. Rows that were destroyed or switched off may still be
        // children of the list and would spoil the number.
        auto members = [] {
            size_t rows = 0;
            for (const auto& child : TeamDetailScript::instance()->MembersParent->children())
                rows += child->IsAlive() && child->activeSelf();
            return rows;
        };
        // The creation alone gives the client an ID without members, so a list of two proves that
        // the delayed profile was taken in.
        auto arrived = [] { return PlayerManager::Instance()->myTeamInfo.Members.size() == 2; };
        if (openedFirst) {
            ASSERT_TRUE(Tap(client, "TeamDetailTab"));
            // Guards the premise: had the profile already arrived, the empty page checked next
            // would mean nothing. As an ASSERT it ends the test here.
            ASSERT_FALSE(arrived()) << "the profile is still on its way";
            EXPECT_TRUE(Shown(TeamsManager::kDetail));
            EXPECT_EQ(members(), 0u);
            ASSERT_TRUE(RunUntil(
                client, [&] { return arrived(); }, 10.0));
            RunFor(client, 0.1);
            EXPECT_EQ(members(), 2u) << app::ScriptDriver::DumpAll(client.runtime());
            EXPECT_TRUE(app::ScriptDriver::TextShown("Birgit"));
            // A member's avatar on the refilled page opens the profile.
            ASSERT_TRUE(Tap(client, "MemberAvatar"));
            ASSERT_TRUE(WaitRequests(client, "getUserProfile.php", 1));
        } else {
            EXPECT_EQ(LabelUnder("MyTeamWindow", "TeamNameText"), "") << "the team is an id alone so far";
            ASSERT_TRUE(RunUntil(
                client, [&] { return arrived(); }, 10.0));
            RunFor(client, 0.1);
            EXPECT_TRUE(Shown(TeamsManager::kMyTeam));
            EXPECT_EQ(LabelUnder("MyTeamWindow", "TeamNameText"), "Ski Wolves") << "the chat's header follows";
            EXPECT_EQ(LabelUnder("MyTeamWindow", "TeamMembersCountText"), "2/20");
            EXPECT_FALSE(Shown(TeamsManager::kDetail)) << "the refill does not push the page over the chat";
            ASSERT_TRUE(Tap(client, "TeamDetailTab"));
            // The page was out of sight when the reply came and still has both members once it is
            // opened.
            EXPECT_EQ(members(), 2u);
        }
        // Prepares the next pass: its start-up profile must not be delayed, and its waits for a
        // first request must not be met by requests of this pass.
        DelayProfile(0.0);
        server.ClearRequests();
    }
}

TEST_F(TeamFlow, TheChatShowsBubblesByTypeSendsAndAcceptsARequest) {
    RouteTeams(server, state);
    SetTeam(CaptainTeam());
    TeamPlayerInfo per, siri, me;
    per.ID = 8;
    // A tag in the name shows further down that the bubble prints names as written, with rich text
    // switched off.
    per.Name = "Per<color=red>";
    siri.ID = 9;
    siri.Name = "Siri";
    me.ID = 42;
    me.Name = "Old name";
    // After JSON decoding one backslash is left, so the client gets the escape \U0001F600 as text
    // and shows the emoji, F0 9F 98 80 in UTF-8. The ages are cut down to whole units: 90 seconds
    // read as 1 minutes, and the 25 hours of the next entry as 1 days.
    AddChat(ChatEntry(per, "Hi \\\\U0001F600", "message", NowText(90)));
    AddChat(ChatEntry(siri, "Siri wants to join", "request", NowText(25 * 3600)));
    AddChat(ChatEntry(me, "Kari joined", "info", NowText(3 * 86400)));
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 1));
    RunFor(client, 0.3);
    ASSERT_TRUE(Shown(TeamsManager::kMyTeam));
    EXPECT_EQ(LabelUnder("MyTeamWindow", "TeamMembersCountText"), "3/20");

    // The bubbles stand in the order of the chat list, oldest first, so the index gives the entry.
    // The pointers are good until the chat is loaded again, which accepting the request does; they
    // are not used after that.
    std::vector<ChatMessageScript*> bubbles;
    for (const auto& child : TeamScreenScript::instance()->ChatMessagesParent->children())
        if (child->IsAlive()) bubbles.push_back(child->GetComponent<ChatMessageScript>());
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(bubbles[0]->Message->text(), "Hi \xF0\x9F\x98\x80");
    EXPECT_EQ(bubbles[0]->TimeText->text(), "1 minutes ago");
    EXPECT_EQ(bubbles[0]->NameText->text(), "Per<color=red>");
    EXPECT_FALSE(bubbles[0]->NameText->richText);
    EXPECT_FALSE(bubbles[0]->Buttons->activeSelf());
    EXPECT_EQ(bubbles[1]->TimeText->text(), "1 days ago");
    EXPECT_TRUE(bubbles[1]->Buttons->activeSelf());
    EXPECT_TRUE(bubbles[1]->AcceptButton->interactable) << "the captain handles requests";
    // The player's own notice is his own bubble, with his current name.
    EXPECT_TRUE(bubbles[2]->MyWindow->activeSelf());
    EXPECT_FALSE(bubbles[2]->SenderWindow->activeSelf());
    EXPECT_EQ(bubbles[2]->NameTextMe->text(), "Kari");

    // Accepting from the chat: one member more at once, the chat loaded again.
    ASSERT_TRUE(Tap(client, "AcceptButton"));
    ASSERT_TRUE(WaitRequests(client, "manageTeamRequest.php", 1));
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", 2));
    const auto accept = server.RequestsTo("manageTeamRequest.php")[0];
    // From the chat the form starts with playerID. The captain's list of join requests posts to
    // the same script without that field. In both, userID is the one who asked to join, not the
    // captain.
    EXPECT_EQ(accept.FieldNames(), With({"playerID", "userID", "teamID"}));
    EXPECT_EQ(accept.Field("userID"), "9");
    EXPECT_EQ(accept.Field("teamID"), "5");
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.MemberCount, 4);

    // A full team takes nobody: nothing is sent and the chat stays as it is.
    PlayerManager::Instance()->myTeamInfo.MemberCount = 20;
    RunFor(client, 0.3);
    // Serves twice as a starting point: the refused accept must leave this number as it is, and
    // the message sent later must raise it by one.
    const size_t chats = server.RequestsTo("getChatMessages.php").size();
    // The button is still there because the fake server keeps the request entry in the chat after
    // an accept. The limit of 20 is applied in the client, against the count just set, so no
    // request goes out.
    ASSERT_TRUE(Tap(client, "AcceptButton"));
    RunFor(client, 0.5);
    EXPECT_EQ(server.RequestsTo("manageTeamRequest.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("getChatMessages.php").size(), chats);

    // An empty input sends nothing; a message is sent with the display's space and shown as typed.
    ASSERT_TRUE(Tap(client, "SendMessageButton"));
    RunFor(client, 0.3);
    EXPECT_TRUE(server.RequestsTo("sendChatMessage.php").empty());
    ASSERT_TRUE(Type(client, "MessageInput", "Hello <b>all</b>"));
    ASSERT_TRUE(Tap(client, "SendMessageButton"));
    ASSERT_TRUE(WaitRequests(client, "sendChatMessage.php", 1));
    ASSERT_TRUE(WaitRequests(client, "getChatMessages.php", chats + 1));
    RunFor(client, 0.3);
    const auto sent = server.RequestsTo("sendChatMessage.php")[0];
    EXPECT_EQ(sent.FieldNames(), With({"roomID", "senderID", "message"}));
    EXPECT_EQ(sent.Field("senderID"), "42");
    EXPECT_EQ(sent.Field("message"), "Hello <b>all</b>\xE2\x80\x8B");
    EXPECT_TRUE(TeamScreenScript::instance()->MessageInputField->text().empty());
    // The text has made the whole round: sent with the space, stored by the fake server with the
    // space as an escape, loaded with the chat and decoded. It must come out byte for byte as it
    // was sent.
    EXPECT_TRUE(app::ScriptDriver::TextShown("Hello <b>all</b>\xE2\x80\x8B")) << "markup of a message is not read";
    // Every bubble, the player's own white text among them, reads against what lies under it.
    const auto unreadable = testing_support::LowContrastLabels();
    EXPECT_TRUE(unreadable.empty()) << testing_support::Describe(unreadable);
}

// The steps share one client and one open team page. The fake server only answers the promotion
// and the kick and does not carry them out: the profile it serves afterwards lists the same three
// members with the same ranks. That is why three rows are expected again after the promotion.
TEST_F(TeamFlow, TheCaptainPromotesKicksHandlesRequestsAndEditsTheTeam) {
    RouteTeams(server, state);
    SetTeam(CaptainTeam());
    server.Route("joinTeam.php", Reply::Ok("success"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "TeamDetailTab"));
    RunFor(client, 0.3);
    ASSERT_TRUE(Shown(TeamsManager::kDetail));
    EXPECT_FALSE(JoinUsable()) << "the captain of a team with others cannot leave";
    EXPECT_EQ(TeamDetailScript::instance()->TeamDescriptionText->PlainText(), "Fast <b>skiers</b>");

    // The rows follow the order of CaptainTeam: index 0 is Kari the captain, 1 is Ola the
    // assistant, 2 is Per the plain member. The requests below confirm it with the IDs 8 and 7.
    std::vector<TeamMemberRow*> rows;
    for (const auto& child : TeamDetailScript::instance()->MembersParent->children())
        if (child->IsAlive()) rows.push_back(child->GetComponent<TeamMemberRow>());
    ASSERT_EQ(rows.size(), 3u);
    MemberManagement* menu = TeamDetailScript::instance()->PromotionOptionScript.Get();

    // The captain's menu on a plain member: promote to captain or assistant, kick.
    rows[2]->RowButton->onClick.Invoke();
    // The menu needs a moment after the row's click before its window counts as Shown.
    RunFor(client, 0.2);
    EXPECT_EQ(menu->Window->CurrentState, WindowStatus::Shown);
    EXPECT_TRUE(menu->PromoteToAssistantButton->gameObject().activeSelf());
    EXPECT_FALSE(menu->PromoteToMemberButton->gameObject().activeSelf());
    const int loads = ProfileLoads();
    ASSERT_TRUE(Tap(client, "PromoteToAssistantButton"));
    ASSERT_TRUE(WaitRequests(client, "promoteMember.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [&] { return ProfileLoads() > loads; }, 5.0));
    const auto promote = server.RequestsTo("promoteMember.php")[0];
    EXPECT_EQ(promote.FieldNames(),
              (std::vector<std::string>{"userID", "teamID", "deviceID", "gloabalFirebaseID", "promoteToAssistant"}));
    EXPECT_EQ(promote.Field("userID"), "8");
    EXPECT_EQ(promote.Field("promoteToAssistant"), "1");
    RunFor(client, 0.5);
    // The flag belongs to the request just finished. It has to be false again before the same menu
    // object is opened for another member.
    EXPECT_FALSE(menu->Promote2Assistant);
    EXPECT_FALSE(PlayerManager::Instance()->askForTeamRefresh) << "the page was refreshed after the profile";

    // The captain's menu on the assistant: promote to captain, demote, kick; the kick names the member.
    rows.clear();
    // The page was filled anew after the profile reload, so the earlier row pointers may refer to
    // destroyed rows and are collected again.
    for (const auto& child : TeamDetailScript::instance()->MembersParent->children())
        if (child->IsAlive()) rows.push_back(child->GetComponent<TeamMemberRow>());
    ASSERT_EQ(rows.size(), 3u);
    rows[1]->RowButton->onClick.Invoke();
    RunFor(client, 0.2);
    EXPECT_FALSE(menu->PromoteToAssistantButton->gameObject().activeSelf());
    EXPECT_TRUE(menu->PromoteToMemberButton->gameObject().activeSelf());
    ASSERT_TRUE(Tap(client, "KickButton"));
    ASSERT_TRUE(WaitRequests(client, "joinTeam.php", 1));
    // A kick is sent as a move to team 0 on behalf of the member: userID is 7, not the captain's
    // 42. A player who leaves on his own uses the same script with his own ID.
    EXPECT_EQ(server.RequestsTo("joinTeam.php")[0].Field("userID"), "7");
    EXPECT_EQ(server.RequestsTo("joinTeam.php")[0].Field("teamID"), "0");
    RunFor(client, 0.3);

    // The join requests: rejected, then fetched again.
    ASSERT_TRUE(Tap(client, "RequestsButton"));
    ASSERT_TRUE(WaitRequests(client, "getTeamRequests.php", 1));
    EXPECT_EQ(server.RequestsTo("getTeamRequests.php")[0].FieldNames(), With({"teamID"}));
    {
        // Accept and Reject lie side by side: each one's whole rectangle answers for itself. The
        // request row comes with the reply, some frames after the request reached the server.
        ASSERT_TRUE(RunUntil(client, [] {
            return engine::GameObject::Find("AcceptRequestButton") && engine::GameObject::Find("RejectRequestButton");
        }));
        engine::GameObject* accept = engine::GameObject::Find("AcceptRequestButton");
        engine::GameObject* reject = engine::GameObject::Find("RejectRequestButton");
        ASSERT_TRUE(accept && reject);
        // Brings the layout up to date first, so that the rectangles read next are the ones in
        // force.
        engine::RectTransform::LayoutAbove(*accept);
        const engine::ScreenRect a = engine::RectTransform::Of(*accept).GetScreenRect();
        const engine::ScreenRect r = engine::RectTransform::Of(*reject).GetScreenRect();
        EXPECT_LT(a.x + a.width, r.x) << "the two buttons do not overlap";
        // Two points are tried at half height, one unit inside the left edge and one inside the
        // right. The ray may strike something drawn on the button, such as its label, so the loop
        // climbs to the nearest object that has a Button; that must be Accept at both ends.
        for (const engine::Vector2 point : {engine::Vector2{a.x + 1, a.y + a.height / 2},
                                            engine::Vector2{a.x + a.width - 1, a.y + a.height / 2}}) {
            const engine::GameObject* hit = engine::HitTest::Raycast(point);
            while (hit && !hit->GetComponent<engine::Button>()) hit = hit->parent();
            EXPECT_EQ(hit, accept);
        }
    }
    ASSERT_TRUE(Tap(client, "RejectRequestButton"));
    ASSERT_TRUE(WaitRequests(client, "manageTeamRequest.php", 1));
    ASSERT_TRUE(WaitRequests(client, "getTeamRequests.php", 2));
    EXPECT_EQ(server.RequestsTo("manageTeamRequest.php")[0].FieldNames(), With({"userID", "teamID"}));
    // Team 0 means rejected; an accept carries the captain's own team, 5, as the loop below
    // checks.
    EXPECT_EQ(server.RequestsTo("manageTeamRequest.php")[0].Field("teamID"), "0");
    // An accept the server refuses leaves the member count alone; one it takes raises it at once.
    struct Accept {
        const char* reply;
        int countAfter;
    };
    // Read at this point and not assumed, because the profile was loaded again since the start of
    // the test.
    const int before = PlayerManager::Instance()->myTeamInfo.MemberCount;
    // Starts at 1 for the rejection already sent to this script. Incremented before each wait, it
    // asks for 2 requests in total and then for 3.
    std::size_t sent = 1;
    // The refusal has to come first: profileReload is expected to stay false after it and to
    // become true with the accept that succeeds. In the other order the flag would already be set.
    for (const Accept& c : {Accept{"Error: the team is full", before}, Accept{"", before + 1}}) {
        SCOPED_TRACE(c.reply);
        // Routing the same script again changes its answer for the requests that follow.
        server.Route("manageTeamRequest.php", Reply::Ok(c.reply));
        RunFor(client, 0.3);
        ASSERT_TRUE(Tap(client, "AcceptRequestButton"));
        ASSERT_TRUE(WaitRequests(client, "manageTeamRequest.php", ++sent));
        EXPECT_EQ(server.RequestsTo("manageTeamRequest.php").back().Field("teamID"), "5");
        RunFor(client, 0.3);
        EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.MemberCount, c.countAfter);
        EXPECT_EQ(TeamRequestScreen::instance()->profileReload, c.countAfter != before);
    }
    ASSERT_TRUE(Tap(client, "RequestsBackButton"));
    RunFor(client, 0.3);

    // The edit form: the team's logo unless a tile is chosen; a saved change shows at once.
    ASSERT_TRUE(Tap(client, "EditTeamButton"));
    RunFor(client, 0.2);
    EXPECT_EQ(TilesWithoutTheirLogo("TeamEditGO"), "");
    ASSERT_TRUE(Tap(client, "TeamLogoTile6"));
    ASSERT_TRUE(Type(client, "TeamDescriptionInput", "New text"));
    ASSERT_TRUE(Tap(client, "SaveChangesButton"));
    ASSERT_TRUE(WaitRequests(client, "EditTeamInfo.php", 1));
    RunFor(client, 0.3);
    const auto edit = server.RequestsTo("EditTeamInfo.php")[0];
    EXPECT_EQ(edit.FieldNames(), With({"userID", "teamID", "teamType", "entryReq", "logo", "description"}));
    EXPECT_EQ(edit.Field("logo"), "6");
    // Not touched in the form: the team's own type is sent along with the changes, so saving a new
    // logo does not alter how players join.
    EXPECT_EQ(edit.Field("teamType"), "2");
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.Logo, 6);
    // Find no longer returns the form, which is how the test sees that saving has closed it.
    EXPECT_FALSE(engine::GameObject::Find("TeamEditGO"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("New text"));
}

TEST_F(TeamFlow, AMemberLeavesAfterTheQuestionAndTheSceneOpensOnWhyTeam) {
    RouteTeams(server, state);
    // The player is a plain member of a team of three whose captain is someone else.
    SetTeam(R"({"ID": 5, "Name": "Birk", "MemberCount": 3, "CaptainID": 7, "TeamType": 0, "Members": [)" +
            Member(7, "Ola", true, false) + ", " + Member(42, "Kari", false, false) + "]}");
    // The team is gone from the server before the answer goes out, so the profile loaded after it
    // has no myTeamInfo.
    server.Route("joinTeam.php", [this](const FakeServer::Request&) {
        SetTeam("");
        return Reply::Ok("OK");
    });
    app::Client client(Options(), trace);
    StartAtHome(client);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "TeamDetailTab"));
    RunFor(client, 0.3);
    // The page's one button changes its text with the situation: on the player's own team it
    // offers to leave.
    EXPECT_EQ(JoinLabel(), "LEAVE TEAM");
    EXPECT_FALSE(TeamDetailScript::instance()->EditTeamButton->interactable) << "a plain member does not edit";
    EXPECT_EQ(app::ScriptDriver::TapTarget("RequestsButton"), nullptr) << "nor sees the join requests";
    EXPECT_FALSE(TeamDetailScript::instance()->BackButton->interactable);

    ASSERT_TRUE(Tap(client, "JoinTeamButton"));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown(TeamDetailScript::kLeaveQuestion); }, 5.0));
    EXPECT_TRUE(server.RequestsTo("joinTeam.php").empty()) << "nothing is sent before the answer";
    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(WaitRequests(client, "joinTeam.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [] { return Shown(TeamsManager::kWhyTeam); }, 5.0));
    const auto leave = server.RequestsTo("joinTeam.php")[0];
    EXPECT_EQ(leave.Field("userID"), "42");
    EXPECT_EQ(leave.Field("teamID"), "0");
    // A profile without a team must also clear the old record, not just leave it unchanged; ID 0
    // is what the client holds for no team.
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.ID, 0);
    EXPECT_FALSE(Usable(TeamsManager::kMyTeam));
    EXPECT_TRUE(TeamsManager::instance()->WhyTeamsCreateButton->interactable);
}

TEST_F(TeamFlow, TheTeamCompetitionShowsItsStageAndCollectsATeamBox) {
    RouteTeams(server, state);
    // The team's 250 points pass the stage value 200 and fall short of 300, which makes the reward
    // stage 2. The end lies an hour back, so the boxes can be collected although 250 is far from
    // the required 1000.
    const std::string quest = R"({"ID": 3, "Description": "Ski far", "StageValues": [0, 100, 200, 300],
        "TotalRequired": 1000, "EndDateTime": ")" +
                              NowText(3600) + "\"}";
    SetTeam(CaptainTeam(3, quest));
    // Size 4 fills the normal column and size 5 the premium one. At stage 2 that gives 400 coins
    // and 20 premium cards; for the next stage there is a normal box with 500 coins and no box of
    // size 5, hence the 0.
    server.Route("getBoxesPreviews.php",
                 Reply::Ok(R"({"BoxPreviews": [{"ID": 1, "Stage": 2, "Size": 4, "Coins": 400, "Cards": 8},
                   {"ID": 2, "Stage": 2, "Size": 5, "Coins": 900, "Cards": 20},
                   {"ID": 3, "Stage": 3, "Size": 4, "Coins": 500, "Cards": 10}]})"));
    int collects = 0;
    // The first collect is refused. The second pays out, and the balance goes from 250 to 700 on
    // the server before the reply leaves, so the next profile load already carries it.
    server.Route("CollectTeamBox.php", [&collects, this](const FakeServer::Request&) {
        if (++collects == 1) return Reply::Ok("Error: already collected");
        SetCoins(700);
        return Reply::Ok(R"({"Boxes": [{"box_size": 4, "box_stage": 2, "coins": 400}]})");
    });
    app::Client client(Options(), trace);
    StartAtHome(client);
    PlayerManager::Instance()->TeamScreenToShow = 5;
    OpenTeams(client);
    ASSERT_TRUE(Shown(TeamsManager::kCompetition));
    EXPECT_EQ(PlayerManager::Instance()->TeamScreenToShow, 99);
    TeamCompetitionScreen* screen = TeamCompetitionScreen::instance();
    EXPECT_EQ(screen->RewardStage, 2);
    EXPECT_EQ(screen->NormalRewardStageText->text(), "2/10");
    EXPECT_EQ(screen->CoinsText->text(), "400");
    EXPECT_EQ(screen->PremiumCardsText->text(), "20");
    EXPECT_EQ(screen->NextCoinsText->text(), "500");
    EXPECT_EQ(screen->PremiumNextCoinsText->text(), "0") << "no premium box of stage 3: an empty box";
    EXPECT_EQ(screen->RemainingTimeText->text(), "Ended");
    // Members by contribution, highest first, in the profile's own list too.
    EXPECT_EQ(PlayerManager::Instance()->myTeamInfo.Members.front().ID, 7);

    // Emptied beforehand, so a reveal found later can only stem from a collect made in this test.
    BoxOpeningData::instance.reset();
    ASSERT_TRUE(Tap(client, "CollectNormalRewardButton"));
    ASSERT_TRUE(WaitRequests(client, "CollectTeamBox.php", 1));
    RunFor(client, 0.3);
    EXPECT_FALSE(BoxOpeningData::instance) << "a refusal reveals nothing";
    EXPECT_FALSE(TeamsManager::instance()->BoxOpeningGO->activeSelf());
    ASSERT_TRUE(Tap(client, "CollectNormalRewardButton"));
    ASSERT_TRUE(WaitRequests(client, "CollectTeamBox.php", 2));
    EXPECT_EQ(server.RequestsTo("CollectTeamBox.php")[1].FieldNames(), With({"userID", "premium"}));
    EXPECT_EQ(server.RequestsTo("CollectTeamBox.php")[1].Field("premium"), "0");
    // The team scene's own reveal shows the box; leaving it reloads the profile.
    ASSERT_TRUE(RunUntil(
        client,
        [] {
            // The manager may not exist in the first frames after the reply, so the pointer is
            // checked on each try before its stage is read.
            BoxOpeningManager* reveal = BoxOpeningManager::instance();
            return reveal && reveal->stage() == BoxOpeningManager::Stage::ReadyToOpen;
        },
        5.0));
    ASSERT_TRUE(BoxOpeningData::instance);
    EXPECT_EQ(BoxOpeningData::instance->Boxes.size(), 1u);
    EXPECT_TRUE(TeamsManager::instance()->BoxOpeningGO->activeSelf());
    // Read while the reveal is open. The profile load expected below must come after this point,
    // when the reveal is left.
    const int loads = ProfileLoads();
    // How many presses the reveal takes is left open: the loop stops as soon as it is closed. The
    // limit of 8 makes a reveal that never closes fail at the next check and not hang the test.
    // The result of Tap is ignored, since a press that finds no button is no error here.
    for (int press = 0; press < 8 && BoxOpeningManager::instance()->stage() != BoxOpeningManager::Stage::Closed;
         ++press) {
        Tap(client, "ContinueButton", 2.0);
        RunFor(client, 1.5);
    }
    EXPECT_EQ(BoxOpeningManager::instance()->stage(), BoxOpeningManager::Stage::Closed);
    ASSERT_TRUE(RunUntil(
        client, [&] { return ProfileLoads() > loads; }, 5.0));
    EXPECT_FALSE(TeamsManager::instance()->BoxOpeningGO->activeSelf());
    // The top bar shows the balance the server holds after the box, not the one from before it.
    const PlayerFrameManager* bar = TeamsManager::instance()->TopBars.front().Get();
    ASSERT_NE(bar, nullptr);
    // The load was counted when its request came in; the coins change once the reply has been
    // read, so they need a wait of their own. The short run afterwards lets the top bar follow.
    EXPECT_TRUE(RunUntil(
        client, [&] { return PlayerManager::Instance()->coins == 700; }, 5.0));
    RunFor(client, 0.2);
    EXPECT_EQ(bar->CoinsText->text(), DigitPattern::Amount(700));

    // A team without a running competition shows an empty track.
    PlayerManager::Instance()->myTeamInfo.TeamQuest.clear();
    screen->ShowTeamCompetitionScreen();
    RunFor(client, 0.2);
    // The team keeps its 250 points, but with no competition there is no required total, so it
    // reads 250 of 0.
    EXPECT_EQ(screen->FillText->text(), "250/0");
    EXPECT_EQ(screen->NormalCollectCanvas->CurrentState, WindowStatus::Hidden);
}

TEST_F(TeamFlow, WithoutTheSeasonPassThePremiumColumnIsLockedAndItsCollectOutOfReach) {
    RouteTeams(server, state);
    // A running competition whose total is reached: both collect areas open, for a pass owner.
    const std::string quest = R"({"ID": 3, "Description": "Ski far", "StageValues": [0, 100, 200],
        "TotalRequired": 200, "EndDateTime": ")" +
                              NowText(-3600) + "\"}";
    // The required total of 200 lies below the team's 250, so collecting is open although the
    // competition runs for another hour. In the test before it was the other way round: ended,
    // with the total not reached.
    SetTeam(CaptainTeam(3, quest));
    // Comes before the client starts, because the pass is part of the profile loaded at start-up.
    SetSeasonPass(false);
    // An answer that should never be used: the last check expects no request to this script at
    // all.
    server.Route("CollectTeamBox.php", Reply::Ok("Error: not now"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    PlayerManager::Instance()->TeamScreenToShow = 5;
    OpenTeams(client);
    ASSERT_TRUE(Shown(TeamsManager::kCompetition));
    RunFor(client, 0.3);
    const TeamCompetitionScreen* screen = TeamCompetitionScreen::instance();
    EXPECT_EQ(screen->NormalCollectCanvas->CurrentState, WindowStatus::Shown);
    EXPECT_NE(app::ScriptDriver::TapTarget("CollectNormalRewardButton"), nullptr);
    // The lock in sight; the premium boxes and their Collect out of sight and out of reach.
    EXPECT_TRUE(app::ScriptDriver::TextShown("Season Pass needed"));
    EXPECT_FALSE(screen->PremiumCoinsText->gameObject().activeInHierarchy());
    EXPECT_EQ(app::ScriptDriver::TapTarget("CollectPremiumRewardButton"), nullptr);
    // Finding no tap target is not the only proof wanted. A click is also made at the place of the
    // hidden button, the way a finger would, and whatever lies there must not send a collect.
    engine::HitTest::ClickAt(app::ScriptDriver::Centre(screen->CollectPremiumRewardButton->gameObject()));
    RunFor(client, 0.5);
    EXPECT_TRUE(server.RequestsTo("CollectTeamBox.php").empty());
}

TEST_F(TeamFlow, AProfileOpensFromTheRankingsAndFromATeamMemberRow) {
    RouteTeams(server, state);
    SetTeam(CaptainTeam());
    std::string players;
    // Gives Racer1 to Racer4 with the IDs 101 to 104 and trophies falling from 1999 to 1996, so
    // the list is already in ranking order. The odd ones have team logo 1, the even ones 0.
    for (int i = 1; i <= 4; ++i)
        players += std::string(i > 1 ? ", " : "") + R"({"Name": "Racer)" + std::to_string(i) + R"(", "UserID": )" +
                   std::to_string(100 + i) + R"(, "Trophies": )" + std::to_string(2000 - i) +
                   R"(, "Level": "9", "TeamLogo": )" + std::to_string(i % 2) + R"(, "BestSeasonNr": "4"})";
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 2, "PlayerInfo": [)" + players + "]}"));
    // The requested ID is echoed in the name, so the text "Member 42" or "Member 8" on screen
    // tells whose profile was asked for.
    server.Route("getUserProfile.php", [](const FakeServer::Request& r) {
        return Reply::Ok(R"({"Name": "Member )" + r.Field("userID") + R"(", "UserID": )" + r.Field("userID") +
                         R"(, "BestSeasonNr": "6", "TeamLogo": 2, "TeamName": "Birk", "Level": "5"})");
    });
    // Cards out of the profile's order: a not-owned Legendary card, an owned Amateur one at level 0, an owned Champion.
    server.Route("getEquipment.php", Reply::Ok(R"({"equipList": [
        {"ID": 1, "sport": 1, "slot": 1, "rarity": 4, "level": 5, "owns": false},
        {"ID": 2, "sport": 1, "slot": 2, "rarity": 1, "level": 0, "owns": true},
        {"ID": 3, "sport": 1, "slot": 3, "rarity": 3, "level": 13, "owns": true}]})"));
    app::Client client(Options(), trace);
    StartAtHome(client);

    // The player's own profile, from the home screen: every card, in the profile's order, on a copy.
    ASSERT_TRUE(Tap(client, "ProfileButton"));
    ASSERT_TRUE(WaitRequests(client, "getUserProfile.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("Member 42"); }, 5.0));
    ProfileScript* own = ProfileScript::instance();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->CardsTab->interactable);
    std::vector<int> shownOrder, catalogueOrder;
    for (const auto& card : own->equipList) shownOrder.push_back(card.ID);
    for (const auto& card : AllEquipmentData::instance->equipList) catalogueOrder.push_back(card.ID);
    // Owned cards come first, so card 1 is last in spite of the highest rarity and a level of 5.
    // Of the two owned ones, card 3 with rarity 3 and level 13 stands before card 2 with rarity 1
    // and level 0.
    EXPECT_EQ(shownOrder, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(catalogueOrder, (std::vector<int>{1, 2, 3})) << "the catalogue keeps its order";
    {
        const auto unreadable = testing_support::LowContrastLabels();
        EXPECT_TRUE(unreadable.empty()) << "the profile window:\n" << testing_support::Describe(unreadable);
    }
    ASSERT_EQ(own->Cards.size(), 3u);
    // The bar's width is a share of this track, in steps of one thirteenth. Cards[0] is card 3 at
    // level 13 and takes the full width; Cards[1] is card 2 at level 0 and gets half a step, so
    // the bar never looks empty.
    const float track = engine::RectTransform::Of(*own->Cards[0].LevelsParent).size().x;
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*own->Cards[0].ProgressBar).size().x, track) << "level 13 fills it";
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*own->Cards[1].ProgressBar).size().x, track / 13.0f * 0.5f)
        << "level 0 shows half a step";
    ASSERT_TRUE(Tap(client, "ProfileCloseButton"));
    RunFor(client, 0.2);
    // The own profile above was fetched from getUserProfile.php. It is removed from the list so
    // that the check after the ranking row can expect no such request.
    server.ClearRequests();

    ASSERT_TRUE(Tap(client, "RankingsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "rankings"; })) << trace.str();
    RunFor(client, 0.3);
    // The player is second, and that place is shown by a picture, so the text beside it stays
    // empty. From the fourth place on the number is written out, as the row below shows.
    EXPECT_EQ(LabelUnder("Header", "PositionText"), "");
    EXPECT_TRUE(engine::GameObject::Find("Header")->FindChild("PositionImageWindow")->activeSelf());
    // Row names count from 0, so RankingRow3 is the fourth place; the space before the number is
    // part of the text.
    EXPECT_EQ(LabelUnder("RankingRow3", "PositionText"), " 4.");
    EXPECT_FALSE(engine::GameObject::Find("RankingRow0")->FindChild("PositionText") == nullptr);
    {
        const auto unreadable = testing_support::LowContrastLabels();
        EXPECT_TRUE(unreadable.empty()) << "the rankings:\n" << testing_support::Describe(unreadable);
    }

    // The third row by the same count, which is Racer3 with the ID 103.
    ASSERT_TRUE(Tap(client, "RankingRow2"));
    RunFor(client, 0.3);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Racer3"));
    ProfileScript* profile = ProfileScript::instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->shown.UserID, 103);
    EXPECT_FALSE(profile->CardsTab->interactable) << "another player's cards are not shown";
    EXPECT_FALSE(profile->TeamSearchPart->activeInHierarchy()) << "no team search on another player's profile";
    EXPECT_TRUE(server.RequestsTo("getUserProfile.php").empty()) << "a ranking row carries its record";
    ASSERT_TRUE(Tap(client, "ProfileCloseButton"));
    RunFor(client, 0.2);
    EXPECT_FALSE(engine::GameObject::Find("ProfileGO"));

    ASSERT_TRUE(Tap(client, "RankingsBackButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }));
    RunFor(client, 0.3);
    OpenTeams(client);
    ASSERT_TRUE(Tap(client, "TeamDetailTab"));
    RunFor(client, 0.3);
    // Found by the player's ID and not by position, so the test does not depend on how the rows
    // are sorted.
    TeamMemberRow* per = nullptr;
    for (const auto& child : TeamDetailScript::instance()->MembersParent->children())
        if (TeamMemberRow* row = child->IsAlive() ? child->GetComponent<TeamMemberRow>() : nullptr)
            if (row->PlayerInfo.ID == 8) per = row;
    ASSERT_NE(per, nullptr);
    {
        const auto unreadable = testing_support::LowContrastLabels();
        EXPECT_TRUE(unreadable.empty()) << "the team's members:\n" << testing_support::Describe(unreadable);
    }
    // The finger on that member's avatar, through the hit test.
    ASSERT_NE(engine::HitTest::Click(per->ProfileButton->gameObject()), nullptr);
    // Unlike a ranking row, a member row has to fetch the profile. It is the first such request
    // since the list was cleared, hence the count of 1 and the index 0 below.
    ASSERT_TRUE(WaitRequests(client, "getUserProfile.php", 1));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("Member 8"); }, 5.0));
    EXPECT_EQ(server.RequestsTo("getUserProfile.php")[0].Field("userID"), "8");
    EXPECT_TRUE(app::ScriptDriver::TextShown("Season 6"))
        << "the best season, in the season text of the player's language";
}

}  // namespace
}  // namespace team_test
