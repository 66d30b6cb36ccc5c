#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "home_social/team_records.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Label;
}  // namespace engine

class UIWindow;

// One speech bubble of the team chat.
class ChatMessageScript : public engine::Component {
public:
    ChatMessage ThisMessage;
    engine::Handle<engine::GameObject> SenderWindow, MyWindow, Buttons, RequestMessage;
    engine::Handle<engine::Label> NameText, NameTextMe, Message, TimeText;
    engine::Handle<engine::Image> ChatMessageBackground, RoleImage, RoleImageMe, AvatarImageLeft, AvatarImageRight,
        Tail;
    engine::Handle<engine::Button> AcceptButton, RejectButton;

    void SetMessageContent(const ChatMessage& thisMessage);
    void SetupMyMessage();
};

// The my-team screen: the team's header above the team chat, with the message input and,
// inside join requests, accept and reject for the captain and assistants. It also keeps
// the scene's tab bar.
class TeamScreenScript : public engine::Component {
public:
    static TeamScreenScript* instance() { return instance_.Get(); }

    engine::Handle<engine::Label> TeamNameText, TeamTrophiesText, TeamMembersCountText;
    engine::Handle<engine::Image> TeamLogo;
    engine::Handle<engine::GameObject> ChatMessagesParent;
    std::function<engine::GameObject&(engine::GameObject* parent)> MessageRow;
    engine::Handle<engine::InputField> MessageInputField;
    engine::Handle<engine::Button> SendMessageButton;
    engine::Handle<UIWindow> Window;
    // The tab labels in tab order, and the material each shows.
    std::vector<engine::Handle<engine::Label>> Tabs;
    std::vector<std::string> TabMaterials;
    static constexpr const char* TextMaterialGold = "TextMaterialGold";
    static constexpr const char* TextMaterialWhite = "TextMaterialWhite";

    void Awake() override;
    void OnDestroy() override;

    void ShowTeamScreen();
    void GetChat();
    void DisplayChatMessages();
    void SendChatMessage();
    void AcceptRequest(int UserID);
    void RejectRequest(int UserID);
    void SelectTab(int index);
    // The text that MessageText holds: the typed message as the input's display shows it.
    std::string MessageText() const;

private:
    // The team's name, trophies, member count and logo from the profile's team record.
    void ShowTeamHeader();
    engine::Routine GetChatIE();
    engine::Routine SendChatMessageIE();
    engine::Routine ManageRequestIE(int userID, bool accept);

    engine::ScopedSubscriptions profileLoads_;
    static inline engine::Handle<TeamScreenScript> instance_;
};
