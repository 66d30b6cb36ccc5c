/*
 * Checks the race's data catalogues and the small calculations on their values. Some tests fill a
 * holder by hand to reach edge cases such as an empty list or a missing discipline, and others
 * read the shipped data through the shared instances. The lookups return pointers into the
 * holder's own lists, so the tests compare addresses to prove which entry was chosen. The rest
 * covers fades, time scales and stamina limits, including divisors of zero.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "race/arenas_holder.h"
#include "race/discipline_data.h"
#include "race/game_data_holder.h"
#include "race/time_data.h"
#include "race_fixture.h"
#include "support/log_capture.h"

namespace {

using race::DisciplineType;

TEST(GameDataCatalogue, RandomStartSequenceNeverDrawsTheLastTemplate) {
    race::GameDataHolder holder;
    holder.startingSequences.resize(3);
    std::set<const race::StartingSequenceData*> drawn;
    // Fixed seeds make the draws repeatable, and a hundred of them are enough for both allowed
    // templates to turn up.
    for (uint32_t seed = 0; seed < 100; ++seed) {
        engine::Random::InitState(seed);
        drawn.insert(holder.GetSequence(-1));
    }
    EXPECT_EQ(drawn, (std::set<const race::StartingSequenceData*>{&holder.startingSequences[0],
                                                                  &holder.startingSequences[1]}));
    // An explicit index still reaches the last template. Only the random draw, asked for with -1,
    // leaves it out.
    EXPECT_EQ(holder.GetSequence(2), &holder.startingSequences[2]);
    EXPECT_EQ(holder.GetSequence(3), nullptr);
    holder.startingSequences.resize(1);
    EXPECT_EQ(holder.GetSequence(-1), &holder.startingSequences[0]) << "a single template is always drawn";
    holder.startingSequences.clear();
    EXPECT_EQ(holder.GetSequence(-1), nullptr) << "an empty list draws nothing";
}

TEST(GameDataCatalogue, MissingDisciplineFallsBackToIndividualWithBothReports) {
    race_test::RecordingServices services;
    // The services object is a local variable, so the global pointer to it is cleared before the
    // test ends.
    race::RaceServices::SetCurrent(&services);
    testing_support::LogCapture log(true);
    race::GameDataHolder holder;
    holder.disciplineData.resize(2);
    holder.disciplineData[0].disciplineType = DisciplineType::Pursuit;
    // Individual is placed second, so the fallback is shown to search by type and not to take the
    // first entry.
    holder.disciplineData[1].disciplineType = DisciplineType::Individual;
    EXPECT_EQ(holder.GetDisciplineData(DisciplineType::Pursuit), &holder.disciplineData[0]);
    EXPECT_TRUE(services.reports.empty());
    EXPECT_EQ(holder.GetDisciplineData(DisciplineType::Sprint), &holder.disciplineData[1]);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Discipline type not found. Returning Individual!!"));
    EXPECT_EQ(services.reports, (std::vector<std::string>{"Discipline type not found. Sprint"}));
    // Removes the Individual entry, which leaves nothing to fall back to, so the lookup returns
    // null.
    holder.disciplineData.pop_back();
    EXPECT_EQ(holder.GetDisciplineData(DisciplineType::MassStart), nullptr);
    race::RaceServices::SetCurrent(nullptr);
}

TEST(ArenaCatalogue, VenuesAreFoundByIndexAndArenaZeroLikeAnyOther) {
    // Instances set earlier are dropped first, so that the lookups below work on the shipped
    // catalogue.
    race::GameDataHolder::SetInstance(nullptr);
    race::ArenasHolder::SetInstance(nullptr);
    auto arenas = race::ArenasHolder::instance();
    ASSERT_TRUE(arenas);
    const race::Arena* tutorial = arenas->GetArena(0);
    ASSERT_NE(tutorial, nullptr);
    const race::Arena* third = arenas->GetArena(3);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->GetVenue(1), nullptr);
    EXPECT_NE(third->GetVenue(1)->id, 1) << "the shipped ids are venue numbers, not indices";
    EXPECT_EQ(third->GetVenue(1), &third->venues[1]);
    EXPECT_EQ(third->GetVenue(2), nullptr);
    EXPECT_EQ(third->GetVenue(-1), nullptr);
    EXPECT_EQ(arenas->GetArena(999), nullptr);
}

TEST(GameDataCatalogue, ShippedDisciplineSettings) {
    race::GameDataHolder::SetInstance(nullptr);
    auto holder = race::GameDataHolder::instance();
    ASSERT_TRUE(holder);
    struct Case {
        DisciplineType type;
        race::PenaltyType penalty;
    };
    for (const Case& c : {Case{DisciplineType::Individual, race::PenaltyType::TimePenalty},
                          Case{DisciplineType::Sprint, race::PenaltyType::PenaltyLap},
                          Case{DisciplineType::Pursuit, race::PenaltyType::PenaltyLap},
                          Case{DisciplineType::MassStart, race::PenaltyType::PenaltyLap}}) {
        const race::DisciplineData* d = holder->GetDisciplineData(c.type);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->disciplineType, c.type);
        EXPECT_EQ(d->penaltyType, c.penalty);
        EXPECT_GT(d->trackLneght, 0.0f);
    }
    EXPECT_GT(holder->GetDisciplineData(DisciplineType::Individual)->timePenaltyValue, 0);
    // With at least two sequences the random draw still has one to choose after leaving out the
    // last.
    EXPECT_GE(holder->startingSequences.size(), 2u);
}

TEST(AuthoredDivisors, EqualFadeDistancesAndAStoppedClockStayFinite) {
    // Equal distances would make the fade divide by zero. The result jumps instead: the minimum
    // below 5 and the maximum above it.
    race::OpacityData o{5.0f, 5.0f, 0.2f, 1.0f};
    EXPECT_FLOAT_EQ(o.AlphaAt(4.0f), 0.2f);
    EXPECT_FLOAT_EQ(o.AlphaAt(6.0f), 1.0f);
    race::OpacityData fade{12.0f, 2.0f, 0.3f, 1.0f};
    // The alpha is the share of the way between the distances, held within the limits: (7 - 2) /
    // (12 - 2) is 0.5. At distance 0 the share is negative, so the lower limit of 0.3 applies.
    EXPECT_FLOAT_EQ(fade.AlphaAt(7.0f), 0.5f);
    EXPECT_FLOAT_EQ(fade.AlphaAt(0.0f), 0.3f);
    race::TimeData t;
    t.skiingTimeScale = 0.0f;
    EXPECT_FLOAT_EQ(t.FakeToNormalTime(20.0f), 20.0f) << "no scale: race seconds taken as real seconds";
    t.skiingTimeScale = 2.0f;
    EXPECT_FLOAT_EQ(t.FakeToNormalTime(20.0f), 10.0f);
    race::PlayerAttributes a;
    // A maximum of zero cannot serve as a divisor, so the plain lower limit is returned.
    a.maxStaminaValue = 0.0f;
    a.stamina = 100.0f;
    EXPECT_FLOAT_EQ(a.GetCalculatedMinStaminaLimit(), a.minStaminaLimit);
}

TEST(RaceClockScale, ByTheLocalSkiersState) {
    race::TimeData t{2.0f, 0.5f, 3.0f, 1.0f};
    using S = race::GameState;
    struct Case {
        S state;
        float perSecond;
    };
    // The clock stands still before the start and keeps the skiing rate after the finish. Waiting
    // for the camera counts at the shooting rate, and the penalty lap has a rate of its own.
    for (const Case& c : {Case{S::PREPARINGRACE, 0}, Case{S::SLIDING, 2}, Case{S::FINISHED, 2}, Case{S::SHOOTING, 0.5f},
                          Case{S::WAITINGFORCAMERA, 0.5f}, Case{S::ONPENALTY, 3}})
        EXPECT_FLOAT_EQ(t.CalculateFakeTime(1.0f, c.state), c.perSecond) << static_cast<int>(c.state);
}

}  // namespace
