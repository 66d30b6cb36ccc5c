/*
 * Turns a tutorial step into a match record ready to run. FillBehaviour writes the opponent's
 * timings and draws its misses through DrawMisses and MissesForDraw; Build then takes that
 * behaviour, picks one of two fixed scripts by the step and writes the track, the speed limits and
 * the two entries. For the opponent to race on a fresh plan, FillBehaviour has to run before
 * Build. Nothing is kept here between calls: what passes from the first race to the second travels
 * in the record handed to Build.
 */
#include "tutorial/tutorial_race.h"

#include "cards/equipment_colors.h"
#include "engine/random.h"

namespace {

EquipmentColor NationColours(int nationality) {
    EquipmentColors* table = EquipmentColors::instance.Get();
    return table != nullptr ? table->GetEquipmentColors(nationality) : EquipmentColor{};
}

// The values that differ between the two races; the track and speed numbers written directly in
// Build are common to both.
struct RaceScript {
    int venueID;
    race::DisciplineType discipline;
    const char* opponent;
    int opponentNation;
};

constexpr RaceScript kFirstRace{0, race::DisciplineType::Pursuit, "Kudrel", 65};
constexpr RaceScript kSecondRace{1, race::DisciplineType::Sprint, "Vilo", 94};

}  // namespace

int TutorialRace::MissesForDraw(int r) {
    // For example r = 25 becomes 22, 15, 5 and then -5 at k = 3, which gives 2 misses.
    for (std::size_t k = 0; k < kMissWeights.size(); ++k) {
        r -= kMissWeights[k];
        if (r <= 0) return 5 - static_cast<int>(k);
    }
    return 0;
}

std::vector<int> TutorialRace::DrawMisses(const std::function<int()>& draw) {
    std::vector<int> misses;
    for (int range = 0; range < kRanges; ++range) {
        const int r = draw ? draw() : engine::Random::Range(1, 100);
        misses.push_back(MissesForDraw(r));
    }
    return misses;
}

void TutorialRace::FillBehaviour(race::PlayerBehaviour& behaviour, const std::function<int()>& draw) {
    behaviour.missedTargets = DrawMisses(draw);
    behaviour.boostFrequencyMin = 1.0f;
    behaviour.boostFrequencyMax = 5.0f;
    behaviour.boostDurationMin = 0.5f;
    behaviour.boostDurationMax = 3.0f;
    behaviour.shootingTimeMin = 20.0f;
    behaviour.shootingTimeMax = 24.0f;
}

std::shared_ptr<race::MatchInfo> TutorialRace::Build(int step, std::shared_ptr<race::MatchInfo> existing,
                                                     int nationality, const race::PlayerBehaviour& behaviour) {
    const bool second = step == kSecondRaceStep;
    const RaceScript& script = second ? kSecondRace : kFirstRace;
    // The second race edits the same object, so whoever still holds the first race's record sees
    // it change.
    std::shared_ptr<race::MatchInfo> match = second && existing ? std::move(existing) : race::MatchInfo::Create();

    // Starting from an empty track keeps track fields that are not set below from carrying over
    // out of the first race.
    match->trackInfo = race::TrackData{};
    match->trackInfo.arenaID = 0;
    match->trackInfo.venueID = script.venueID;
    match->trackInfo.discipline = script.discipline;
    match->Discipline = script.discipline;
    match->maxNpcPowerDifference = 1000;
    match->maxAttributePower = 12000;
    match->minPlayerPlainSpeed = 3.5f;
    match->maxPlayerPlainSpeed = 4.2f;
    match->minNPCPlainSpeed = 3.0f;
    match->maxNPCPlainSpeed = 4.5f;
    match->minPlayerUphillSpeed = 2.5f;
    match->maxPlayerUphillSpeed = 3.2f;
    match->minNPCUphillSpeed = 2.0f;
    match->maxNPCUphillSpeed = 3.5f;
    match->minPlayerDownHillSpeed = 4.5f;
    match->maxPlayerDownHillSpeed = 5.2f;
    match->minNPCDownHillSpeed = 4.0f;
    match->maxNPCDownHillSpeed = 5.5f;
    match->isTutorial = true;

    auto player = std::make_shared<race::OpponentInfo>();
    player->isUser = true;
    player->name = "Player";
    player->nationality = nationality;
    player->colors = NationColours(nationality);

    auto opponent = std::make_shared<race::OpponentInfo>();
    opponent->isUser = false;
    opponent->opponentID = 1;
    opponent->name = script.opponent;
    opponent->nationality = script.opponentNation;
    opponent->colors = NationColours(script.opponentNation);
    opponent->playerBehaviour = behaviour;

    // Replaces the whole list, so a reused record does not keep the first opponent.
    match->Opponents = {player, opponent};
    return match;
}

const char* TutorialRace::EventName(int step) { return step == kSecondRaceStep ? "Tut4Complete" : "Tut0Complete"; }
