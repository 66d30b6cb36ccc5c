#include "profile/log_redaction.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>

#include <nlohmann/json.hpp>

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

// Text nested deeper than any record is not read as JSON (it is logged as text), so
// the compact dump below never recurses deeper than that.
nlohmann::json ParseBounded(const std::string& text) {
    constexpr int kMaxDepth = 64;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) {
                return nlohmann::json(nlohmann::json::value_t::discarded);
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return nlohmann::json::parse(text, nullptr, false);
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
    nlohmann::json value = ParseBounded(replyText);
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
