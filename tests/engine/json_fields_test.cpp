/*
 * Checks the mapping between JSON text and plain records in both directions. Records name their
 * fields, by macro or by a hand-written Fields(), and the tests read text into new records,
 * overwrite existing ones and write them back. Three outcomes are kept apart: a failed read, a
 * read that gives no record, and a read that passes over single values, counts them and warns. A
 * table drives the cases for new records; separate tests cover number ranges, nesting depth,
 * overwriting and the written form.
 */
#include "engine/json_fields.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

using engine::JsonFields;
using engine::KeyMatch;

// The gap between 0 and 2 shows that the number itself is read and written, not the position of
// the enumerator.
enum class Kind { None = 0, Relay = 2 };

struct Team {
    int TeamId = 0;
    std::string TeamName = "none";
    FIVESHOT_FIELDS(Team, TeamId, TeamName)
};

// Covers numbers, a flag, text, lists, a nested record, an optional and an enum. Several defaults
// are neither zero nor empty, so that a kept default can be told from a zeroed member.
struct Profile {
    int coins = 5;
    std::int64_t bigId = 0;
    float ratio = 0.5f;
    double precise = 0.0;
    bool banned = false;
    std::string name = "guest";
    std::vector<int> stars;
    Team myTeamInfo;
    std::optional<int> rank;
    Kind kind = Kind::None;
    std::vector<Team> teams;
    // The order here is the order in which fields are read and written, whatever the order in the
    // text; the tests of Write and of firstPassedOver depend on it.
    FIVESHOT_FIELDS(Profile, coins, bigId, ratio, precise, banned, name, stars, myTeamInfo, rank, kind, teams)
};

// A key that cannot be a member name is mapped by hand.
struct Offer {
    bool isNew = false;
    int price = 0;
    // Pairs each key with its member, and the same pairs serve reading and writing. The member
    // name isNew is then not a key at all.
    static constexpr auto Fields() {
        return std::make_tuple(engine::MakeJsonField("new", &Offer::isNew),
                               engine::MakeJsonField("price", &Offer::price));
    }
};

struct Entry {
    std::string id;
    std::string playToken;
    std::vector<Team> members;
    FIVESHOT_FIELDS(Entry, id, playToken, members)
};

struct Listing {
    std::string joinToken;
    std::vector<Entry> entries;
    FIVESHOT_FIELDS(Listing, joinToken, entries)
};

struct RaceResult {
    int userID = 0;
    float result = 0.0f;
    float difference = 0.0f;
    int myPosition = 0;
    FIVESHOT_FIELDS(RaceResult, userID, result, difference, myPosition)
};

// --- reading a new record -------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string text;
    // Decides whether keys must match in case, and also how a top-level null counts: a failure
    // when Exact, no record when IgnoreCase.
    KeyMatch match;
    // Exactly one of the first three describes the outcome.
    bool expectNone = false;
    const char* errorPart = nullptr;  // the read fails and the error contains this
    std::function<void(const Profile&)> check;
    // With a check: the values passed over, and a part of the warning about the first of them.
    int passedOver = 0;
    const char* warningPart = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// These builders fill ReadCase by position, so a member added or moved there must be matched in
// them. Each sets one outcome and leaves the other two empty.
ReadCase None(const char* name, std::string text, KeyMatch match) {
    return ReadCase{name, std::move(text), match, true, nullptr, nullptr};
}
ReadCase Fails(const char* name, std::string text, KeyMatch match, const char* errorPart) {
    return ReadCase{name, std::move(text), match, false, errorPart, nullptr};
}
ReadCase Gives(const char* name, std::string text, KeyMatch match, std::function<void(const Profile&)> check) {
    return ReadCase{name, std::move(text), match, false, nullptr, std::move(check)};
}
// The count is compared with both the result and the number of warnings, so it has to stay below
// the point where a read stops logging each value.
ReadCase PassesOver(const char* name, std::string text, int count, const char* warningPart,
                    std::function<void(const Profile&)> check) {
    return ReadCase{name, std::move(text), KeyMatch::Exact, false, nullptr, std::move(check), count, warningPart};
}

// Nested(3) gives [[[]]]. The cases put this inside an object, which is a level of its own:
// kJsonMaxDepth lists are then one level too many, and kJsonMaxDepth - 1 lists land exactly on the
// limit.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

class JsonReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadCases, ReadsNewRecord) {
    const ReadCase& c = GetParam();
    testing_support::LogCapture log(true);
    const auto result = JsonFields::Read<Profile>(c.text, c.match);
    if (c.expectNone) {
        EXPECT_FALSE(result.Failed()) << result.error;
        // No record is not a failure: the caller gets neither an error nor a value.
        EXPECT_FALSE(result.HasValue());
    } else if (c.errorPart != nullptr) {
        ASSERT_TRUE(result.Failed());
        EXPECT_FALSE(result.HasValue());
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    } else {
        ASSERT_FALSE(result.Failed()) << result.error;
        ASSERT_TRUE(result.HasValue());
        c.check(*result.value);
        EXPECT_EQ(result.passedOver, c.passedOver);
        // The Gives cases leave passedOver at 0, so this also checks that they read without a
        // warning.
        EXPECT_EQ(log.Count(engine::LogType::Warning), static_cast<std::size_t>(c.passedOver));
        if (c.warningPart != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warningPart));
        }
    }
}

const Profile kFresh{};

// The function at the end turns the case names into test names, so these must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    JsonFields, JsonReadCases,
    ::testing::Values(
        None("EmptyTextGivesNoRecord", "", KeyMatch::Exact),
        None("WhiteSpaceGivesNoRecord", " \r\n\t ", KeyMatch::IgnoreCase),
        Fails("PlainWordsFail", "Success! SetFirebaseID", KeyMatch::Exact, "parse error"),
        Fails("TruncatedObjectFails", "{\"coins\": 3", KeyMatch::IgnoreCase, "parse error"),
        Fails("NestingBeyondTheLimitFails", "{\"zzz\": " + Nested(engine::kJsonMaxDepth) + "}", KeyMatch::Exact,
              "deeper than 64 levels"),
        Gives("NestingAtTheLimitReads", "{\"zzz\": " + Nested(engine::kJsonMaxDepth - 1) + ", \"coins\": 4}",
              KeyMatch::Exact, [](const Profile& p) { EXPECT_EQ(p.coins, 4); }),
        Fails("NullFailsWhenExact", "null", KeyMatch::Exact, "expected an object, got null"),
        None("NullGivesNoRecordIgnoringCase", "null", KeyMatch::IgnoreCase),
        Fails("ArrayForRecordFails", "[{\"coins\":1}]", KeyMatch::Exact, "expected an object"),
        Fails("NumberForRecordFails", "5", KeyMatch::IgnoreCase, "the top level: expected an object"),
        Gives("MissingKeysKeepDefaults", "{\"coins\": 7}", KeyMatch::Exact,
              [](const Profile& p) {
                  EXPECT_EQ(p.coins, 7);
                  EXPECT_EQ(p.name, "guest");
                  EXPECT_FLOAT_EQ(p.ratio, 0.5f);
                  EXPECT_EQ(p.myTeamInfo.TeamName, "none");
                  EXPECT_FALSE(p.rank.has_value());
              }),
        Gives("UnknownKeysIgnored", "{\"zzz\": {\"a\": [1]}, \"coins\": 3}", KeyMatch::Exact,
              [](const Profile& p) { EXPECT_EQ(p.coins, 3); }),
        Gives("ExactIgnoresOtherCase", "{\"COINS\": 9, \"Name\": \"x\"}", KeyMatch::Exact,
              [](const Profile& p) {
                  // A key in another case is treated as unknown, so it is ignored and not counted
                  // as passed over.
                  EXPECT_EQ(p.coins, kFresh.coins);
                  EXPECT_EQ(p.name, kFresh.name);
              }),
        Gives("IgnoreCaseMatchesOtherCase", "{\"COINS\": 9, \"Name\": \"x\"}", KeyMatch::IgnoreCase,
              [](const Profile& p) {
                  EXPECT_EQ(p.coins, 9);
                  EXPECT_EQ(p.name, "x");
              }),
        Gives("IgnoreCasePrefersExactKey", "{\"Coins\": 1, \"coins\": 2, \"cOINS\": 3}", KeyMatch::IgnoreCase,
              [](const Profile& p) { EXPECT_EQ(p.coins, 2); }),
        Gives("IgnoreCaseReachesNestedRecords",
              "{\"MyTeamInfo\": {\"teamname\": \"Wolves\"}, \"TEAMS\": [{\"TEAMID\": 4}]}", KeyMatch::IgnoreCase,
              [](const Profile& p) {
                  // The match mode is handed down: it applies inside a nested record and inside
                  // the elements of a list.
                  EXPECT_EQ(p.myTeamInfo.TeamName, "Wolves");
                  ASSERT_EQ(p.teams.size(), 1u);
                  EXPECT_EQ(p.teams[0].TeamId, 4);
                  EXPECT_EQ(p.teams[0].TeamName, "none");
              }),
        Gives("NullFieldsAreNoFailure", "{\"name\": null, \"rank\": null, \"myTeamInfo\": null, \"coins\": 2}",
              KeyMatch::Exact,
              [](const Profile& p) {
                  // Null gives the field its default and is not counted, unlike a value of the
                  // wrong type.
                  EXPECT_EQ(p.name, "guest");
                  EXPECT_FALSE(p.rank.has_value());
                  EXPECT_EQ(p.coins, 2);
              }),
        Gives("AllMemberKinds",
              "{\"bigId\": 3000000000, \"precise\": 0.125, \"banned\": true, \"stars\": [1, 2, 3], "
              "\"rank\": 4, \"kind\": 2}",
              KeyMatch::Exact,
              [](const Profile& p) {
                  // 3000000000 is above the 32-bit maximum of 2147483647, so this fails if the
                  // value passes through an int.
                  EXPECT_EQ(p.bigId, 3000000000LL);
                  EXPECT_DOUBLE_EQ(p.precise, 0.125);
                  EXPECT_TRUE(p.banned);
                  EXPECT_EQ(p.stars, (std::vector<int>{1, 2, 3}));
                  EXPECT_EQ(p.rank, 4);
                  EXPECT_EQ(p.kind, Kind::Relay);
              }),
        Gives("FractionTruncatesIntoInteger", "{\"coins\": -7.9, \"bigId\": 7.9}", KeyMatch::Exact,
              [](const Profile& p) {
                  // The fraction is cut towards zero: -7.9 gives -7, where rounding down would
                  // give -8.
                  EXPECT_EQ(p.coins, -7);
                  EXPECT_EQ(p.bigId, 7);
              }),
        Gives("IntegerFillsFloat", "{\"ratio\": 2, \"precise\": -3}", KeyMatch::Exact,
              [](const Profile& p) {
                  EXPECT_FLOAT_EQ(p.ratio, 2.0f);
                  EXPECT_DOUBLE_EQ(p.precise, -3.0);
              }),
        Gives("NumericStringsFillNumbers",
              "{\"coins\": \"12\", \"bigId\": \" -3000000000 \", \"ratio\": \"2.5\", \"precise\": \"1e2\", "
              "\"rank\": \"4.9\", \"kind\": \"2\", \"stars\": [\"7\", 8]}",
              KeyMatch::Exact,
              [](const Profile& p) {
                  EXPECT_EQ(p.coins, 12);
                  // Spaces around the number are allowed in a text.
                  EXPECT_EQ(p.bigId, -3000000000LL);
                  EXPECT_FLOAT_EQ(p.ratio, 2.5f);
                  EXPECT_DOUBLE_EQ(p.precise, 100.0);
                  // A number in a text follows the rule for plain numbers: 4.9 is cut to 4.
                  EXPECT_EQ(p.rank, 4);
                  EXPECT_EQ(p.kind, Kind::Relay);
                  EXPECT_EQ(p.stars, (std::vector<int>{7, 8}));
              }),
        Gives("ZeroAndOneFillFlags", "{\"banned\": 1, \"teams\": []}", KeyMatch::Exact,
              [](const Profile& p) { EXPECT_TRUE(p.banned); }),
        Gives("ZeroAndOneTextsFillFlags", "{\"banned\": \"1\"}", KeyMatch::Exact,
              [](const Profile& p) { EXPECT_TRUE(p.banned); }),
        PassesOver("NumberForStringKeepsDefault", "{\"name\": 5, \"coins\": 3}", 1,
                   "field 'name': expected a string, got a number",
                   [](const Profile& p) {
                       // Conversion goes one way: a text can fill a number, but a number does not
                       // fill a text.
                       EXPECT_EQ(p.name, "guest");
                       EXPECT_EQ(p.coins, 3);
                   }),
        PassesOver("TextsThatAreNoNumbersKeepDefaults",
                   "{\"coins\": \"12abc\", \"bigId\": \"inf\", \"ratio\": \"nan\", \"precise\": \"0x10\", "
                   "\"rank\": \"\", \"name\": \"kept\"}",
                   5, "field 'coins': expected a number, got a string",
                   [](const Profile& p) {
                       // The whole text has to be a decimal number. 12abc is not read as 12, and
                       // inf, nan, 0x10 and the empty text are refused too, which makes the count
                       // 5.
                       EXPECT_EQ(p.coins, kFresh.coins);
                       EXPECT_EQ(p.bigId, kFresh.bigId);
                       EXPECT_FLOAT_EQ(p.ratio, kFresh.ratio);
                       EXPECT_DOUBLE_EQ(p.precise, kFresh.precise);
                       EXPECT_FALSE(p.rank.has_value());
                       EXPECT_EQ(p.name, "kept");
                   }),
        PassesOver("FlagOtherThanZeroOrOneKeepsDefault", "{\"banned\": 2, \"coins\": 1}", 1, "field 'banned'",
                   [](const Profile& p) {
                       // Among numbers, 0 and 1 fill a flag; 2 is not taken as true.
                       EXPECT_FALSE(p.banned);
                       EXPECT_EQ(p.coins, 1);
                   }),
        PassesOver("NestedMismatchNamesPath", "{\"myTeamInfo\": {\"TeamId\": \"four\", \"TeamName\": \"W\"}}", 1,
                   "field 'myTeamInfo.TeamId'",
                   [](const Profile& p) {
                       EXPECT_EQ(p.myTeamInfo.TeamId, 0);
                       EXPECT_EQ(p.myTeamInfo.TeamName, "W");
                   }),
        PassesOver("ListElementMismatchNamesIndex",
                   "{\"teams\": [{\"TeamId\": 1}, {\"TeamId\": true, \"TeamName\": \"b\"}], \"stars\": [1, [2], 3]}", 2,
                   "field 'teams[1].TeamId'",
                   [](const Profile& p) {
                       ASSERT_EQ(p.teams.size(), 2u);
                       // true is not taken as 1 for a number, although 1 is taken as true for a
                       // flag.
                       EXPECT_EQ(p.teams[1].TeamId, 0);
                       EXPECT_EQ(p.teams[1].TeamName, "b");
                       // The bad element leaves a 0 in its place, so 3 stays at index 2 and the
                       // list keeps its length.
                       EXPECT_EQ(p.stars, (std::vector<int>{1, 0, 3}));
                   }),
        PassesOver("ObjectForListKeepsDefault", "{\"stars\": {\"a\": 1}, \"myTeamInfo\": 1234}", 2,
                   "field 'stars': expected a list, got an object",
                   [](const Profile& p) {
                       EXPECT_TRUE(p.stars.empty());
                       EXPECT_EQ(p.myTeamInfo.TeamName, "none");
                   }),
        PassesOver("NumbersOutOfRangeKeepDefaults", "{\"coins\": 3000000000, \"bigId\": 1e300, \"ratio\": 1e300}", 3,
                   "field 'coins': the number 3000000000 is out of range",
                   [](const Profile& p) {
                       // The number does not fit an int and is neither wrapped nor clamped here.
                       // 1e300 is likewise beyond a 64-bit integer and beyond a float, whose
                       // maximum is about 3.4e38.
                       EXPECT_EQ(p.coins, kFresh.coins);
                       EXPECT_EQ(p.bigId, kFresh.bigId);
                       EXPECT_FLOAT_EQ(p.ratio, kFresh.ratio);
                   })),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(JsonFields, ParseErrorDoesNotQuoteTheText) {
    // Reply bodies can carry tokens; their text must not travel on in error messages.
    const auto result = JsonFields::Read<Profile>("{\"playToken\": \"s3cr3t\" \"coins\": 1}");
    ASSERT_TRUE(result.Failed());
    EXPECT_NE(result.error.find("line 1"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("s3cr3t"), std::string::npos) << result.error;
    // The missing comma makes the parse stop at the second key, so the strings on both sides of
    // that point are checked.
    EXPECT_EQ(result.error.find("coins"), std::string::npos) << result.error;
}

TEST(JsonFields, WarningsOfOneReadStopAfterAFew) {
    // A reply of a thousand wrong values gives a handful of lines, not a thousand.
    std::string text = "{\"stars\": [";
    for (int i = 0; i < 1000; ++i) text += std::string(i == 0 ? "" : ",") + "\"x\"";
    text += "]}";
    testing_support::LogCapture log(true);
    const auto result = JsonFields::Read<Profile>(text);
    ASSERT_TRUE(result.HasValue()) << result.error;
    // The count goes on after the logging stops.
    EXPECT_EQ(result.passedOver, 1000);
    EXPECT_EQ(result.value->stars.size(), 1000u);
    // The closing line about more values is among these 8 at most.
    EXPECT_LE(log.Count(engine::LogType::Warning), 8u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "more values of the wrong type"));
}

TEST(JsonFields, TheFirstValuePassedOverIsNamedInTheResult) {
    testing_support::LogCapture log(true);
    const auto clean = JsonFields::Read<Profile>("{\"coins\": 3, \"teams\": [{\"TeamId\": \"7\"}]}");
    ASSERT_TRUE(clean.HasValue()) << clean.error;
    // The text 7 converts to a number, so it is not a value passed over.
    EXPECT_EQ(clean.passedOver, 0);
    EXPECT_TRUE(clean.firstPassedOver.empty()) << clean.firstPassedOver;

    // Fields are read in their declaration order: "kind" comes after "myTeamInfo" whatever the text's order.
    const auto read =
        JsonFields::Read<Profile>("{\"kind\": \"x\", \"coins\": 3, \"myTeamInfo\": {\"TeamId\": \"many\"}}");
    ASSERT_TRUE(read.HasValue()) << read.error;
    // The texts x and many are not numbers, so both count; kind stands first in the text, but
    // myTeamInfo.TeamId must be the one named.
    EXPECT_EQ(read.passedOver, 2);
    EXPECT_NE(read.firstPassedOver.find("myTeamInfo.TeamId"), std::string::npos) << read.firstPassedOver;
    EXPECT_EQ(read.firstPassedOver.find("kind"), std::string::npos) << "the first, not the last";

    Profile profile;
    const auto status = JsonFields::Overwrite(profile, "{\"teams\": [{\"TeamId\": 1}, {\"TeamName\": []}]}");
    EXPECT_EQ(status.passedOver, 1);
    EXPECT_NE(status.firstPassedOver.find("teams[1].TeamName"), std::string::npos) << status.firstPassedOver;
}

// A number beyond its field: passed over by default, saturated when the reader asks for it.
TEST(JsonFields, NumbersBeyondTheirFieldPassOverOrSaturate) {
    // The numeric defaults of 5 differ from the saturation limits and from 0, so a kept default, a
    // clamped value and a zeroed one can be told apart.
    struct Numbers {
        int whole = 5;
        std::uint8_t small = 5;
        float real = 5.0f;
        std::vector<int> list{};
        Kind kind = Kind::None;
        FIVESHOT_FIELDS(Numbers, whole, small, real, list, kind)
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Runs the same text through both rules. An expected record lists members up to the one that
    // matters and takes the defaults for the rest.
    struct Case {
        const char* text;
        Numbers passedOver;   // what the default rule reads
        Numbers saturated;    // what OutOfRange::Saturate reads
        int countPassedOver;  // values left out by the default rule; Saturate leaves none
    };
    // The cases for whole come as floating numbers, as the largest signed and unsigned 64-bit
    // integers and as text, since these could take different paths. For small, 300 becomes 255 and
    // -1 becomes 0 when saturated. In the list, the default rule leaves 0 for both elements out of
    // range and counts 2, while saturation gives kMax and kMin.
    const Case cases[] = {
        {"{\"whole\": 1e12}", {5}, {kMax}, 1},
        {"{\"whole\": -9e18}", {5}, {kMin}, 1},
        {"{\"whole\": 9223372036854775807}", {5}, {kMax}, 1},
        {"{\"whole\": 18446744073709551615}", {5}, {kMax}, 1},
        {"{\"whole\": \"-3e10\"}", {5}, {kMin}, 1},
        {"{\"small\": 300}", {5, 5}, {5, 255}, 1},
        {"{\"small\": -1}", {5, 5}, {5, 0}, 1},
        {"{\"real\": 1e300}", {5, 5, 5.0f}, {5, 5, kInf}, 1},
        {"{\"real\": -1e300}", {5, 5, 5.0f}, {5, 5, -kInf}, 1},
        {"{\"list\": [1, 1e12, -1e12]}", {5, 5, 5.0f, {1, 0, 0}}, {5, 5, 5.0f, {1, kMax, kMin}}, 2},
        {"{\"kind\": 1e12}", {5, 5, 5.0f, {}, Kind::None}, {5, 5, 5.0f, {}, static_cast<Kind>(kMax)}, 1},
        // Within range both rules read alike.
        {"{\"whole\": 2.9, \"small\": 255, \"real\": 3}", {2, 255, 3.0f}, {2, 255, 3.0f}, 0},
    };
    testing_support::LogCapture log(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto plain = JsonFields::Read<Numbers>(c.text);
        ASSERT_TRUE(plain.HasValue()) << plain.error;
        EXPECT_EQ(plain.passedOver, c.countPassedOver);
        EXPECT_EQ(plain.value->whole, c.passedOver.whole);
        EXPECT_EQ(plain.value->small, c.passedOver.small);
        EXPECT_EQ(plain.value->real, c.passedOver.real);
        EXPECT_EQ(plain.value->list, c.passedOver.list);
        EXPECT_EQ(plain.value->kind, c.passedOver.kind);

        Numbers saturated;
        const auto status = JsonFields::OverwriteFromJson(saturated, JsonFields::Parse(c.text).value, KeyMatch::Exact,
                                                          engine::OutOfRange::Saturate);
        ASSERT_FALSE(status.Failed()) << status.error;
        // A clamped number counts as read.
        EXPECT_EQ(status.passedOver, 0);
        EXPECT_EQ(saturated.whole, c.saturated.whole);
        EXPECT_EQ(saturated.small, c.saturated.small);
        EXPECT_EQ(saturated.real, c.saturated.real);
        EXPECT_EQ(saturated.list, c.saturated.list);
        // The enum clamps at the limit of its underlying type int, which makes kMax a valid value
        // of Kind.
        EXPECT_EQ(saturated.kind, c.saturated.kind);
    }
    // Saturation concerns numbers only: a value of another kind is still passed over.
    const auto wrong = JsonFields::FromJson<Numbers>(JsonFields::Parse("{\"whole\": \"lots\", \"real\": 1e39}").value,
                                                     KeyMatch::Exact, engine::OutOfRange::Saturate);
    ASSERT_TRUE(wrong.HasValue()) << wrong.error;
    // Just the text lots is counted; 1e39 is above the float maximum and becomes infinity.
    EXPECT_EQ(wrong.passedOver, 1);
    EXPECT_EQ(wrong.value->whole, 5);
    EXPECT_EQ(wrong.value->real, kInf);
}

TEST(JsonParse, DepthIsCountedOutsideStringsOnly) {
    // 200 is well above the depth at which reading stops, so counting these as nesting would make
    // the text fail.
    const std::string brackets(200, '[');
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string inString = "{\"a\": \"" + brackets + "\\\"" + brackets + "\"}";
    EXPECT_TRUE(engine::ParseJson(inString).Ok()) << engine::ParseJson(inString).error;
    // The text has a single level, the object. If the escaped quote were taken as the end of the
    // string, the second run of brackets would count.
    EXPECT_FALSE(engine::NestsDeeperThan(inString, 2));
    EXPECT_TRUE(engine::NestsDeeperThan("[{\"a\": [1]}]", 2));
    // Closing a level has to lower the count: the deepest point is list, object, list, which is 3.
    // Without that the two sibling objects would add up to 4.
    EXPECT_FALSE(engine::NestsDeeperThan("[{\"a\": 1}, {\"b\": [1]}]", 3));
}

TEST(JsonParse, DeepTextIsRefusedWithoutBuildingIt) {
    // A million levels would overflow any recursive walk; the boundary refuses it as cheaply as it reads it.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const engine::JsonParse parsed = engine::ParseJson(deep);
    EXPECT_TRUE(parsed.Failed());
    EXPECT_FALSE(parsed.Ok());
    // A refused text leaves a null value and no partly built tree.
    EXPECT_TRUE(parsed.value.is_null());
    EXPECT_NE(parsed.error.find("parse error"), std::string::npos) << parsed.error;
    // The limit must hold behind a key as well, and for text that opens levels and never closes
    // them.
    for (const std::string& text : {std::string("{\"a\": ") + deep + "}", std::string(100'000, '{')}) {
        EXPECT_TRUE(JsonFields::Read<Profile>(text).Failed());
    }
}

TEST(JsonFields, HandWrittenFieldsMapKeywordKeys) {
    const auto result = JsonFields::Read<Offer>("{\"new\": true, \"price\": 40, \"isNew\": false}");
    ASSERT_TRUE(result.HasValue()) << result.error;
    // The key isNew is unknown to the mapping, so its false does not overwrite the true from new.
    EXPECT_TRUE(result.value->isNew);
    EXPECT_EQ(result.value->price, 40);
    EXPECT_EQ(JsonFields::Write(*result.value), "{\"new\":true,\"price\":40}");
}

// --- lists at the top level -------------------------------------------------------------------------

TEST(JsonFields, TopLevelArrayReadsIntoList) {
    const auto teams =
        JsonFields::Read<std::vector<Team>>("[{\"teamid\": 1}, {\"TEAMNAME\": \"b\"}, null]", KeyMatch::IgnoreCase);
    ASSERT_TRUE(teams.HasValue()) << teams.error;
    ASSERT_EQ(teams.value->size(), 3u);
    EXPECT_EQ((*teams.value)[0].TeamId, 1);
    EXPECT_EQ((*teams.value)[0].TeamName, "none");
    EXPECT_EQ((*teams.value)[1].TeamName, "b");
    // A null element becomes a record with defaults and keeps its place in the list.
    EXPECT_EQ((*teams.value)[2].TeamId, 0);

    // As with a record, null gives no value and no error in this mode, while the empty list below
    // is a value.
    EXPECT_FALSE(JsonFields::Read<std::vector<Team>>("null", KeyMatch::IgnoreCase).HasValue());
    EXPECT_FALSE(JsonFields::Read<std::vector<Team>>("null", KeyMatch::IgnoreCase).Failed());
    EXPECT_TRUE(JsonFields::Read<std::vector<Team>>("{\"TeamId\": 1}", KeyMatch::IgnoreCase).Failed());
    const auto empty = JsonFields::Read<std::vector<Team>>("[]", KeyMatch::IgnoreCase);
    ASSERT_TRUE(empty.HasValue());
    EXPECT_TRUE(empty.value->empty());
}

// --- overwriting an existing record ---------------------------------------------------------------

class JsonOverwrite : public ::testing::Test {
protected:
    // Sets values that differ from the defaults, so that a test can tell kept, overwritten and
    // reset apart: coins is 100 here, 5 by default. GoogleTest builds the fixture anew for each
    // test.
    JsonOverwrite() {
        profile.coins = 100;
        profile.name = "Ann";
        profile.stars = {9, 9};
        profile.myTeamInfo = Team{3, "Old"};
        profile.rank = 12;
    }
    Profile profile;
};

TEST_F(JsonOverwrite, PresentKeysOverwriteAbsentKeysKeep) {
    const auto status = JsonFields::Overwrite(
        profile, "{\"coins\": 50, \"myTeamInfo\": {\"TeamName\": \"New\"}, \"stars\": [], \"unknown\": 1}");
    ASSERT_FALSE(status.Failed()) << status.error;
    EXPECT_TRUE(status.applied);
    EXPECT_EQ(profile.coins, 50);
    EXPECT_EQ(profile.name, "Ann");
    EXPECT_EQ(profile.rank, 12);
    // An empty list in the text replaces the old elements 9, 9; nothing is appended.
    EXPECT_TRUE(profile.stars.empty());
    // A nested record present in the reply is read whole, not merged into the old one.
    EXPECT_EQ(profile.myTeamInfo.TeamId, 0);
    EXPECT_EQ(profile.myTeamInfo.TeamName, "New");
}

TEST_F(JsonOverwrite, BlankTextChangesNothing) {
    const auto status = JsonFields::Overwrite(profile, "  \n");
    EXPECT_FALSE(status.Failed());
    // applied tells blank text from a read that took place; Failed() alone does not.
    EXPECT_FALSE(status.applied);
    EXPECT_EQ(profile.coins, 100);
    EXPECT_EQ(profile.name, "Ann");
}

TEST_F(JsonOverwrite, FailedReadLeavesRecordUntouched) {
    // Text that is not JSON, or a wrong top level: no half-applied profile.
    for (const char* text : {"{\"coins\": 1,", "[{\"coins\": 1}]", "null", "\"coins\""}) {
        const auto status = JsonFields::Overwrite(profile, text);
        EXPECT_TRUE(status.Failed()) << text;
        EXPECT_EQ(profile.coins, 100) << text;
        EXPECT_EQ(profile.myTeamInfo.TeamName, "Old") << text;
    }
}

TEST_F(JsonOverwrite, WrongTypeKeepsTheCurrentValueAndReadsTheRest) {
    testing_support::LogCapture log(true);
    const auto status = JsonFields::Overwrite(
        profile, "{\"coins\": \"a lot\", \"name\": \"Bo\", \"myTeamInfo\": 1234, \"banned\": 0, \"rank\": \"3\"}");
    ASSERT_FALSE(status.Failed()) << status.error;
    EXPECT_TRUE(status.applied);
    // Counts coins and myTeamInfo. The 0 for banned and the text 3 for rank convert, so they are
    // not among them.
    EXPECT_EQ(status.passedOver, 2);
    EXPECT_EQ(profile.coins, 100);
    // A wrong type keeps the current record, whereas null would reset it to its defaults.
    EXPECT_EQ(profile.myTeamInfo.TeamName, "Old");
    EXPECT_EQ(profile.name, "Bo");
    EXPECT_FALSE(profile.banned);
    EXPECT_EQ(profile.rank, 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "field 'coins'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "field 'myTeamInfo'"));
}

TEST_F(JsonOverwrite, CaseModeDecidesWhichKeysApply) {
    // applied is true although neither key matches: it says that an object was read, not that a
    // field changed.
    EXPECT_TRUE(JsonFields::Overwrite(profile, "{\"Coins\": 1, \"NAME\": \"Bo\"}", KeyMatch::Exact).applied);
    EXPECT_EQ(profile.coins, 100);
    EXPECT_EQ(profile.name, "Ann");
    EXPECT_TRUE(JsonFields::Overwrite(profile, "{\"Coins\": 1, \"NAME\": \"Bo\"}", KeyMatch::IgnoreCase).applied);
    EXPECT_EQ(profile.coins, 1);
    EXPECT_EQ(profile.name, "Bo");
}

TEST_F(JsonOverwrite, NullFieldReturnsToFreshDefault) {
    const auto status = JsonFields::Overwrite(profile, "{\"name\": null, \"rank\": null, \"myTeamInfo\": null}");
    ASSERT_FALSE(status.Failed()) << status.error;
    // Null brings back the default of Profile, not an empty string and not the current Ann.
    EXPECT_EQ(profile.name, "guest");
    EXPECT_FALSE(profile.rank.has_value());
    EXPECT_EQ(profile.myTeamInfo.TeamId, 0);
    EXPECT_EQ(profile.myTeamInfo.TeamName, "none");
    EXPECT_EQ(profile.coins, 100);
}

TEST_F(JsonOverwrite, NullIgnoringCaseChangesNothing) {
    const auto status = JsonFields::Overwrite(profile, "null", KeyMatch::IgnoreCase);
    EXPECT_FALSE(status.Failed());
    EXPECT_FALSE(status.applied);
    EXPECT_EQ(profile.coins, 100);
}

// --- writing ------------------------------------------------------------------------------------------

TEST(JsonWrite, CompactInDeclarationOrder) {
    Profile p;
    p.stars = {1, 2};
    p.myTeamInfo = Team{7, "W\"x"};
    p.kind = Kind::Relay;
    // Fields are written even when unset or empty: rank as null, teams as []. precise keeps its
    // .0, kind goes out as its number and the quote in the name is escaped.
    EXPECT_EQ(JsonFields::Write(p),
              "{\"coins\":5,\"bigId\":0,\"ratio\":0.5,\"precise\":0.0,\"banned\":false,\"name\":\"guest\","
              "\"stars\":[1,2],\"myTeamInfo\":{\"TeamId\":7,\"TeamName\":\"W\\\"x\"},\"rank\":null,\"kind\":2,"
              "\"teams\":[]}");
}

TEST(JsonWrite, FloatsInShortestForm) {
    // Widened to a double, 0.1f is about 0.10000000149; writing the shortest text that reads back
    // as the same float gives 0.1.
    const RaceResult race{42, 0.1f, 12.345f, 3};
    EXPECT_EQ(JsonFields::Write(race), "{\"userID\":42,\"result\":0.1,\"difference\":12.345,\"myPosition\":3}");
}

TEST(JsonWrite, RoundTripKeepsEveryValue) {
    Profile p;
    p.coins = -17;
    p.bigId = 9000000000LL;
    // A third has no finite decimal or binary form, so the exact comparison below fails if the
    // writer drops digits that matter.
    p.ratio = 1.0f / 3.0f;
    p.precise = 2.0 / 3.0;
    p.banned = true;
    p.name = "Łukasz \u00e9\n";
    p.stars = {0, -1};
    p.myTeamInfo = Team{2, "T"};
    // Zero is a set value and must not come back as an absent rank.
    p.rank = 0;
    p.teams = {Team{1, "a"}, Team{2, "b"}};
    const auto back = JsonFields::Read<Profile>(JsonFields::Write(p));
    ASSERT_TRUE(back.HasValue()) << back.error;
    EXPECT_EQ(back.value->coins, p.coins);
    EXPECT_EQ(back.value->bigId, p.bigId);
    EXPECT_EQ(back.value->ratio, p.ratio);
    EXPECT_EQ(back.value->precise, p.precise);
    EXPECT_EQ(back.value->name, p.name);
    EXPECT_EQ(back.value->stars, p.stars);
    EXPECT_EQ(back.value->rank, p.rank);
    ASSERT_EQ(back.value->teams.size(), 2u);
    EXPECT_EQ(back.value->teams[1].TeamName, "b");
}

TEST(JsonWrite, IndentedLeavesOutNamedKeysEverywhere) {
    Listing listing;
    listing.joinToken = "JOIN-SECRET";
    listing.entries = {Entry{"e1", "PLAY-SECRET", {Team{1, "a"}}}, Entry{"e2", "PLAY-SECRET-2", {}}};
    // resetToken is not a key of these records; naming a key that does not occur is allowed.
    const std::string text = JsonFields::WriteIndented(listing, {"joinToken", "playToken", "resetToken"});
    // Searches for the common part of the key names, so a key left behind with its value removed
    // would be found too.
    EXPECT_EQ(text.find("Token"), std::string::npos) << text;
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_NE(text.find("\"id\": \"e2\""), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"entries\": ["), std::string::npos) << text;
    // Leaving fields out never changes the record itself.
    EXPECT_NE(JsonFields::Write(listing).find("PLAY-SECRET-2"), std::string::npos);
}

TEST(JsonWrite, BrokenUtf8IsReplacedNotThrown) {
    // The byte 0xFF never occurs in valid UTF-8. The space after it also ends the escape; a b
    // directly behind would be read as a further hex digit.
    Team team{1, std::string("bad \xff byte")};
    std::string text;
    EXPECT_NO_THROW(text = JsonFields::Write(team));
    EXPECT_NE(text.find("bad "), std::string::npos);
}

}  // namespace
