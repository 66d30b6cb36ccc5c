#include "profile/log_redaction.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_parse.h"

#include "profile/google_sign_in_demo.h"
#include "profile/player_manager.h"

namespace {

constexpr std::size_t kMinimumSecretLength = 4;
constexpr std::size_t kRememberedLimit = 32;
// How far past the prefix a value under a secret's key is still blanked before the cut.
constexpr std::size_t kSecretValueWindow = 512;

std::mutex& RememberedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<std::string>& Remembered() {
    static std::deque<std::string> secrets;
    return secrets;
}

bool IsSecret(const std::string& value) { return value.size() >= kMinimumSecretLength && value != "0"; }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsSecretKey(const std::string& key) {
    const std::string lower = Lower(key);
    return lower.find("token") != std::string::npos || lower.find("authcode") != std::string::npos ||
           lower == "deviceid" || lower == "firebaseid" || lower == "gloabalfirebaseid";
}

// Blanks the secrets of a tree without recursion, so no depth of nesting can exhaust the stack.
void BlankSecrets(nlohmann::json& root, const std::vector<std::string>& secrets) {
    std::vector<nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            // A held secret in a member's name is masked as in a value (before the walk below
            // keeps pointers to the members).
            std::vector<std::pair<std::string, std::string>> renames;
            for (auto it = node->begin(); it != node->end(); ++it) {
                std::string masked = LogRedaction::MaskSecrets(it.key(), secrets);
                if (masked != it.key()) renames.emplace_back(it.key(), std::move(masked));
            }
            for (auto& [name, masked] : renames) {
                nlohmann::json member = std::move((*node)[name]);
                node->erase(name);
                (*node)[masked] = std::move(member);
            }
            for (auto it = node->begin(); it != node->end(); ++it) {
                if (IsSecretKey(it.key())) {
                    it.value() = LogRedaction::kMask;
                } else {
                    pending.push_back(&it.value());
                }
            }
        } else if (node->is_array()) {
            for (auto& element : *node) {
                pending.push_back(&element);
            }
        } else if (node->is_string()) {
            *node = LogRedaction::MaskSecrets(node->get<std::string>(), secrets);
        }
    }
}

// Read through the client's one JSON boundary, which refuses text nested deeper than any record, so
// the walk and the compact dump below stay shallow; text it refuses is logged as text.
nlohmann::json ParseForLog(const std::string& text) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.Ok()) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return std::move(parsed.value);
}

// Where the string that opens at `open` closes (escapes skipped), or the end of the text.
std::size_t StringEnd(const std::string& text, std::size_t open) {
    std::size_t at = open + 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    return std::min(at, text.size());
}

// Every string value under a secret's key (`"playToken": "..."`) blanked, up to its closing
// quote or the end of the text: for a prefix of JSON, which is never parsed.
void BlankSecretValues(std::string& text) {
    std::size_t open = text.find('"');
    while (open != std::string::npos) {
        const std::size_t close = StringEnd(text, open);
        if (close >= text.size()) return;
        const std::size_t colon = text.find_first_not_of(" \t\r\n", close + 1);
        const bool secretKey =
            colon != std::string::npos && text[colon] == ':' && IsSecretKey(text.substr(open + 1, close - open - 1));
        const std::size_t value = secretKey ? text.find_first_not_of(" \t\r\n", colon + 1) : std::string::npos;
        if (value == std::string::npos || text[value] != '"') {
            open = text.find('"', close + 1);
            continue;
        }
        const std::size_t valueEnd = StringEnd(text, value);
        text.replace(value + 1, valueEnd - value - 1, LogRedaction::kMask);
        open = text.find('"', value + 1 + std::char_traits<char>::length(LogRedaction::kMask) + 1);
    }
}

// The first kPrefixLength characters of a reply, with every held secret and every value under a
// secret's key masked before the cut, so that a secret across the cut leaves no part of itself.
// Only the part that can reach the prefix is looked at: a secret longer than the prefix, or a
// value starting inside it, fits in the window.
std::string MaskedPrefix(const std::string& text, const std::vector<std::string>& secrets) {
    std::size_t longest = 0;
    for (const std::string& secret : secrets) longest = std::max(longest, secret.size());
    const std::size_t window = LogRedaction::kPrefixLength + longest + kSecretValueWindow;
    std::string masked = LogRedaction::MaskSecrets(text.substr(0, window), secrets);
    BlankSecretValues(masked);
    const bool cut = masked.size() > LogRedaction::kPrefixLength || text.size() > window;
    if (masked.size() > LogRedaction::kPrefixLength) masked.resize(LogRedaction::kPrefixLength);
    return masked + (cut ? "..." : "");
}

}  // namespace

void LogRedaction::Remember(const std::string& secret) {
    if (!IsSecret(secret)) {
        return;
    }
    std::lock_guard lock(RememberedMutex());
    std::deque<std::string>& secrets = Remembered();
    if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end()) {
        return;
    }
    secrets.push_back(secret);
    if (secrets.size() > kRememberedLimit) {
        secrets.pop_front();
    }
}

void LogRedaction::ForgetAllForTests() {
    std::lock_guard lock(RememberedMutex());
    Remembered().clear();
}

std::vector<std::string> LogRedaction::HeldSecrets() {
    std::vector<std::string> secrets;
    {
        std::lock_guard lock(RememberedMutex());
        secrets.assign(Remembered().begin(), Remembered().end());
    }
    if (const PlayerManager* player = PlayerManager::Instance()) {
        secrets.push_back(player->deviceID);
        secrets.push_back(player->firebaseID);
        secrets.push_back(player->notification_token);
    }
    if (const GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get()) {
        secrets.push_back(signIn->localFirebaseID());
        secrets.push_back(signIn->notificationToken);
    }
    std::erase_if(secrets, [](const std::string& s) { return !IsSecret(s); });
    std::sort(secrets.begin(), secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    secrets.erase(std::unique(secrets.begin(), secrets.end()), secrets.end());
    return secrets;
}

std::string LogRedaction::MaskSecrets(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        if (secret.empty()) {
            continue;
        }
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
            text.replace(at, secret.size(), kMask);
            at += std::char_traits<char>::length(kMask);
        }
    }
    return text;
}

std::string LogRedaction::ForLog(const std::string& replyText) {
    const std::vector<std::string> secrets = HeldSecrets();
    // A reply too large to log whole is neither parsed nor masked whole for a line that shows a
    // prefix of it: only as much as the prefix needs.
    nlohmann::json value = replyText.size() <= kWholeReplyBytes ? ParseForLog(replyText)
                                                                : nlohmann::json(nlohmann::json::value_t::discarded);
    if (value.is_discarded()) {
        return "reply of " + std::to_string(replyText.size()) + " bytes: " + MaskedPrefix(replyText, secrets);
    }
    BlankSecrets(value, secrets);
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
