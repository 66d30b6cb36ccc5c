// The reply of the match end and the numbers the client sends with it.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "home_social/match_end_reply.h"
#include "home_social/post_match_screen_script.h"

namespace {

// The gains come in the order trophies, coins, stars, with or without a box record in front. A
// reply is refused only when it has fewer than three gains.
TEST(MatchEndReply, BothFormsAndDamagedReplies) {
    const auto plain = MatchEndReply::Read("12;40;2");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->boxes);
    EXPECT_EQ(plain->trophies, "12");
    EXPECT_EQ(plain->coins, "40");
    EXPECT_EQ(plain->stars, "2");

    // The server leaves the record's last brace off; a closed record is taken too.
    for (const std::string& text :
         {std::string(R"({"info":[{"box_size":3,"stars_before":1,"stars_added":2}];9;25;2)"),
          std::string(R"({"info":[{"box_size":3,"stars_before":1,"stars_added":2}]};9;25;2)")}) {
        const auto boxes = MatchEndReply::Read(text);
        ASSERT_TRUE(boxes) << text;
        ASSERT_TRUE(boxes->boxes) << text;
        ASSERT_EQ(boxes->boxes->info.size(), 1u);
        EXPECT_EQ(boxes->boxes->info[0].box_size, 3);
        EXPECT_EQ(boxes->boxes->info[0].stars_added, 2);
        EXPECT_EQ(boxes->trophies, "9");
        EXPECT_EQ(boxes->stars, "2");
    }
    // The last case has a readable record but only two gains after it, so the record does not
    // count as one of the three.
    for (const char* tooShort : {"", "12;40", "{\"info\":[];12;40"})
        EXPECT_FALSE(MatchEndReply::Read(tooShort)) << tooShort;

    // The record breaks off after box_size. The flag tells this case from a plain reply, which has
    // no boxes either.
    const auto damaged = MatchEndReply::Read("{\"info\":[{\"box_size\":;12;40;2");
    ASSERT_TRUE(damaged) << "the gains still count";
    EXPECT_FALSE(damaged->boxes);
    EXPECT_TRUE(damaged->boxRecordDamaged);
    EXPECT_EQ(damaged->coins, "40");
}

// An amount of 0 is shown as a dash, whether it was sent as 0 or could not be read. "2.5" is not
// cut down to 2, while a line ending after the digits is ignored.
TEST(MatchEndReply, GainsThatAreNoIntegersCountAsNothing) {
    struct Case {
        const char* gain;
        int amount;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"25", 25, "25"},
                                           {"0", 0, "-"},
                                           {"", 0, "-"},
                                           {"abc", 0, "-"},
                                           {"2.5", 0, "-"},
                                           {"-3", -3, "-3"},
                                           {"7\r\n", 7, "7"}}) {
        EXPECT_EQ(GainAmount(c.gain), c.amount) << c.gain;
        EXPECT_EQ(PostMatchScreenScript::GainText(c.gain), c.shown) << c.gain;
    }
}

TEST(MatchEndReply, ResultsAreWrittenWithAPointWhateverTheLocale) {
    // A machine whose locale writes decimal commas must still send a point.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string restore = previous ? previous : "C";
    // Takes the first locale the machine has. "C" always exists, so the loop ends with a locale
    // set, though on such a machine no decimal comma is put to the test.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    EXPECT_EQ(GeneralNumber(95.2f), "95.2");
    // Seven significant digits, without trailing zeros: 301.456789 becomes 301.4568.
    EXPECT_EQ(GeneralNumber(2.1000061f), "2.100006");
    EXPECT_EQ(GeneralNumber(-999999.0f), "-999999");
    EXPECT_EQ(GeneralNumber(0.0f), "0");
    EXPECT_EQ(GeneralNumber(301.456789f), "301.4568");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, restore.c_str());
}

}  // namespace
