/*
 * Tests what a server needs before it can start: the SQLite store and the loader of the content
 * files. The store tests use inner scopes, so that a store or a transaction is closed before the
 * next step depends on it. The content tests copy the shipped files into a temporary directory
 * with ContentWith, which can spoil one line on the way. They then check that LoadContent names
 * the file and the reason and leaves the caller's content as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "server/content.h"
#include "server/store.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(ServerStore, MigratesOnceAndRefusesADatabaseFromANewerServer) {
    TempDir dir;
    const std::string path = (dir / "game.db").string();
    std::string error;
    {
        auto store = server::OpenSqliteStore(path, error);
        ASSERT_TRUE(store) << error;
        auto tx = store->Begin();
        // This row is the witness that the second opening keeps the data.
        tx->Exec("INSERT INTO players (active_device, user_name, name_key, created_at) VALUES ('d', 'Ann', 'ann', 1)");
        tx->Commit();
    }
    {
        // Opening again runs no migration twice and keeps the data.
        auto store = server::OpenSqliteStore(path, error);
        ASSERT_TRUE(store) << error;
        auto tx = store->Begin();
        // Exactly the one row: opening a store adds no players of its own.
        EXPECT_EQ(tx->Query("SELECT COUNT(*) FROM players")[0].Int(0), 1);
        EXPECT_EQ(tx->Query("PRAGMA journal_mode")[0].Text(0), "wal");
        // One version higher than this program knows, as a newer server would leave it. It has to
        // be committed, or the next opening would find the old number and succeed.
        tx->Exec("UPDATE schema_version SET version = version + 1");
        tx->Commit();
    }
    // The refusal comes back as an empty pointer with the reason in error, not as an exception.
    EXPECT_FALSE(server::OpenSqliteStore(path, error));
    EXPECT_NE(error.find("newer than this server's"), std::string::npos) << error;
}

TEST(ServerStore, ATransactionWithoutCommitLeavesNoTraceAndValuesAreBoundNotPasted) {
    TempDir dir;
    std::string error;
    auto store = server::OpenSqliteStore((dir / "game.db").string(), error);
    ASSERT_TRUE(store) << error;
    // Pasted into a statement, the quote would end the text and the rest would run as SQL. Bound
    // as a value it is only an odd name.
    const std::string hostile = "x'); DROP TABLE players; --";
    {
        auto tx = store->Begin();
        tx->Exec("INSERT INTO players (active_device, user_name, name_key, created_at) VALUES (?, ?, ?, 1)",
                 {std::string("d"), hostile, hostile});
        // Dropped without a commit.
    }
    {
        auto tx = store->Begin();
        // The first insert went with its transaction, so the table is empty again.
        EXPECT_EQ(tx->Query("SELECT COUNT(*) FROM players")[0].Int(0), 0);
        tx->Exec("INSERT INTO players (active_device, user_name, name_key, created_at) VALUES (?, ?, ?, 1)",
                 {std::string("d"), hostile, hostile});
        tx->Commit();
    }
    auto tx = store->Begin();
    const auto rows = tx->Query("SELECT user_name FROM players");
    ASSERT_EQ(rows.size(), 1u);
    // The text must come back unchanged, which also shows that the table is still there.
    EXPECT_EQ(rows[0].Text(0), hostile);
    // A statement that SQLite cannot prepare throws; it does not look like a query without rows.
    EXPECT_THROW(tx->Query("SELECT nothing FROM nowhere"), server::StoreError);
}

// Copies the shipped content into a folder and replaces one line of one file.
std::string ContentWith(const TempDir& dir, const std::string& file, int line, const std::string& text) {
    const std::filesystem::path source = std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server";
    // Only names inside dir are written to, so the shipped files themselves stay as they are.
    for (const auto& entry : std::filesystem::directory_iterator(source))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    // An empty file name asks for a plain copy, and the line and text are then ignored.
    if (!file.empty()) {
        std::ifstream in(dir / file);
        std::string all, current;
        int number = 0;
        // Lines count from 1, as they do in the loader's messages. A line of 0 matches none, so
        // the file is written back with its lines unchanged.
        while (std::getline(in, current)) {
            ++number;
            all += (number == line ? text : current) + "\n";
        }
        // The same file is emptied and rewritten next, so reading has to be finished and the
        // handle closed.
        in.close();
        std::ofstream(dir / file, std::ios::trunc) << all;
    }
    return dir.Path().string();
}

TEST(ServerContent, TheShippedFilesLoad) {
    TempDir dir;
    server::Content content;
    std::string error;
    ASSERT_TRUE(server::LoadContent(ContentWith(dir, "", 0, ""), content, error)) << error;
    EXPECT_GE(content.cards.size(), 5u);
    EXPECT_EQ(content.stages.front().info.ID, 0);
    // A new player receives these cards, so each id must lead to a card in the content.
    for (int id : content.rules.startCards) EXPECT_NE(content.Card(id), nullptr);
    // Every stage and size a box can have is in the box table.
    for (const auto& stage : content.stages)
        for (int size = 1; size <= 13; ++size) EXPECT_NE(content.Box(stage.info.ID, size), nullptr);
}

TEST(ServerContent, ABadFileIsRefusedWithItsPathAndLineAndNothingIsHalfLoaded) {
    struct Case {
        const char* name;
        const char* file;
        int line;
        const char* text;
        // A part of the message is enough. Where it holds no file name, as with "unique" or
        // "slot", the separate check on the file name covers that.
        const char* expected;
    };
    // Each case breaks one rule and the rest of the folder stays as shipped. The number after the
    // file name in an expected text is the line that was replaced, so a message pointing to a
    // neighbouring line fails the case.
    const Case cases[] = {
        {"not JSON", "cards.jsonl", 3, "{\"ID\": 2,", "cards.jsonl:3:"},
        {"wrong type", "cards.jsonl", 2,
         R"({"ID": "one", "slot": 1, "rarity": 1, "max_attributes": [0,1,1,1,1,1,1,1,1,1,1,1,0]})", "cards.jsonl:2:"},
        {"repeated id", "cards.jsonl", 3,
         R"({"ID": 1, "slot": 2, "rarity": 1, "max_attributes": [0,1,1,1,1,1,1,1,1,1,1,1,0]})", "unique"},
        {"slot out of range", "cards.jsonl", 2,
         R"({"ID": 1, "slot": 9, "rarity": 1, "max_attributes": [0,1,1,1,1,1,1,1,1,1,1,1,0]})", "slot"},
        {"box size", "boxes.jsonl", 2, R"({"ID": 1, "Stage": 0, "Size": 14})", "boxes.jsonl:2:"},
        {"stage gap", "stages.jsonl", 4, R"({"ID": 7, "trophies": 0, "RewardMilestones": [], "RewardTypes": [],
         "RewardAmounts": []})",
         "stages.jsonl:4:"},
        {"rival without names", "rivals.jsonl", 2, R"({"nation": 142, "names": []})", "rivals.jsonl:2:"},
        {"deal reward the server cannot grant", "shop.jsonl", 3,
         R"({"ID": 1, "reward_type": "e9999", "reward_amount": 1, "price": 1, "currency": "coins", "max_purchases": 1})",
         "shop.jsonl:3: reward_type"},
        {"deal in real money", "shop.jsonl", 4,
         R"({"ID": 1, "reward_type": "D", "reward_amount": 1, "price": 1, "currency": "EUR", "max_purchases": 1})",
         "shop.jsonl:4: currency"},
        {"deal never on sale", "shop.jsonl", 3,
         R"({"ID": 1, "reward_type": "br3", "reward_amount": 1, "price": 1, "currency": "coins", "max_purchases": 0})",
         "shop.jsonl:3: max_purchases"},
        {"deal at a fractional price", "shop.jsonl", 3,
         R"({"ID": 1, "reward_type": "C", "reward_amount": 1, "price": 1.5, "currency": "d", "max_purchases": 1})",
         "shop.jsonl:3: price"},
        {"season task out of order", "season_tasks.jsonl", 4,
         R"({"number": 9, "ChallangeID": 1, "GoalAmount": 1, "NormalReward": "0", "PremiumReward": "c10"})",
         "season_tasks.jsonl:4: tasks"},
        {"season reward naming nothing", "season_tasks.jsonl", 3,
         R"({"number": 1, "ChallangeID": 1, "GoalAmount": 1, "NormalReward": "0", "PremiumReward": "e12"})",
         "season_tasks.jsonl:3: reward"},
        {"trophy road not starting at the stage", "stages.jsonl", 4,
         R"({"ID": 1, "trophies": 0, "RewardMilestones": [60], "RewardTypes": ["c"], "RewardAmounts": [1]})",
         "stages.jsonl:4: RewardMilestones"},
        {"rules", "game.json", 0, "", "game.json:2: maxAttributePower"},
        {"championship qualifiers beyond the group", "championships.json", 5, R"(  "qualifiers": 9,)",
         "championships.json:5: qualifiers"},
        {"tournaments without the result token word", "tournaments.jsonl", 3,
         R"({"start": 1767571200, "minStage": 3, "resultTokenWord": ""})", "tournaments.jsonl:3: resultTokenWord"},
        {"milestones out of order", "tournaments.jsonl", 4,
         R"({"name": "Cup", "entryPayments": [{"currency": 0, "price": 0}], "resetPayments": [{"currency": 2, "price": 20}],)"
         R"("milestones": [{"milestone": 3, "reward": {"type": 0, "amount": 5}}, {"milestone": 1, "reward": {"type": 0, "amount": 5}}]})",
         "tournaments.jsonl:4: milestones must be listed"},
        {"a coin fee, which the tournament screen cannot show", "tournaments.jsonl", 4,
         R"({"name": "Cup", "entryPayments": [{"currency": 1, "price": 10}], "resetPayments": [{"currency": 2, "price": 20}],)"
         R"("milestones": [{"milestone": 1, "reward": {"type": 0, "amount": 5}}]})",
         "tournaments.jsonl:4: entryPayments currency"},
        {"a milestone reward naming no card", "tournaments.jsonl", 4,
         R"({"name": "Cup", "entryPayments": [{"currency": 0, "price": 0}], "resetPayments": [{"currency": 2, "price": 20}],)"
         R"("milestones": [{"milestone": 1, "reward": {"type": 2, "amount": 5, "card": {"id": 9999}}}]})",
         "tournaments.jsonl:4: a card reward"},
        {"a milestone place beyond 5", "tournaments.jsonl", 4,
         R"({"name": "Cup", "entryPayments": [{"currency": 0, "price": 0}], "resetPayments": [{"currency": 2, "price": 20}],)"
         R"("milestones": [{"milestone": 1, "minPosition": 7, "reward": {"type": 0, "amount": 5}}]})",
         "tournaments.jsonl:4: minPosition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so one spoiled file does not carry over into the next.
        TempDir dir;
        std::string folder = ContentWith(dir, c.file, c.line, c.text);
        // This case replaces the whole file. The bad value then stands on the second line, which
        // is why the expected text says game.json:2.
        if (std::string(c.file) == "game.json") {
            std::ofstream(dir / "game.json", std::ios::trunc) << "{\n  \"maxAttributePower\": 0\n}\n";
        }
        server::Content content;
        // A mark that a failed load must not touch. It would be lost if the loader filled the
        // caller's content while still reading.
        content.rules.country = "untouched";
        std::string error;
        EXPECT_FALSE(server::LoadContent(folder, content, error));
        EXPECT_NE(error.find(std::string(c.file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(content.rules.country, "untouched");
    }
    TempDir dir;
    const std::string folder = ContentWith(dir, "", 0, "");
    // ContentWith can change a line but not leave a file out, so the file is removed after
    // copying. The message then has no line number to give.
    std::filesystem::remove(dir / "stages.jsonl");
    server::Content content;
    std::string error;
    EXPECT_FALSE(server::LoadContent(folder, content, error));
    EXPECT_NE(error.find("stages.jsonl: missing"), std::string::npos) << error;
}

}  // namespace
