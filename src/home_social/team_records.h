#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json_fields.h"
#include "home_social/team_info.h"
#include "home_social/team_player_info.h"

// The reply roots of the team scripts. Each parsed reply becomes the root's `instance`,
// replacing the previous one.

// The teams a search found (`findTeams.php`).
struct TeamInfoRoot {
    static inline std::shared_ptr<TeamInfoRoot> instance;

    std::vector<TeamInfo> TeamsInfo;

    const TeamInfo* Get(size_t index) const { return index < TeamsInfo.size() ? &TeamsInfo[index] : nullptr; }

    FIVESHOT_FIELDS(TeamInfoRoot, TeamsInfo)
};

// The players who ask to join the player's team (`getTeamRequests.php`).
struct TeamRequests {
    static inline std::shared_ptr<TeamRequests> instance;

    std::vector<TeamPlayerInfo> playerRequests;

    FIVESHOT_FIELDS(TeamRequests, playerRequests)
};

// One entry of the team chat: "message" (a member's message), "request" (a join request by
// the sender) or "info" (a notice).
struct ChatMessage {
    TeamPlayerInfo SenderInfo;
    std::string Message;
    std::string Timestamp;
    std::string MessageType;

    FIVESHOT_FIELDS(ChatMessage, SenderInfo, Message, Timestamp, MessageType)
};

// The team chat (`getChatMessages.php`).
struct ChatMessagesRoot {
    static inline std::shared_ptr<ChatMessagesRoot> instance;

    std::vector<ChatMessage> ChatMessages;

    const ChatMessage* Get(size_t index) const { return index < ChatMessages.size() ? &ChatMessages[index] : nullptr; }

    FIVESHOT_FIELDS(ChatMessagesRoot, ChatMessages)
};
