// The push token reaches the profile only once the server has it.

#include <gtest/gtest.h>

#include "profile/google_sign_in_demo.h"
#include "tournament/tournament_fixture.h"

namespace {

using testing_support::FakeTransport;

// Follows a device token from the platform's SDK to the player's profile through a fake transport.
// The SDK event hands over the token, each profile load may start an upload, and the profile takes
// the token only after a successful reply. The test runs one sequence of server error, refused
// connection and success, so each request count builds on the steps before it.
class PushToken : public tournament_tests::PlayerOverFakeTransport {};

TEST_F(PushToken, AFailedUploadKeepsTheOldTokenAndTheNextProfileLoadTriesAgain) {
    GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    ASSERT_NE(signIn, nullptr);
    // Kept for comparison, since both failed uploads must leave exactly this value in place.
    const std::string before = player->notification_token;
    // The token is delivered only once. The second and third uploads therefore show that it is
    // remembered across failures.
    platform.cloudSdk().tokenReceived.Invoke("device-token");

    transport.SetReply("setNotificationToken.php", FakeTransport::Reply::Status(500, "down"));
    MyUIEvents::OnProfileLoad.Invoke();
    // The upload runs over frames, so a few are stepped before the request count and the profile
    // are read.
    frames.Step(3);
    ASSERT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 1u);
    EXPECT_EQ(player->notification_token, before) << "a token the server did not take is not the profile's";

    transport.SetReply("setNotificationToken.php", FakeTransport::Reply::ConnectionFailure("Connection refused"));
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(3);
    ASSERT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 2u);
    EXPECT_EQ(player->notification_token, before);

    transport.SetReply("setNotificationToken.php", FakeTransport::Reply::Ok(""));
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(3);
    ASSERT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 3u);
    EXPECT_EQ(player->notification_token, "device-token");
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(3);
    EXPECT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 3u)
        << "a token the server has is not sent again";
    // The token must not reach the log on any of the paths above, failed uploads included.
    EXPECT_FALSE(log.ContainsText("device-token"));
}

}  // namespace
