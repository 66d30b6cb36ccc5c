#include "race/starting_sequence.h"

#include "engine/routine.h"
#include "engine/runtime.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/race_services.h"
#include "race/track.h"

#include <algorithm>
#include <cstdio>

namespace race {

namespace {

// The race time text: "ss.ff", "mm:ss.ff" or "h:mm:ss.ff", hundredths cut off.
std::string RaceTimeText(float seconds) {
    const long long hundredths = static_cast<long long>(static_cast<double>(seconds) * 100.0);
    const long long totalSeconds = hundredths / 100;
    const int ff = static_cast<int>(hundredths % 100);
    const int ss = static_cast<int>(totalSeconds % 60);
    const int mm = static_cast<int>((totalSeconds / 60) % 60);
    const int h = static_cast<int>((totalSeconds / 3600) % 24);
    char buffer[32];
    if (h > 0) std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", h, mm, ss, ff);
    else if (mm > 0) std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", mm, ss, ff);
    else std::snprintf(buffer, sizeof buffer, "%02d.%02d", ss, ff);
    return buffer;
}

std::string PlainNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Waits until a clock reaches a moment; every step of the sequence is timed from the same start,
// so frame rounding never adds up along the sequence.
engine::WaitUntil UnscaledUntil(double moment) {
    return engine::WaitUntil([moment] { return engine::Time::unscaledTime() >= moment - 1e-6; });
}
engine::WaitUntil GameUntil(double moment) {
    return engine::WaitUntil([moment] { return engine::Time::time() >= moment - 1e-6; });
}

engine::Routine RunSequence(StartingSequence* self) {
    const double introStart = engine::Time::unscaledTime();
    co_await UnscaledUntil(introStart + 2.0 * self->IntroLength());  // forward, then back
    const double start = engine::Time::time();
    double at = std::max(self->values.betweenSequencesTime, self->values.value1);
    self->number = self->values.firstNumber;
    const char* next[] = {"2", "1", "GO!"};
    for (const char* text : next) {
        at += StartingSequence::kSlideTime;  // slide in
        co_await GameUntil(start + at);
        self->steps.push_back({"beep " + self->number, engine::Time::time()});
        RaceServices::Current().PlaySound(StartingSequence::kCountdownBeep, 1.0f);
        at += StartingSequence::kSlideTime;  // slide out, reset
        co_await GameUntil(start + at);
        self->number = text;
    }
    at += StartingSequence::kSlideTime;
    co_await GameUntil(start + at);
    self->StarRace();
    self->steps.push_back({"beep " + self->number, engine::Time::time()});
    RaceServices::Current().PlaySound(StartingSequence::kCountdownBeep, 1.0f);
    at += StartingSequence::kSlideTime + self->values.value2;  // slide out, the panel closes
    co_await GameUntil(start + at);
    self->number = self->values.firstNumber;  // rewound
}

}  // namespace

float StartingSequence::IntroLength() const {
    // Opening moves, then row one; row two starts a quarter second after row one and the
    // record row follows it; then the intro stays on screen.
    return values.value1 + kRowDelay + 2.0f * values.value2 + values.rollBackTime;
}

float StartingSequence::TimeToRaceStart() const {
    return 2.0f * IntroLength() + std::max(values.betweenSequencesTime, values.value1) + 3.0f * 2.0f * kSlideTime +
           kSlideTime;
}

void StartingSequence::Note(const std::string& what) {
    const engine::Runtime* rt = engine::Runtime::Current();
    steps.push_back({what, rt ? rt->time() : 0.0});
}

void StartingSequence::Init(Track& track) {
    arenaIcon = track.arenaData.arenaIcon;
    arenaFlagIcon = track.venueData.arenaCountryFlag;
    arenaName = track.arenaData.arenaName;
    venueName = track.venueData.venueName;
    GameplayManager* manager = GameplayManager::instance();
    std::shared_ptr<OpponentInfo> local =
        manager && manager->localPlayerData ? manager->localPlayerData->opponentInfo : nullptr;
    const std::string best = local && local->HasPersonalBest() ? RaceTimeText(local->PersonalBest) : "N/A";
    const bool tutorial = manager && manager->isTutorial;
    disciplineInfo = tutorial || !manager
                         ? std::string()
                         : PlainNumber(manager->disciplineData.trackLneght) + "km  " + DisciplineName(track.type);
    bestTime = "Personal best:  <color=#F7F391>" + best;
    PlayRaceInfoSeq();
}

void StartingSequence::PlayRaceInfoSeq() {
    Note("intro");
    engine::StartCoroutine(*this, RunSequence(this));
}

void StartingSequence::StarRace() {
    Note("race start");
    GameEvents::OnRaceStart.Invoke();
}

}  // namespace race
