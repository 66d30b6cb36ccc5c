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
    nlohmann::json value = ParseForLog(replyText);
    if (value.is_discarded()) {
        // Masked whole before the cut, so that a secret across the cut leaves no part of itself.
        std::string masked = MaskSecrets(replyText, secrets);
        const bool cut = masked.size() > kPrefixLength;
        if (cut) {
            masked.resize(kPrefixLength);
        }
        return "reply of " + std::to_string(replyText.size()) + " bytes: " + masked + (cut ? "..." : "");
    }
    BlankSecrets(value, secrets);
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
