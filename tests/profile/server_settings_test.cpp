// The server addresses and the request time-out come from the settings asset; the
// command line's address takes the base address's place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/paths.h"
#include "profile/server_settings.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Checks how server addresses and the request time-out are resolved from a settings asset, a
// command-line override and built-in defaults. The fixture points the engine's data root at a
// temporary directory, and its tests write ServerSettings.json there and compare what Current()
// then returns. The settings, the override and the data root are reached through static calls, so
// they are shared by the whole process and have to be put back after each test. The last test
// leaves the temporary directory aside and checks the shipped asset under the default root.
class ServerSettingsAsset : public ::testing::Test {
protected:
    testing_support::LogCapture log{true};
    testing_support::TempDir data;

    void SetUp() override {
        engine::Paths::SetDataRoot(data.Path());
        std::filesystem::create_directories(data.Path() / "settings");
        ServerSettings::OverrideRequestAddress("");
    }
    void TearDown() override {
        ServerSettings::OverrideRequestAddress("");
        // The root goes back before the reload, so the settings left for later tests are read from
        // the default root and not from this test's temporary directory.
        engine::Paths::Reset();
        ServerSettings::Reload();
    }
    void WriteAsset(const std::string& text) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before Reload reads it.
        std::ofstream(data.Path() / "settings" / "ServerSettings.json") << text;
        ServerSettings::Reload();
    }
};

TEST_F(ServerSettingsAsset, AddressesAndTimeOutComeFromTheAssetAndTheCommandLineOverridesTheBase) {
    WriteAsset(R"({"RequestAddress": "http://game.example/api", "NotificationTokenAddress": "http://push.example/t.php",
                   "RequestTimeoutSeconds": 12.5})");
    EXPECT_EQ(ServerSettings::Current().RequestAddress, "http://game.example/api/") << "the trailing slash is added";
    EXPECT_EQ(ServerSettings::Current().NotificationTokenAddress, "http://push.example/t.php");
    EXPECT_DOUBLE_EQ(ServerSettings::Current().RequestTimeoutSeconds, 12.5);

    // The override takes effect without a reload, and clearing it below brings both asset
    // addresses back.
    ServerSettings::OverrideRequestAddress("http://127.0.0.1:9000");
    EXPECT_EQ(ServerSettings::Current().RequestAddress, "http://127.0.0.1:9000/");
    EXPECT_EQ(ServerSettings::Current().NotificationTokenAddress, "http://127.0.0.1:9000/t.php")
        << "the push-token upload follows the server to its host, with its own path";
    ServerSettings::OverrideRequestAddress("");
    EXPECT_EQ(ServerSettings::Current().RequestAddress, "http://game.example/api/");
    EXPECT_EQ(ServerSettings::Current().NotificationTokenAddress, "http://push.example/t.php");

    // This asset has no upload address, so there is no path such as /t.php to carry over to the
    // other host.
    WriteAsset(R"({"RequestAddress": "http://game.example/api/"})");
    ServerSettings::OverrideRequestAddress("https://other.example:8443/base/");
    EXPECT_EQ(ServerSettings::Current().NotificationTokenAddress,
              "https://other.example:8443/base/setNotificationToken.php")
        << "without an upload address of its own, the script under the base address";
}

TEST_F(ServerSettingsAsset, MissingOrBrokenAssetKeepsTheDefaultTimeOut) {
    // The empty text must stay first: it stands for a missing file, and once WriteAsset has run
    // the file remains in the directory. A negative number and a number written as a string both
    // give way to the default.
    for (const char* text : {"", "not json", R"({"RequestTimeoutSeconds": -3})", R"({"RequestTimeoutSeconds": "60"})"}) {
        if (*text == '\0') {
            ServerSettings::Reload();  // no asset file at all
        } else {
            WriteAsset(text);
        }
        EXPECT_DOUBLE_EQ(ServerSettings::Current().RequestTimeoutSeconds, ServerSettings::kDefaultTimeoutSeconds)
            << text;
        EXPECT_EQ(ServerSettings::Current().RequestAddress, "") << text;
    }
}

TEST(ShippedServerSettings, GiveEveryAddressAndTheMinuteTimeOut) {
    engine::Paths::Reset();
    ServerSettings::OverrideRequestAddress("");
    ServerSettings::Reload();
    const ServerSettings& shipped = ServerSettings::Current();
    EXPECT_EQ(shipped.RequestAddress.back(), '/');
    EXPECT_EQ(shipped.NotificationTokenAddress.rfind("http", 0), 0u);
    EXPECT_NE(shipped.NotificationTokenAddress.find("setNotificationToken.php"), std::string::npos);
    EXPECT_DOUBLE_EQ(shipped.RequestTimeoutSeconds, 60.0);
    EXPECT_FALSE(shipped.AndroidStoreAddress.empty());
    EXPECT_FALSE(shipped.AppleStoreAddress.empty());
}

}  // namespace
