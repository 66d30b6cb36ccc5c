/*
 * Checks how raw attribute values and a match record become a skier's speeds, stamina, boost and
 * time scales. Record and Parser supply two sets of ranges with fixed numbers, and All fills a
 * BaseAttributes with one value, so an expected result can be worked out by hand. The parsing
 * tests hand these to ParsePlayerAttributes for the local skier or ParseNpcAttributes for a
 * computer skier and compare the fields written. Each test builds its own objects, so none depends
 * on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "race/match_info.h"
#include "race/player_attributes.h"

namespace {

using race::AttributeParser;
using race::BaseAttributes;
using race::MatchInfo;
using race::PlayerAttributes;
using race::TimeData;

// The 12000 is the top of the attribute scale: that value maps to a range's upper end and 6000 to
// its middle. The player speed ranges lie inside the ones Parser gives, so a clamp to the record
// shows in the results.
MatchInfo Record() {
    MatchInfo m;
    m.maxAttributePower = 12000;
    m.maxNpcPowerDifference = 1000;
    m.minPlayerPlainSpeed = 3.5f, m.maxPlayerPlainSpeed = 4.2f;
    m.minPlayerUphillSpeed = 2.5f, m.maxPlayerUphillSpeed = 3.2f;
    m.minPlayerDownHillSpeed = 4.5f, m.maxPlayerDownHillSpeed = 5.2f;
    m.minNPCPlainSpeed = 3.0f, m.maxNPCPlainSpeed = 6.5f;
    m.minNPCUphillSpeed = 2.0f, m.maxNPCUphillSpeed = 3.5f;
    m.minNPCDownHillSpeed = 4.0f, m.maxNPCDownHillSpeed = 5.5f;
    return m;
}

// The last four ranges run from a larger number to a smaller one, so a higher value lowers the
// result. The mapping must therefore accept a minimum above its maximum.
AttributeParser Parser() {
    AttributeParser p;
    p.minSpeed = 3.2f, p.maxSpeed = 4.5f;
    p.minStrength = 2.0f, p.maxStrength = 4.0f;
    p.minAerodynamics = 4.0f, p.maxAerodynamics = 6.0f;
    p.minStamina = 0.0f, p.maxStamina = 15000.0f;
    p.minBoostSpeed = 5.0f, p.maxBoostSpeed = 7.0f;
    p.minStartingBoostCapacity = 0, p.maxStartingBoostCapacity = 100;
    p.minBoostPickUp = -10, p.maxBoostPickUp = 30;
    p.minShootingStand = 3.0f, p.maxShootingStand = 1.0f;
    p.minPenaltyTime = 1.0f, p.maxPenaltyTime = 0.5f;
    p.minTrackTime = 1.2f, p.maxTrackTime = 0.8f;
    p.minShootingTime = 2.0f, p.maxShootingTime = 1.0f;
    return p;
}

// AttributePower is set apart from the ids 1 to 11, so a test can vary the loadout's power while
// the mapped attributes stay equal.
BaseAttributes All(int value, int power = 0) {
    BaseAttributes b;
    for (int id = 1; id <= 11; ++id) b.SetById(id, value);
    b.AttributePower = power;
    return b;
}

TEST(AttributeParse, MapsZeroAndTopOntoTheRangeEnds) {
    struct Case {
        int value;
        float plain, up, down, stamina, boost, stand;
    };
    const Case cases[] = {
        {0, 3.5f, 2.5f, 4.5f, 0.0f, 5.0f, 3.0f},           // up and down clamp up to the record's player range
        {12000, 4.2f, 3.2f, 5.2f, 15000.0f, 7.0f, 1.0f},   // the top of every range
        {24000, 4.2f, 3.2f, 5.2f, 30000.0f, 9.0f, -1.0f},  // beyond the top: unclamped but for the speeds
    };
    // At 24000 the factor is 2: stamina gives 2 × 15000 = 30000, boost 5 + 2 × 2 = 9 and stand 3 −
    // 2 × 2 = −1. Uphill would reach 2 + 2 × 2 = 6 but is held at the record's 3.2.
    for (const Case& c : cases) {
        PlayerAttributes a;
        TimeData t;
        a.ParsePlayerAttributes(All(c.value), t, Parser(), Record());
        EXPECT_FLOAT_EQ(a.plainSpeed, c.plain) << c.value;
        EXPECT_FLOAT_EQ(a.uphillSpeed, c.up) << c.value;
        EXPECT_FLOAT_EQ(a.downhillSpeed, c.down) << c.value;
        EXPECT_FLOAT_EQ(a.stamina, c.stamina) << c.value;
        EXPECT_FLOAT_EQ(a.maxBoostSpeed, c.boost) << c.value;
        EXPECT_FLOAT_EQ(a.shootingStand, c.stand) << c.value;
    }
}

TEST(AttributeParse, IntegerRangesTruncateTowardZero) {
    EXPECT_EQ(PlayerAttributes::MapInt(1548, 12000, 0, 100), 12);   // 12.9
    EXPECT_EQ(PlayerAttributes::MapInt(1425, 12000, -10, 30), -5);  // -5.25
    EXPECT_EQ(PlayerAttributes::MapInt(2850, 12000, -10, 30), 0);   // -0.5
    PlayerAttributes a;
    TimeData t;
    BaseAttributes b = All(0);
    // 1548 of 12000 over 0 to 100 is 12.9, so 12 shows that the parse cuts the fraction as MapInt
    // does; rounding would give 13.
    b.BoostStartingCapacity = 1548;
    a.ParsePlayerAttributes(b, t, Parser(), Record());
    EXPECT_EQ(a.startingBoostCapacity, 12);
}

TEST(AttributeParse, TimeScalesFollowTheLoadoutPowerOverItsOwnScale) {
    struct Case {
        int power;
        int maxAttributePower;
        float penalty, skiing, shooting;
    };
    // The top of the power scale is 110000, so 55000 gives the middle of each range: 0.75, 1.0 and
    // 1.5. The row with 500 changes the record's attribute scale and expects the same times, so
    // the two scales must stay separate.
    const Case cases[] = {{0, 12000, 1.0f, 1.2f, 2.0f},
                          {110000, 12000, 0.5f, 0.8f, 1.0f},
                          {110000, 500, 0.5f, 0.8f, 1.0f},
                          {55000, 12000, 0.75f, 1.0f, 1.5f}};
    for (const Case& c : cases) {
        MatchInfo m = Record();
        m.maxAttributePower = c.maxAttributePower;
        PlayerAttributes a;
        TimeData t;
        a.ParsePlayerAttributes(All(100, c.power), t, Parser(), m);
        EXPECT_FLOAT_EQ(t.penaltyTimeScale, c.penalty) << c.power;
        EXPECT_FLOAT_EQ(t.skiingTimeScale, c.skiing) << c.power;
        EXPECT_FLOAT_EQ(t.shootingTimeScale, c.shooting) << c.power;
    }
}

TEST(AttributeParse, ComputerSpeedsAreSetRelativeToTheLocalSkier) {
    const BaseAttributes user = All(6000);
    PlayerAttributes same;
    same.ParseNpcAttributes(user, user, Parser(), Record());
    EXPECT_FLOAT_EQ(same.plainSpeed, PlayerAttributes::Map(6000, 12000, 3.5f, 4.2f));
    // 3.0 is the middle of the parser's strength range, 2 to 4, and needs no clamp. The middle of
    // the record's range, 2.5 to 3.2, would be 2.85.
    EXPECT_FLOAT_EQ(same.uphillSpeed, 3.0f);
    EXPECT_FLOAT_EQ(same.downhillSpeed, 5.0f);
    EXPECT_FLOAT_EQ(same.stamina, 0.0f) << "computer skiers keep no stamina value";

    BaseAttributes faster = user;
    // A lead of 2000 over the divisor of 1000 adds 2 to the local skier's 3.85. The sum, 5.85,
    // stays under the record's computer maximum of 6.5, so no clamp hides the difference.
    faster.Speed += 2000;  // 2 × maxNpcPowerDifference
    PlayerAttributes a;
    a.ParseNpcAttributes(faster, user, Parser(), Record());
    EXPECT_NEAR(a.plainSpeed - same.plainSpeed, 2.0f, 1e-5f);

    BaseAttributes weak = All(0);
    MatchInfo m = Record();
    // The gap of −12000 over 1000 pulls the speed far below any floor. With the record's own floor
    // down at 0.1, a result of 3.2 can only come from the parser's minSpeed.
    m.minNPCPlainSpeed = 0.1f;
    PlayerAttributes plain, tournament;
    plain.ParseNpcAttributes(weak, All(12000), Parser(), m);
    m.isTournament = true;
    tournament.ParseNpcAttributes(weak, All(12000), Parser(), m);
    EXPECT_LT(plain.plainSpeed, 3.2f);
    EXPECT_FLOAT_EQ(tournament.plainSpeed, 3.2f) << "held at the range asset's minimum in tournaments";
}

TEST(AttributeParse, ServerDivisorsOfZeroStillGiveFiniteSpeeds) {
    MatchInfo m = Record();
    m.maxAttributePower = 0;
    m.maxNpcPowerDifference = 0;
    std::vector<std::string> findings;
    PlayerAttributes local, npc;
    TimeData t;
    // Both parses append to the same list, so one search per message at the end covers the two
    // divisors.
    local.ParsePlayerAttributes(All(6000), t, Parser(), m, &findings);
    npc.ParseNpcAttributes(All(9000), All(6000), Parser(), m, &findings);
    for (const PlayerAttributes* a : {&local, &npc}) {
        EXPECT_TRUE(std::isfinite(a->plainSpeed) && a->plainSpeed > 0);
        EXPECT_TRUE(std::isfinite(a->uphillSpeed) && a->uphillSpeed > 0);
        EXPECT_TRUE(std::isfinite(a->downhillSpeed) && a->downhillSpeed > 0);
        EXPECT_TRUE(std::isfinite(a->maxBoostSpeed));
    }
    EXPECT_FLOAT_EQ(local.plainSpeed, 3.5f) << "no scale to map from: the lower end";
    EXPECT_FLOAT_EQ(npc.plainSpeed, 3.5f) << "no divisor: the local skier's speed";
    EXPECT_NE(std::find(findings.begin(), findings.end(), "maxAttributePower in MatchInfo is 0"), findings.end());
    EXPECT_NE(std::find(findings.begin(), findings.end(), "maxNpcPowerDifference in MatchInfo is 0"), findings.end());

    // A record without speed ranges would leave every skier at speed 0.
    MatchInfo empty;
    PlayerAttributes standing;
    // Emptied first, so that a finding present afterwards must come from the parse of the empty
    // record.
    findings.clear();
    standing.ParsePlayerAttributes(All(6000), t, Parser(), empty, &findings);
    EXPECT_FLOAT_EQ(standing.plainSpeed, PlayerAttributes::kMinimumGroundSpeed);
    EXPECT_FALSE(findings.empty());
}

TEST(AttributeParse, PopulateCopiesOnlyTheTemplateFields) {
    PlayerAttributes t;
    t.acceleration = 7;
    t.minStaminaLimit = 30;
    t.holdBreathThreshold = 110;
    t.plainSpeed = 99;
    t.stamina = 500;
    PlayerAttributes target;
    PlayerAttributes::Populate(t, target);
    EXPECT_EQ(target.acceleration, 7);
    EXPECT_EQ(target.minStaminaLimit, 30);
    EXPECT_EQ(target.holdBreathThreshold, 110);
    EXPECT_EQ(target.plainSpeed, 0) << "parsed fields keep their initial values";
    EXPECT_EQ(target.stamina, 0);
    EXPECT_EQ(target.maxBoostSpeed, 15);
}

TEST(StaminaFloor, FloorAndLossPerTick) {
    struct Case {
        float stamina, floor, loss;
    };
    // The floor climbs in a straight line from 45 to 100 as stamina goes from 0 to 15000. The loss
    // is a hundredth of what the floor lacks to 100: at 7500, (100 − 72.5) / 100 = 0.275.
    for (const Case& c : {Case{0, 45, 0.55f}, Case{7500, 72.5f, 0.275f}, Case{15000, 100, 0}}) {
        PlayerAttributes a;
        a.stamina = c.stamina;
        EXPECT_FLOAT_EQ(a.GetCalculatedMinStaminaLimit(), c.floor);
        EXPECT_FLOAT_EQ(a.minPlayerStamina, c.floor);
        EXPECT_FLOAT_EQ(a.GetStaminaLossValue(), c.loss);
    }
}

TEST(GroundSpeed, ByGroundType) {
    PlayerAttributes a;
    a.plainSpeed = 4, a.uphillSpeed = 3, a.downhillSpeed = 5;
    EXPECT_EQ(a.GetMaxSpeed(race::GroundType::FLAT), 4);
    EXPECT_EQ(a.GetMaxSpeed(race::GroundType::UPHILL), 3);
    EXPECT_EQ(a.GetMaxSpeed(race::GroundType::DOWNHILL), 5);
    EXPECT_THROW(a.GetMaxSpeed(static_cast<race::GroundType>(7)), std::out_of_range);
}

}  // namespace
