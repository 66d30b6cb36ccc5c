/*
 * Shows the player's own team: the header, the chat, answers to join requests and the highlighted
 * tab. Opening the screen requests the chat; the reply replaces the shared
 * ChatMessagesRoot::instance, and each list row hands one message of it to a ChatMessageScript.
 * Sending a message or answering a request posts a form and then fetches the chat again, so new
 * content reaches the bubbles by that same route. The player's myTeamInfo supplies the header's
 * values, the ids for the forms and the right to answer requests.
 */
#include "home_social/team_screen_script.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_post.h"
#include "home_social/team_rules.h"
#include "home_social/team_ui.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }
const PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

// Scales channels from 0..255 to the engine's 0..1, fully opaque: 70, 93, 138 becomes about 0.27,
// 0.36, 0.54.
engine::Color Rgb(float r, float g, float b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// The bubble's tail points at the sender's avatar on the left: a notice from the team and the
// player's own message (the avatar on the right) have none.
void ShowTail(const engine::Handle<engine::Image>& tail, bool on) {
    if (engine::Image* image = tail.Get()) image->gameObject().SetActive(on);
}

void SetOn(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Captain wins when both flags are set. Without a role the image only turns transparent and keeps
// its sprite, so the other two branches must restore the alpha when a bubble is filled again.
void SetRoleIcon(engine::Image* image, bool captain, bool assistant) {
    if (!image) return;
    const PreloadedAssets* assets = Assets();
    if (captain) {
        image->sprite = assets ? assets->CaptainIcon : nullptr;
        image->color.a = 1.0f;
    } else if (assistant) {
        image->sprite = assets ? assets->AssistantIcon : nullptr;
        image->color.a = 1.0f;
    } else {
        image->color.a = 0.0f;
    }
}

}  // namespace

// --- ChatMessageScript ------------------------------------------------------------------------

void ChatMessageScript::SetMessageContent(const ChatMessage& thisMessage) {
    // The copy comes first because sender refers into it. After the shared parts (left avatar,
    // age, text) the sender is tested before the type, so whatever the player sent gets the
    // own-message look.
    ThisMessage = thisMessage;
    const TeamPlayerInfo& sender = ThisMessage.SenderInfo;
    const PreloadedAssets* assets = Assets();
    team_ui::SetSprite(AvatarImageLeft.Get(), team_ui::Avatar(sender.Avatar));
    if (engine::Label* time = TimeText.Get()) {
        // An unreadable timestamp leaves the time blank; one sent at 1000 and shown at 1090 hands
        // 90 to TimeAgo.
        const std::optional<std::int64_t> sent = ServerDateTime::Parse(ThisMessage.Timestamp);
        time->SetText(sent ? team_rules::TimeAgo(ServerDateTime::NowUnix() - *sent) : std::string());
    }
    engine::Label* message = Message.Get();
    team_ui::SetPlayerText(message, team_rules::DecodeUTF16(ThisMessage.Message));
    // The default for a type that no branch below handles; a bubble filled again would otherwise
    // keep its last message's colour.
    if (message) message->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

    PlayerManager* player = Player();
    if (player && sender.ID == player->userID) {
        SetupMyMessage();
        // Without this return the window switches further down would show SenderWindow and hide
        // MyWindow again.
        return;
    }
    const std::string& type = ThisMessage.MessageType;
    if (type == "message") {
        SetOn(Buttons, false);
        SetOn(RequestMessage, false);
        team_ui::SetSprite(Tail.Get(), assets ? assets->ZobacikMessage : nullptr);
        ShowTail(Tail, true);
        if (message) {
            message->color = Rgb(70, 93, 138);
            message->alignment = engine::TextAlignment::Left;
        }
        team_ui::SetSprite(ChatMessageBackground.Get(), assets ? assets->ChatMessageBackground : nullptr);
        team_ui::SetPlayerText(NameText.Get(), sender.Name);
        SetRoleIcon(RoleImage.Get(), sender.IsTeamCaptain, sender.IsTeamAssistant);
    } else if (type == "request") {
        SetRoleIcon(RoleImage.Get(), false, false);
        SetOn(Buttons, true);
        SetOn(RequestMessage, true);
        team_ui::SetSprite(ChatMessageBackground.Get(), assets ? assets->ChatMessageBackgroundGreen : nullptr);
        team_ui::SetSprite(Tail.Get(), assets ? assets->ZobacikRequest : nullptr);
        ShowTail(Tail, true);
        if (message) {
            message->color = Rgb(0, 91, 10);
            message->alignment = engine::TextAlignment::Center;
        }
        team_ui::SetPlayerText(NameText.Get(), sender.Name);
        const bool leader = player && team_rules::IsLeader(player->myTeamInfo, player->userID);
        const int requester = sender.ID;
        for (engine::Button* button : {AcceptButton.Get(), RejectButton.Get()}) {
            if (!button) continue;
            button->interactable = leader;
            if (!leader) continue;
            const bool accept = button == AcceptButton.Get();
            // A bubble filled again must drop its old listeners, or one tap would also answer the
            // request it showed before. The new listener holds the requester's id by value, so it
            // does not depend on ThisMessage.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, [requester, accept] {
                TeamScreenScript* screen = TeamScreenScript::instance();
                if (!screen) return;
                if (accept) screen->AcceptRequest(requester);
                else screen->RejectRequest(requester);
            });
        }
    }
    SetOn(SenderWindow, true);
    SetOn(MyWindow, false);
    // Has to follow the two window switches above, since it overrides one of them: a notice has no
    // sender, so neither side's window stays on.
    if (type == "info") {
        SetOn(Buttons, false);
        SetOn(RequestMessage, false);
        team_ui::SetSprite(ChatMessageBackground.Get(), assets ? assets->ChatMessageBackgroundGreen : nullptr);
        if (message) {
            message->color = Rgb(0, 91, 10);
            message->alignment = engine::TextAlignment::Center;
        }
        SetOn(SenderWindow, false);
        ShowTail(Tail, false);
    }
}

// Takes name, avatar and role from the live profile, not from the message. Runs after
// SetMessageContent has written the text and its default colour, which is replaced here.
void ChatMessageScript::SetupMyMessage() {
    PlayerManager* player = Player();
    SetOn(Buttons, false);
    SetOn(RequestMessage, false);
    if (player) {
        team_ui::SetPlayerText(NameTextMe.Get(), player->user_name);
        team_ui::SetSprite(AvatarImageRight.Get(), team_ui::Avatar(player->avatar));
        SetRoleIcon(RoleImageMe.Get(), player->myTeamInfo.CaptainID == player->userID,
                    player->myTeamInfo.AmIAssistant(player->userID));
    }
    team_ui::SetSprite(ChatMessageBackground.Get(), Assets() ? Assets()->ChatMessageBackgroundMe : nullptr);
    // White would vanish on the light bubble: the own message is written in the chat's blue.
    if (engine::Label* message = Message.Get()) message->color = team_ui::kChatBlue;
    SetOn(SenderWindow, false);
    SetOn(MyWindow, true);
    ShowTail(Tail, false);
}

// --- TeamScreenScript -------------------------------------------------------------------------

void TeamScreenScript::Awake() {
    // A second instance destroys itself before it subscribes to anything. OnDestroy clears the
    // handle only for the registered instance, so the duplicate's end leaves instance() as it was.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamScreenScript found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (SendMessageButton) SendMessageButton->onClick.AddListener(this, [this] { SendChatMessage(); });
    // Labels are taken to start unselected, at their lower position, since no label is moved here.
    TabMaterials.assign(Tabs.size(), TextMaterialWhite);
    // A team just created or joined is an id alone until the profile brings the rest: the
    // header in sight takes it from there.
    profileLoads_.Add(MyUIEvents::OnProfileLoad, this, [this] {
        if (const UIWindow* window = Window.Get(); window && window->isShown) ShowTeamHeader();
    });
}

void TeamScreenScript::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

std::string TeamScreenScript::MessageText() const {
    return team_rules::DisplayText(MessageInputField ? MessageInputField->text() : std::string());
}

void TeamScreenScript::ShowTeamScreen() {
    // The window does not wait for this request: the bubbles of the last reply stay in view until
    // the new one arrives.
    GetChat();
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
    ShowTeamHeader();
}

void TeamScreenScript::ShowTeamHeader() {
    PlayerManager* player = Player();
    if (!player) return;
    const TeamInfo& team = player->myTeamInfo;
    team_ui::SetPlayerText(TeamNameText.Get(), team.Name);
    if (engine::Label* text = TeamTrophiesText.Get()) text->SetText(std::to_string(team.CombinedTrophies));
    if (engine::Label* text = TeamMembersCountText.Get()) text->SetText(team_rules::MemberCountText(team.MemberCount));
    team_ui::SetSprite(TeamLogo.Get(), team_ui::Logo(team.Logo));
}

void TeamScreenScript::GetChat() {
    PlayerManager* player = Player();
    // An id of 0 or less means no team, and so no chat room to ask for.
    if (!player || player->myTeamInfo.ID <= 0) return;
    engine::StartCoroutine(*this, GetChatIE());
}

engine::Routine TeamScreenScript::GetChatIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("roomID", player->myTeamInfo.ID);
    // Nothing readable (a failure, or a reply that is not the chat): the panel shows and the
    // bubbles shown stay. A chat of megabytes is read off the main thread; a screen closed before
    // the reading ends is given nothing.
    auto pending = TeamFormRecord<ChatMessagesRoot>("getChatMessages.php", std::move(form));
    std::shared_ptr<ChatMessagesRoot> chat = co_await pending;
    if (!chat) co_return;
    ChatMessagesRoot::instance = std::move(chat);
    DisplayChatMessages();
}

void TeamScreenScript::DisplayChatMessages() {
    engine::GameObject* parent = ChatMessagesParent.Get();
    if (!parent) return;
    // The chat as the reply has it, oldest first; only the bubbles in sight are built.
    const std::shared_ptr<ChatMessagesRoot> chat = ChatMessagesRoot::instance;
    // No reply yet counts as 0 rows. The row function shares ownership of this list, so a bubble
    // built later, while scrolling, reads the list that count was taken from even if a newer reply
    // has replaced instance.
    const int count = chat ? static_cast<int>(chat->ChatMessages.size()) : 0;
    team_ui::ShowRows(parent, count, MessageRow, [chat](engine::GameObject& bubble, int index) {
        if (ChatMessageScript* script = bubble.GetComponent<ChatMessageScript>())
            script->SetMessageContent(chat->ChatMessages[static_cast<size_t>(index)]);
    });
    // The newest message in sight: after sending, the player's own.
    team_ui::ScrollToEnd(parent);
    engine::Canvas::ForceUpdateCanvases();
}

void TeamScreenScript::SendChatMessage() {
    if (!MessageInputField || MessageInputField->text().empty()) return;
    engine::StartCoroutine(*this, SendChatMessageIE());
}

// The form is filled before the wait, so it carries the text as it stood then. The message is not
// added locally; its bubble comes with the chat that GetChat fetches.
engine::Routine TeamScreenScript::SendChatMessageIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("roomID", player->myTeamInfo.ID);
    form.AddField("senderID", player->userID);
    form.AddField("message", MessageText());
    co_await TeamFormPost("sendChatMessage.php", std::move(form));
    if (engine::InputField* input = MessageInputField.Get()) input->SetText("");
    GetChat();
}

void TeamScreenScript::AcceptRequest(int UserID) {
    PlayerManager* player = Player();
    // A count equal to the limit already stops the request. ManageRequestIE raises this local
    // count after a success, so several accepts in a row are counted without a profile load
    // between them. Rejecting has no such test.
    if (!player || player->myTeamInfo.MemberCount >= TeamInfo::MemberLimit) return;
    engine::StartCoroutine(*this, ManageRequestIE(UserID, true));
}

void TeamScreenScript::RejectRequest(int UserID) { engine::StartCoroutine(*this, ManageRequestIE(UserID, false)); }

engine::Routine TeamScreenScript::ManageRequestIE(int userID, bool accept) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("playerID", player->userID);
    form.AddField("userID", userID);
    // One endpoint serves both answers: the team's id accepts the user, 0 rejects.
    form.AddField("teamID", accept ? player->myTeamInfo.ID : 0);
    const TeamPostReply reply = co_await TeamFormPost("manageTeamRequest.php", std::move(form));
    // A failed post changes no local state. A refusal is logged and, like a plain rejection, only
    // marks the request list for reloading. A successful accept also marks the profile and raises
    // the local count, say from 12 to 13. The chat is fetched again in each case.
    const bool refused = !reply.failed && team_rules::IsRefusal(reply.text);
    if (refused) engine::Log::Warning("manageTeamRequest.php refused: " + reply.text);
    if (!reply.failed) {
        if (TeamRequestScreen* requests = TeamRequestScreen::instance()) {
            requests->reload = true;
            if (accept && !refused) requests->profileReload = true;
        }
        if (accept && !refused)
            if (PlayerManager* live = Player()) ++live->myTeamInfo.MemberCount;
    }
    GetChat();
}

void TeamScreenScript::SelectTab(int index) {
    // Covers Tabs being filled after Awake, when the record would be too short to index.
    if (TabMaterials.size() != Tabs.size()) TabMaterials.assign(Tabs.size(), TextMaterialWhite);
    // The 9.5 shift is relative, so a label whose recorded material is already right must be
    // skipped or it would drift. Going from tab 0 to tab 1 lowers label 0 and raises label 1;
    // choosing tab 1 again moves nothing. An index outside the list just deselects the current
    // tab.
    for (size_t i = 0; i < Tabs.size(); ++i) {
        engine::Label* tab = Tabs[i].Get();
        const bool selected = static_cast<int>(i) == index;
        const char* material = selected ? TextMaterialGold : TextMaterialWhite;
        if (!tab || TabMaterials[i] == material) continue;
        TabMaterials[i] = material;
        // The selected caption is a deep gold: the bright gold of dark tabs does not read on light ones.
        tab->color = selected ? team_ui::kSelectedTabColor : Rgb(70, 93, 138);
        engine::Transform& t = tab->gameObject().transform();
        engine::Vector3 p = t.localPosition();
        p.y += selected ? 9.5f : -9.5f;
        t.SetLocalPosition(p);
    }
}
