// Replies as log lines: no secret the client holds reaches the log, whatever the
// reply looks like.

#include <gtest/gtest.h>

#include <string>

#include "profile/log_redaction.h"

namespace {

class LogRedactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogRedaction::ForgetAllForTests();
        LogRedaction::Remember("join-4711-secret");
        LogRedaction::Remember("play-0815-secret");
        LogRedaction::Remember("0");    // no secret: a placeholder
        LogRedaction::Remember("abc");  // too short to be one
    }
    void TearDown() override { LogRedaction::ForgetAllForTests(); }
};

struct RedactionCase {
    const char* reply;
    const char* expected;
};

class LogRedactionCases : public LogRedactionTest, public ::testing::WithParamInterface<RedactionCase> {};

TEST_P(LogRedactionCases, MasksEverySecret) { EXPECT_EQ(LogRedaction::ForLog(GetParam().reply), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Replies, LogRedactionCases,
    ::testing::Values(
        // JSON: token, auth code, device and sign-in ids blanked by key; a held secret under any key too.
        RedactionCase{
            R"({"userID": 4, "notification_token": "t", "deviceID": "d", "firebaseID": "f"})",
            R"({"deviceID":"<redacted>","firebaseID":"<redacted>","notification_token":"<redacted>","userID":4})"},
        RedactionCase{R"({"list": [{"note": "was join-4711-secret"}], "abc": "abc"})",
                      R"({"abc":"abc","list":[{"note":"was <redacted>"}]})"},
        // A held secret as a member's name, or in one, is masked there too.
        RedactionCase{R"({"join-4711-secret": 1, "list": [{"by play-0815-secret": "x"}]})",
                      R"({"<redacted>":1,"list":[{"by <redacted>":"x"}]})"},
        // Not JSON: the size and a short prefix, secrets masked before the cut.
        RedactionCase{"MultiLogin Detected", "reply of 19 bytes: MultiLogin Detected"},
        RedactionCase{"<html>token play-0815-secret expired</html>",
                      "reply of 43 bytes: <html>token <redacted> expired</html>"},
        RedactionCase{"Fatal error: join-4711-secret at line 1234567890123456789012345678901234567890123",
                      "reply of 81 bytes: Fatal error: <redacted> at line 12345678901234567890123456789012..."}));

TEST_F(LogRedactionTest, ADeeplyNestedReplyIsLoggedAsTextWithoutRecursion) {
    const std::string deep = std::string(200000, '[') + "\"play-0815-secret\"" + std::string(200000, ']');
    const std::string line = LogRedaction::ForLog(deep);
    EXPECT_EQ(line.rfind("reply of 400018 bytes: [[[", 0), 0u) << line.substr(0, 40);
    EXPECT_LT(line.size(), 120u);
}

TEST_F(LogRedactionTest, AReplyTooLargeToLogWholeIsItsSizeAndAMaskedPrefix) {
    // A chat or ranking of megabytes: JSON, but no line of megabytes. The prefix still hides a
    // token under its key (one the client does not hold yet) and a held secret across the cut.
    std::string list;
    while (list.size() < LogRedaction::kWholeReplyBytes) list += R"({"Name": "Racer", "Trophies": 90000}, )";
    const std::string reply = R"({"playToken": "fresh-token-9", "note": "by join-4711-secret", "PlayerInfo": [)" +
                              list + R"({"Name": "Last"}]})";
    const std::string line = LogRedaction::ForLog(reply);
    EXPECT_EQ(line, "reply of " + std::to_string(reply.size()) +
                        R"( bytes: {"playToken": "<redacted>", "note": "by <redacted>", "PlayerInfo...)");
    // Escaped quotes inside a secret's value do not end it early.
    const std::string escaped = R"({"resetToken": "ab\"cd-secret-tail-)" + std::string(80, 'x') + "\", " + list + "}";
    EXPECT_EQ(LogRedaction::ForLog(escaped).find("secret-tail"), std::string::npos);
    // Plain text as large: only its prefix is looked at, and shown.
    const std::string page = "<html>" + std::string(6 * 1024 * 1024, 'x') + "</html>";
    EXPECT_EQ(LogRedaction::ForLog(page), "reply of 6291469 bytes: <html>" + std::string(58, 'x') + "...");
}

TEST_F(LogRedactionTest, OnlyTheNewestSecretsAreKept) {
    for (int i = 0; i < 100; ++i) {
        LogRedaction::Remember("token-number-" + std::to_string(i));
    }
    const std::string line = LogRedaction::ForLog("token-number-99 token-number-0");
    EXPECT_EQ(line.find("token-number-99"), std::string::npos);
    EXPECT_LE(LogRedaction::HeldSecrets().size(), 40u) << "the list is bounded";
}

}  // namespace
