// The reply of register.php as the registration writes it to the log: a reply that echoes the
// secrets the client holds (the device id, the sign-in id, a push token) never carries them into the
// log line, whatever else it holds and wherever the line is cut.

#include <string>

#include "fuzz/fuzz_target.h"
#include "profile/log_redaction.h"

namespace {

constexpr const char* kSecrets[] = {"5b2f9c0e-41d7-device", "sign-in-7Qx3", "push:APA91bH-token"};

}  // namespace

FIVESHOT_FUZZ_TARGET(registration) {
    LogRedaction::ForgetAllForTests();
    for (const char* secret : kSecrets) LogRedaction::Remember(secret);
    const std::string line = LogRedaction::ForLog(input);
    for (const char* secret : kSecrets) fuzz::Check(line.find(secret) == std::string::npos, "no secret reaches the log");
    LogRedaction::ForgetAllForTests();
}
