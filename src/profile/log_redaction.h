#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Server replies as log lines without the secrets the client holds. A JSON reply is
// written compact with every token, auth code, device id and sign-in id value
// blanked; any other text (an error page, a plain word, a truncated body) and any reply
// too large to log whole as its size and a short prefix in which every held secret and
// every value under a secret's key is masked, so that a reply echoing a token never
// carries it into a log.
//
// The secrets held: the player object's device id, sign-in id and push token, the
// sign-in component's id and push token, and the tokens the tournament layer has
// sent or received (join, reset, play and result tokens), which it remembers here.
class LogRedaction {
public:
    static constexpr std::size_t kPrefixLength = 64;
    // A reply larger than this is logged as its size and prefix even when it is JSON: a line of
    // megabytes (a chat, a ranking) helps no reader and costs the frame its parse and its copy.
    static constexpr std::size_t kWholeReplyBytes = 64u * 1024u;
    static constexpr const char* kMask = "<redacted>";

    // Remembers a secret value for masking. Values shorter than four characters and
    // "0" are no secrets (placeholders, flags) and are ignored; only the newest few
    // dozen are kept.
    static void Remember(const std::string& secret);
    static void ForgetAllForTests();

    // The secrets held now, longest first (so a secret inside another never leaves a part of it).
    static std::vector<std::string> HeldSecrets();
    // Every occurrence of every secret replaced by the mask.
    static std::string MaskSecrets(std::string text, const std::vector<std::string>& secrets);

    static std::string ForLog(const std::string& replyText);
};
