/*
 * Decides what the team screens may offer and how their texts read, without touching any screen or
 * server. The callers pass in the teams, user ID and stage, and get back a button, a menu, a flag
 * or a string. The leadership checks at the top feed the button and menu rules, and the UTF-8
 * helpers serve the name check and the escape decoder.
 */
#include "home_social/team_rules.h"

#include <cctype>
#include <string_view>

namespace team_rules {

// Goes by CaptainID, not by the member's IsTeamCaptain flag.
bool IsCaptain(const TeamInfo& team, int userID) { return team.CaptainID == userID; }

bool IsLeader(const TeamInfo& team, int userID) { return IsCaptain(team, userID) || team.AmIAssistant(userID); }

// The order of the steps matters: the team type picks the button, the limits then disable it, a
// pending request replaces it whole, and membership of another team has the last word.
ActionButton ActionButtonFor(const TeamInfo& shown, const TeamInfo& myTeam, int userID, int stage, int teamRequest) {
    ActionButton button;
    if (shown.ID == myTeam.ID) {
        // A captain may only leave a team he is alone in; he hands the team over first.
        const bool canLeave = shown.MemberCount == 1 || (shown.MemberCount > 1 && !IsCaptain(myTeam, userID));
        if (canLeave) {
            button = {"leave", "LEAVE TEAM", TeamAction::Leave, true, true};
        } else {
            button.usable = false;
        }
        return button;
    }
    if (shown.TeamType == 1) {
        button = {"team_type_2", "CLOSED", TeamAction::None, false, false};
    } else if (shown.TeamType == 2) {
        button = {"team_type_3", "REQUEST", TeamAction::Request, true, true};
    } else {
        button = {"join", "JOIN", TeamAction::Join, true, true};
    }
    // EntryReq counts from 0 and stage from one higher: EntryReq 3 needs stage 4 or above.
    if (stage < shown.EntryReq + 1) {
        button.usable = false;
    }
    // Only type 0 is blocked when full; a request can still be sent to a full team of type 2.
    if (shown.TeamType == 0 && shown.MemberCount == TeamInfo::MemberLimit) {
        button.usable = false;
    }
    // Assigning the whole button also undoes the limits above, so a request can be withdrawn even
    // if the team has since filled up.
    if (teamRequest > 0) {
        button = {"cancel_req", "CANCEL REQUEST", TeamAction::CancelRequest, true, true};
    }
    if (myTeam.ID > 0 && shown.TeamType != 1) {
        button.usable = false;
    }
    return button;
}

MemberMenu MemberMenuFor(const TeamInfo& myTeam, int userID, const TeamPlayerInfo& member) {
    MemberMenu menu;
    // Nobody gets a menu for himself or for the captain, whether the captain is known by CaptainID
    // or by the member's flag.
    if (member.ID == userID || member.ID == myTeam.CaptainID || member.IsTeamCaptain) {
        return menu;
    }
    if (!IsCaptain(myTeam, userID)) {
        // An assistant may only kick plain members; a plain member has no menu at all.
        if (myTeam.AmIAssistant(userID) && !member.IsTeamAssistant) {
            menu.shown = true;
            menu.kick = true;
        }
        return menu;
    }
    menu.shown = true;
    menu.kick = true;
    menu.promoteToCaptain = true;
    // Exactly one of these two is offered, depending on the member's present rank.
    menu.promoteToAssistant = !member.IsTeamAssistant;
    menu.demote = member.IsTeamAssistant;
    return menu;
}

bool ShownBySearch(const TeamInfo& team, bool canJoin, bool myCountry, int stage, int nationality) {
    if (myCountry && team.Country != nationality) {
        return false;
    }
    if (canJoin) {
        // Uses the same stage threshold as ActionButtonFor, but leaves out full teams of every
        // type.
        return team.MemberCount < TeamInfo::MemberLimit && team.TeamType != 1 && stage >= team.EntryReq + 1;
    }
    return true;
}

namespace {

size_t Utf8Characters(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes long,
        // counts as one.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Expects a valid code point, which DecodeUTF16 checks first. U+1F600 takes the last branch and
// becomes F0 9F 98 80.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool TeamNameLongEnough(const std::string& name) {
    std::string typed = name;
    // The marks that DisplayText appends must not count: "abc" plus a mark is still three
    // characters and too short. The erase length relies on the mark being three bytes.
    for (size_t at; (at = typed.find(kZeroWidthSpace)) != std::string::npos;) typed.erase(at, 3);
    return Utf8Characters(typed) > 3;
}

int RewardStage(const std::vector<int>& stageValues, int total, int start) {
    int stage = start;
    for (size_t i = 0; i < stageValues.size(); ++i) {
        // Needs ascending thresholds, as the first one not reached ends the search. With {10, 20,
        // 30}, a total of 25 gives 1, 20 also gives 1, and 5 gives start.
        if (total < stageValues[i]) break;
        stage = static_cast<int>(i);
    }
    return stage;
}

std::string TimeAgo(std::int64_t ageSeconds) {
    // A message stamped ahead of the device clock reads as just sent.
    if (ageSeconds < 0) ageSeconds = 0;
    const std::int64_t days = ageSeconds / 86400;
    // Not reduced to a day, since the days branch returns first. An age of 10000 seconds gives "2
    // hours ago"; the remaining 46 minutes are dropped.
    const std::int64_t hours = ageSeconds / 3600;
    const std::int64_t minutes = (ageSeconds / 60) % 60;
    const std::int64_t seconds = ageSeconds % 60;
    if (days >= 1) return std::to_string(days) + " days ago";
    if (hours >= 1) return std::to_string(hours) + " hours ago";
    if (minutes >= 1) return std::to_string(minutes) + " minutes ago";
    return std::to_string(seconds) + " seconds ago";
}

// Replaces each escape of a backslash, a capital U and eight hex digits with its UTF-8 bytes;
// \U0001F600 becomes one four-byte character.
std::string DecodeUTF16(const std::string& text) {
    constexpr size_t kDigits = 8;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const bool escape =
            text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'U' && i + 2 + kDigits <= text.size();
        bool alnum = escape;
        for (size_t k = 0; alnum && k < kDigits; ++k) {
            alnum = std::isalnum(static_cast<unsigned char>(text[i + 2 + k])) != 0;
        }
        // Not an escape: one byte is copied and the scan moves on by one, so an escape starting at
        // the next byte is still found.
        if (!alnum) {
            out += text[i++];
            continue;
        }
        const std::string_view digits(text.data() + i + 2, kDigits);
        bool hex = true;
        std::uint64_t cp = 0;
        for (char c : digits) {
            hex = hex && std::isxdigit(static_cast<unsigned char>(c)) != 0;
            if (!hex) break;
            cp = cp * 16 + static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                                          ? c - '0'
                                                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        // Surrogates and values above 0x10FFFF have no UTF-8 form; such an escape stays in the
        // text as typed.
        const bool valid = hex && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            AppendUtf8(out, static_cast<std::uint32_t>(cp));
        } else {
            out.append(text, i, 2 + kDigits);
        }
        i += 2 + kDigits;
    }
    return out;
}

std::string DisplayText(const std::string& typed) { return typed + kZeroWidthSpace; }

// Starting rfind at 0 tests the prefix only, so "Error" later in the reply does not count, and an
// empty reply is no refusal.
bool IsRefusal(const std::string& reply) { return reply.rfind("Error", 0) == 0; }

// The 20 is written out here and must change together with TeamInfo::MemberLimit.
std::string MemberCountText(int count) { return std::to_string(count) + "/20"; }

}  // namespace team_rules
