// The shipped script data/scripts/shop.txt, run by the built program against the fake server.

#include <gtest/gtest.h>

#include <filesystem>

#include "home/home_fixture.h"
#include "home/script_runner.h"
#include "shop/shop_replies.h"

namespace home_test {
namespace {

// Plays shop.txt through the built program while FakeServer answers with fixed replies. The routes
// are set before the run starts; afterwards the test checks the exit code, the steps the run went
// through and the requests the server received.
TEST(ShopScript, AKnownPlayerBuysADealABoxAndCoinsAndComesBackHome) {
    if (!std::filesystem::exists(testing_support::ProgramPath()))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    RouteKnownPlayer(server, Profile(2000));
    server.Route("getShopData.php", Reply::Ok(Shop()));
    server.Route("buyDailyDeal.php", Reply::Ok(""));
    server.Route("buyBox.php", Reply::Ok(kBoxes));
    server.Route("buyCoins.php", Reply::Ok(""));
    const testing_support::ProgramRun run = RunShippedScript("shop.txt", server);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    // Homescreen is listed twice, before and after the purchases, to cover the way back.
    EXPECT_EQ(MissingStep(run, {"scene: Homescreen", "scene: Shop", "request: buyDailyDeal.php", "request: buyBox.php",
                                "request: buyCoins.php", "scene: Homescreen", "script: 29 quit"}),
              "")
        << run.Text();
    // Exactly one request rules out a double purchase and makes front() valid below.
    ASSERT_EQ(server.RequestsTo("buyDailyDeal.php").size(), 1u);
    // The deals in the reply have IDs 1 to 3, so the 0 sent here is not a deal's ID.
    EXPECT_EQ(server.RequestsTo("buyDailyDeal.php").front().Field("index"), "0");
    ASSERT_EQ(server.RequestsTo("buyBox.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("buyBox.php").front().Field("index"), "0");
    ASSERT_EQ(server.RequestsTo("buyCoins.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("buyCoins.php").front().Field("index"), "0");
}

}  // namespace
}  // namespace home_test
