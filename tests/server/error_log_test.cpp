// The clients' error log: what logError.php stores is read back by the operator, newest last,
// with nothing in a message able to break the lines or drive the terminal.

#include <gtest/gtest.h>

#include "server/error_log.h"
#include "server_fixture.h"

namespace {

class ErrorLog : public ServerFixture {};

TEST_F(ErrorLog, TheNewestEntriesAreReadBackOldestFirstWithTheirControlCharactersEscaped) {
    const int id = Register("0123456789abcdef0123456789abcdef", "Kari");
    ASSERT_GT(id, 0);
    EXPECT_EQ(Call("logError.php", {{"userID", "-1"}, {"error_message", "first, before the player"}}).status, 200);
    EXPECT_EQ(Call("logError.php", {{"userID", std::to_string(id)}, {"error_message", "line one\nline\ttwo"}}).status,
              200);
    EXPECT_EQ(Call("logError.php", {{"userID", std::to_string(id)}, {"error_message", "\x1b[2Jcleared C:\\temp"}})
                  .status,
              200);

    auto tx = game_->store().Begin();
    const std::string two = server::ErrorLogReport(*tx, 2);
    const std::string player = " player " + std::to_string(id) + ": ";
    // 1800000000 is the fixture's clock.
    EXPECT_EQ(two, "2027-01-15T08:00:00Z" + player + "line one\\nline\\ttwo\n" + "2027-01-15T08:00:00Z" + player +
                       "\\x1b[2Jcleared C:\\\\temp\n");
    const std::string all = server::ErrorLogReport(*tx, 100);
    EXPECT_EQ(all.rfind("2027-01-15T08:00:00Z player -1: first, before the player\n", 0), 0u) << all;
    EXPECT_EQ(server::ErrorLogReport(*tx, 100).find('\x1b'), std::string::npos);
}

}  // namespace
