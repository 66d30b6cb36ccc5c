#include "race/starting_sequence.h"

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui_factory.h"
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

std::string NumberText(const StartingSequence& self) {
    const engine::Label* label = self.number.Get();
    return label ? label->text() : std::string();
}

engine::Routine RunSequence(StartingSequence* self) {
    const double introStart = engine::Time::unscaledTime();
    co_await UnscaledUntil(introStart + 2.0 * self->IntroLength());  // forward, then back
    const double start = engine::Time::time();
    self->OpenCountdown();
    double at = std::max(self->values.betweenSequencesTime, self->values.value1);
    co_await GameUntil(start + at);
    const char* next[] = {"2", "1", "GO!"};
    for (const char* text : next) {
        self->SlideNumber(true);
        at += StartingSequence::kSlideTime;
        co_await GameUntil(start + at);
        self->steps.push_back({"beep " + NumberText(*self), engine::Time::time()});
        RaceServices::Current().PlaySound(StartingSequence::kCountdownBeep, 1.0f);
        self->SlideNumber(false);
        at += StartingSequence::kSlideTime;
        co_await GameUntil(start + at);
        self->ResetNumber(text);
    }
    self->SlideNumber(true);
    at += StartingSequence::kSlideTime;
    co_await GameUntil(start + at);
    self->StarRace();
    self->steps.push_back({"beep " + NumberText(*self), engine::Time::time()});
    RaceServices::Current().PlaySound(StartingSequence::kCountdownBeep, 1.0f);
    self->SlideNumber(false);
    at += StartingSequence::kSlideTime;
    co_await GameUntil(start + at);
    self->CloseCountdown();
    at += self->values.value2;
    co_await GameUntil(start + at);
    self->RewindCountDownSequence();
}

engine::Tween MoveBy(engine::GameObject* object, engine::Vector3 by, float seconds, engine::Ease ease) {
    if (!object) return {};
    return engine::Tweens::MoveLocal(*object, by, seconds).SetRelative().SetEase(ease).SetTarget(object);
}

engine::Tween FadeBy(engine::Image* image, float by, float seconds, engine::Ease ease) {
    if (!image) return {};
    return engine::Tweens::Fade(*image, by, seconds).SetRelative().SetEase(ease).SetTarget(image);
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

void StartingSequence::BuildScreen(engine::Scene& scene) {
    using F = UiFactory;
    engine::GameObject& canvas = engine::GameObject::Create(scene, "StartSequenceCanvas");
    engine::RectTransform::Of(canvas).Stretch();
    F::RootCanvas(canvas);

    // The intro waits right of the screen and slides in by its move; its rows wait beside their
    // places and slide into them.
    engine::GameObject& info = F::Panel(&canvas, "RaceInfo", {-kPanelMove, 220}, {1100, 420});
    raceInfo = &info;
    engine::Image& banner = F::Picture(&info, "VenueHolder", "IntroBanner", {0, 140}, {1100, 140});
    banner.color.a = 0.0f;
    venueHolder = &banner;
    engine::Image& icon = F::Picture(&info, "ArenaIcon", "", {-430, 140}, {140, 140});
    icon.color.a = 0.0f;
    arenaIcon = &icon;
    engine::GameObject& one = F::Panel(&info, "RowOne", {80 - kRowMove, 140}, {760, 90});
    rowOne = &one;
    arenaName = &F::Text(&one, "ArenaName", "", {0, 0}, {760, 90}, 56);
    engine::GameObject& two = F::Panel(&info, "RowTwo", {0 - kRowMove, 10}, {1000, 90});
    rowTwo = &two;
    arenaFlagIcon = &F::Picture(&two, "ArenaFlagIcon", "", {-440, 0}, {90, 60});
    venueName = &F::Text(&two, "VenueName", "", {-160, 0}, {420, 90}, 44);
    disciplineInfo = &F::Text(&two, "DisciplineInfo", "", {260, 0}, {420, 90}, 40);
    engine::GameObject& record = F::Panel(&info, "RowRecord", {0, -110 - kRecordMove}, {800, 70});
    rowRecord = &record;
    bestTime = &F::Text(&record, "BestTime", "", {0, 0}, {800, 70}, 36);
    one.SetActive(false);
    two.SetActive(false);
    record.SetActive(false);

    // The countdown: a band across the middle that opens sideways, and the number that slides
    // through it from left to right.
    engine::GameObject& band = F::Panel(&canvas, "CountDown", {0, 0}, {1700, 260});
    engine::Image& bandImage = band.AddComponent<engine::Image>();
    bandImage.sprite = engine::MakeSprite("CountdownBand", 1700, 260);
    bandImage.raycastTarget = false;  // the start screen only shows; it never takes a touch
    countDown = &band;
    countdownScale_ = band.transform().localScale().x;
    band.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    engine::Label& numberLabel = F::Text(&band, "Number", values.firstNumber, {-kNumberMove, 0}, {300, 240}, 180);
    number = &numberLabel;
    numberStart_ = numberLabel.transform().localPosition();
}

void StartingSequence::Init(Track& track) {
    if (!raceInfo)
        if (engine::Scene* scene = gameObject().scene()) BuildScreen(*scene);
    if (arenaIcon) arenaIcon->sprite = engine::MakeSprite(track.arenaData.arenaIcon);
    if (arenaFlagIcon) arenaFlagIcon->sprite = engine::MakeSprite(track.venueData.arenaCountryFlag);
    if (arenaName) arenaName->SetText(track.arenaData.arenaName);
    if (venueName) venueName->SetText(track.venueData.venueName);
    GameplayManager* manager = GameplayManager::instance();
    std::shared_ptr<OpponentInfo> local =
        manager && manager->localPlayerData ? manager->localPlayerData->opponentInfo : nullptr;
    const std::string best = local && local->HasPersonalBest() ? RaceTimeText(local->PersonalBest) : "N/A";
    const bool tutorial = manager && manager->isTutorial;
    if (disciplineInfo)
        disciplineInfo->SetText(tutorial || !manager ? std::string()
                                                     : PlainNumber(manager->disciplineData.trackLneght) + "km  " +
                                                           DisciplineName(track.type));
    if (bestTime) bestTime->SetText("Personal best:  <color=#F7F391>" + best);
    raceInfoSequence = IntroMoves(true);
    raceInfoSequence.Pause();
    rewind_ = IntroMoves(false);
    rewind_.Pause();
    raceInfoSequence.OnComplete([this] { RewindRaceInfo(); });
    PlayRaceInfoSeq();
}

engine::Sequence StartingSequence::IntroMoves(bool forward) {
    // The way back mirrors the way in: the same moves in the reverse order and direction, each
    // eased so that it retraces the forward curve.
    const float v1 = values.value1, v2 = values.value2;
    const float sign = forward ? 1.0f : -1.0f;
    const engine::Ease ease = forward ? engine::Ease::OutQuad : engine::Ease::InQuad;
    const float length = IntroLength();
    auto at = [&](float forwardStart, float duration) {
        return forward ? forwardStart : length - forwardStart - duration;
    };
    engine::Sequence seq = engine::Sequence::Create();
    auto insert = [&](float when, engine::Tween t) {
        if (t) seq.Insert(when, t);
    };
    insert(at(0, v1), MoveBy(raceInfo.Get(), {sign * kPanelMove, 0, 0}, v1, ease));
    insert(at(0, v1), FadeBy(venueHolder.Get(), sign, v1, ease));
    insert(at(0, v1), FadeBy(arenaIcon.Get(), sign, v1, ease));
    insert(at(v1, v2), MoveBy(rowOne.Get(), {sign * kRowMove, 0, 0}, v2, ease));
    insert(at(v1 + kRowDelay, v2), MoveBy(rowTwo.Get(), {sign * kRowMove, 0, 0}, v2, ease));
    insert(at(v1 + kRowDelay + v2, v2), MoveBy(rowRecord.Get(), {0, sign * kRecordMove, 0}, v2, ease));
    // Rows one and two wait beside the panel, where a player would see them while the panel is
    // away: they show from the moment they start sliding in until they have slid back out. The
    // record row waits with the panel, which a window wider than 16:9 shows at its edge.
    engine::Handle<engine::GameObject> one = rowOne, two = rowTwo, record = rowRecord;
    auto showRows = [one, two, record](bool show) {
        if (one) one->SetActive(show);
        if (two) two->SetActive(show);
        if (record) record->SetActive(show);
    };
    if (forward) seq.InsertCallback(v1, [showRows] { showRows(true); });
    else seq.InsertCallback(length - v1, [showRows] { showRows(false); });
    // The intro stays on screen for its hold before it rolls back.
    seq.InsertCallback(length, [] {});
    seq.SetUpdate(true).SetAutoKill(false).SetTarget(this);
    return seq;
}

void StartingSequence::PlayRaceInfoSeq() {
    Note("intro");
    raceInfoSequence.Play();
    engine::StartCoroutine(*this, RunSequence(this));
}

void StartingSequence::RewindRaceInfo() { rewind_.Play(); }

void StartingSequence::StarRace() {
    Note("race start");
    GameEvents::OnRaceStart.Invoke();
}

void StartingSequence::OpenCountdown() {
    if (engine::GameObject* band = countDown.Get())
        engine::Tweens::Scale(*band, engine::Vector3(countdownScale_, 1.0f, 1.0f), values.value1).SetTarget(band);
}

void StartingSequence::SlideNumber(bool in) {
    if (engine::Label* label = number.Get())
        MoveBy(&label->gameObject(), {kNumberMove, 0, 0}, kSlideTime, in ? numberIn : numberOut);
}

void StartingSequence::ResetNumber(const std::string& text) {
    engine::Label* label = number.Get();
    if (!label) return;
    engine::Tweens::Kill(label->gameObject());
    label->transform().SetLocalPosition(numberStart_);
    label->SetText(text);
}

void StartingSequence::CloseCountdown() {
    if (engine::GameObject* band = countDown.Get())
        engine::Tweens::Scale(*band, engine::Vector3(-1.0f, 0.0f, 0.0f), values.value2).SetRelative().SetTarget(band);
}

void StartingSequence::RewindCountDownSequence() {
    if (engine::GameObject* band = countDown.Get()) {
        engine::Tweens::Kill(*band);
        band->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    }
    ResetNumber(values.firstNumber);
}

}  // namespace race
