/*
 * Shows the entries of a match, plays a timed search for the opponents and then starts the match
 * or cancels it. ShowPrematchScreen fills the widgets from the shared race::MatchInfo,
 * HomescreenManager and PlayerManager, then starts FindOpponents, which reveals the entries after
 * the player's own and hands over to DisplayPrematchMessage. That routine counts down and calls
 * SimOrPlay on the home screen. CancelMatchmaking and StartFailed cut in on this sequence: reveal_
 * and message_ hold the coroutines so that they can be stopped, while starting_ and cancelled_
 * decide whether a cancel or a failure may still act.
 */
#include "home_social/pre_match_screen_script.h"

#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "home_social/homescreen_manager.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "race/match_info.h"

namespace {

PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

// Names are written by players: they are shown as typed, never as markup.
void ShowName(engine::Label* label, const std::string& name, int specialName) {
    if (!label) return;
    label->SetPlainText(name);
    const TextGradient* gradient = Assets() ? Assets()->GetTextGradient(specialName) : nullptr;
    label->gradientPreset = gradient ? gradient->name : std::string();
}

void ShowPlain(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->SetPlainText(text);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetSprite(engine::Image* image, engine::SpriteRef sprite) {
    if (image) image->sprite = std::move(sprite);
}

engine::SpriteRef Avatar(int n) { return Assets() ? Assets()->Avatars[n] : nullptr; }
engine::SpriteRef Flag(int n) { return Assets() ? Assets()->flags[n] : nullptr; }
engine::SpriteRef TeamLogo(int n) { return Assets() ? Assets()->TeamLogo[n] : nullptr; }

// "### ##0": 1234567 shows as "1234 567", 950 as " 950".
std::string Trophies(int n) { return DigitPattern::Format(n, 2); }

template <class T>
T* At(const std::vector<engine::Handle<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

void ShowWindow(UIWindow* window, bool shown) {
    if (!window) return;
    if (shown) window->Show();
    else window->Hide(false);
}

}  // namespace

void PreMatchScreenScript::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // Marks the one screen that took the slot. Start and OnDestroy check it, so a duplicate
    // neither starts pulses nor clears the slot.
    registered_ = true;
    if (DisciplineNameText) disciplineNameLoc_ = DisciplineNameText->gameObject().GetComponent<LocalizedText>();
    // The cancel buttons answer from the moment the screen shows, not from its next frame.
    for (const auto& handle : CancelButton) {
        if (engine::Button* cancel = handle.Get()) {
            cancel->onClick.RemoveAllListeners();
            cancel->onClick.AddListener(this, [this] { CancelMatchmaking(); });
        }
    }
}

void PreMatchScreenScript::Start() {
    if (!registered_) return;
    for (size_t i = 0; i < SearchingText.size(); ++i)
        if (engine::Label* text = SearchingText[i].Get()) PulseSearchingText(*text);
    // Texts below this index pulse already. ShowPrematchScreen continues from it for rows added
    // later, so that no text gets two pulses at once.
    pulsing_ = SearchingText.size();
}

void PreMatchScreenScript::PulseSearchingText(engine::Label& text) const {
    // A pulse of the searching texts: half transparent and back, for ever.
    engine::Sequence pulse = engine::Sequence::Create();
    pulse.Append(engine::Tweens::Fade(text, 0.5f, duration));
    pulse.Append(engine::Tweens::Fade(text, 1.0f, duration));
    pulse.SetLoops(-1);
    pulse.SetDelay(0.2f);
    pulse.SetTarget(&text.gameObject());
}

void PreMatchScreenScript::OnDestroy() {
    if (registered_ && instance_.Get() == this) instance_.Reset();
}

// Disciplines 2 and 3 are duels. Without a home screen the discipline falls back to 1, which gives
// the list layout.
bool PreMatchScreenScript::DuelLayout() const {
    const HomescreenManager* home = HomescreenManager::instance();
    const int d = home ? home->currentDiscipline : 1;
    return d == 2 || d == 3;
}

void PreMatchScreenScript::ToggleCancelButtons(bool isOn) {
    for (const auto& button : CancelButton)
        if (button) button->gameObject().SetActive(isOn);
}

// The two windows of a slot are opposites: one is shown and the other hidden. k indexes arrays of
// two, so it must be 0 or 1.
void PreMatchScreenScript::ShowDuelSlot(int k, bool filled) {
    ShowWindow(DuelSearching[static_cast<size_t>(k)].Get(), !filled);
    ShowWindow(PlayerInfoWindow[static_cast<size_t>(k)].Get(), filled);
}

void PreMatchScreenScript::ShowPrematchScreen() {
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    HomescreenManager* home = HomescreenManager::instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!match || !home || !player) return;
    // A routine left from an earlier showing would go on revealing rows or even reach SimOrPlay in
    // the middle of this one. The flags are cleared as well, since starting_ stays true after a
    // match has started and would block cancelling in the next.
    if (reveal_) engine::StopCoroutine(reveal_);
    if (message_) engine::StopCoroutine(message_);
    starting_ = false;
    cancelled_ = false;

    ToggleCancelButtons(!match->isTournament);
    start_index = 0;
    if (PrematchMessageWindow) PrematchMessageWindow->SetActive(false);

    const int sport = home->currentSport;
    const int discipline = home->currentDiscipline;
    // Index 0 counts as outside the grid, for the sport and the discipline alike. Anything outside
    // gives a power of 0 instead of a read past the end.
    const bool gridCell =
        sport > 0 && sport < LoadoutGrids::SportRows && discipline > 0 && discipline < LoadoutGrids::DisciplineRows;
    const int power = gridCell ? player->LoadoutPowers[static_cast<size_t>(sport)][static_cast<size_t>(discipline)] : 0;
    const auto& entries = match->Opponents;
    for (size_t i = 0; i < entries.size(); ++i) {
        // start_index stays 0 if the player is not in the list. When found, the entry's result
        // field carries the loadout power from here, not a race time.
        if (entries[i] && entries[i]->opponentID == player->userID) {
            start_index = static_cast<int>(i);
            entries[i]->result = static_cast<float>(power);
        }
    }
    const int count = static_cast<int>(entries.size());

    if (!DuelLayout()) {
        if (DuelWindow) DuelWindow->SetActive(false);
        if (MassWindow) MassWindow->SetActive(true);
        const bool mass = discipline == 4;
        if (OpponentsBackground) OpponentsBackground->sprite = mass ? MassStartBG : SprintBG;
        // Every entry gets its row, however many the server sends.
        while (AddListRow && static_cast<int>(OpponentGO.size()) < count) {
            const size_t before = OpponentGO.size();
            AddListRow(*this);
            // A callback that appends no row would keep this loop running for ever, so an
            // unchanged row count ends it.
            if (OpponentGO.size() == before) break;
        }
        // While the count is 0, Start has the pulses still to set up, and starting them here too
        // would double them.
        if (pulsing_ > 0) {
            for (; pulsing_ < SearchingText.size(); ++pulsing_)
                if (engine::Label* text = SearchingText[pulsing_].Get()) PulseSearchingText(*text);
        }
        // Sized after the rows are added, so that new ones get the height too: 63 for mass start,
        // 115 otherwise, with the width kept.
        for (const auto& rect : OpponentTransform)
            if (rect) rect->SetSize({rect->size().x, mass ? 63.0f : 115.0f});
        SetText(LoadoutPowerText.Get(), std::to_string(power));
        ShowName(MyNameText.Get(), player->user_name, player->specialName);
        ShowPlain(MyTeamNameText.Get(), player->myTeamInfo.Name);
        SetText(MyTrophiesText.Get(), Trophies(player->biathlon_trophies));
        SetSprite(MyAvatar.Get(), Avatar(player->avatar));
        for (size_t i = 0; i < OpponentGO.size(); ++i) {
            engine::GameObject* row = OpponentGO[i].Get();
            if (!row) continue;
            const int index = static_cast<int>(i);
            // Rows past the last entry can be left from a longer match, and a null entry has
            // nothing to show; both are hidden.
            if (index >= count || !entries[i]) {
                row->SetActive(false);
                continue;
            }
            row->SetActive(true);
            const race::OpponentInfo& e = *entries[i];
            SetSprite(At(OpponentAvatars, i), Avatar(e.avatar));
            SetSprite(At(OpponentFlags, i), Flag(e.nationality));
            // The level comes as the server wrote it, a text.
            ShowPlain(At(OpponentLevelText, i), e.level);
            ShowName(At(OpponentNames, i), e.name, e.specialName);
            SetSprite(At(OpponentTeamLogo, i), TeamLogo(e.TeamLogo));
            ShowPlain(At(OpponentTeamName, i), e.TeamName);
            SetText(At(OpponentTrophiesText, i), Trophies(e.trophies));
            // Everyone up to the player's own place is shown at once. With start_index at 2, rows
            // 0 to 2 are open and row 3 onwards waits for FindOpponents, although its texts are
            // filled in already.
            const bool revealed = index <= start_index;
            ShowWindow(At(OpponentWindow, i), revealed);
            ShowWindow(At(SearchingWindow, i), !revealed);
        }
        // The player's own row in sight, wherever the server placed it in the list.
        if (engine::ScrollList* list = OpponentsList.Get()) {
            list->Layout();
            list->SetNormalizedPosition({0.0f, 1.0f});
            if (engine::GameObject* mine = At(OpponentGO, static_cast<size_t>(start_index))) list->ScrollTo(*mine);
        }
    } else {
        if (DuelWindow) DuelWindow->SetActive(true);
        if (MassWindow) MassWindow->SetActive(false);
        if (TimeDiffWindow) TimeDiffWindow->SetActive(discipline == 3);
        for (int k = 0; k < 2 && k < count; ++k) {
            const auto& entry = entries[static_cast<size_t>(k)];
            if (!entry) continue;
            const size_t s = static_cast<size_t>(k);
            if (k == start_index) {
                ShowDuelSlot(k, true);
                SetText(DuelLoadoutPower[s].Get(), std::to_string(power));
                const std::string gap = PreloadedAssets::FormatRemainingTime(match->handicap, false);
                // The sign follows the player's slot: in slot 1 the gap shows with a minus and the
                // red image, in slot 0 without a minus and with the green one. Only a player in
                // slot 0 has slot 1 set searching, as the opponent is then the one still to be
                // revealed.
                if (k == 1) {
                    SetText(TimeDiffText.Get(), "-" + gap);
                    SetSprite(TimeDiffImage.Get(), RedDiff);
                } else {
                    ShowDuelSlot(1, false);
                    SetText(TimeDiffText.Get(), gap);
                    SetSprite(TimeDiffImage.Get(), GreenDiff);
                }
            } else {
                SetText(DuelLoadoutPower[s].Get(), "-");
            }
            SetText(DuelTrophies[s].Get(), Trophies(entry->trophies));
            ShowPlain(DuelLevel[s].Get(), entry->level);
            ShowName(DuelName[s].Get(), entry->name, entry->specialName);
            ShowPlain(DuelTeamName[s].Get(), entry->TeamName);
            SetSprite(DuelAvatar[s].Get(), Avatar(entry->avatar));
            SetSprite(DuelFlag[s].Get(), Flag(entry->nationality));
            SetSprite(DuelTeamLogo[s].Get(), TeamLogo(entry->TeamLogo));
        }
    }

    reveal_ = engine::StartCoroutine(*this, FindOpponents(start_index));

    // Header: the stage of the venue, its first venue for an odd number, its second for an even one.
    const int venue = home->currentVenueID;
    const StageInfo stage =
        StageProgress::instance ? StageProgress::instance->GetStageInfoByVenueID(venue) : StageInfo{};
    if (Assets()) SetSprite(ArenaImage.Get(), Assets()->StageLogos[stage.ID]);
    const std::string name = discipline >= 0 && discipline < static_cast<int>(PlayerManager::disciplineNames.size())
                                 ? PlayerManager::disciplineNames[static_cast<size_t>(discipline)]
                                 : "";
    SetText(DisciplineNameText.Get(), name);
    if (LocalizedText* loc = disciplineNameLoc_.Get(); loc && Assets())
        loc->UpdateTextKey(Assets()->DisciplineNameKeys.At(discipline));
    ShowPlain(ArenaNameText.Get(), stage.Name);
    // Venue 7 takes the stage's first venue and venue 8 its second; the same choice picks index 0
    // or 1 for the personal best.
    const bool first = venue % 2 != 0;
    SetSprite(VenueFlag.Get(), Flag(first ? stage.Venue1Nation : stage.Venue2Nation));
    ShowPlain(VenueNameText.Get(), first ? stage.Venue1Name : stage.Venue2Name);
    const float best = stage.PersonalBest(first ? 0 : 1, discipline);
    // start_index is 0 even for an empty list, hence the check against count before the entry is
    // written.
    if (start_index < count && entries[static_cast<size_t>(start_index)])
        entries[static_cast<size_t>(start_index)]->PersonalBest = best;
    SetText(PersonalBestText.Get(), PreloadedAssets::FormatRaceTime(best));
}

// With 4 entries and the player at index 1, the list layout waits 2 s, reveals rows 2 and 3 with 1
// to 3 s after each, then waits 1 s more: 5 to 9 s in all. With nobody after the player there is
// only a wait of 1 s.
engine::Routine PreMatchScreenScript::FindOpponents(int index) {
    const int count = race::MatchInfo::instance ? static_cast<int>(race::MatchInfo::instance->Opponents.size()) : 0;
    if (index + 1 < count) {
        co_await engine::WaitSeconds(2.0);
        if (DuelLayout()) {
            ShowDuelSlot(1, true);
            co_await engine::WaitSeconds(1.0);
        } else {
            // The counter is the member localI, not a local, so that CancelMatchmaking can move it
            // to the last index, from where the next step ends the loop.
            for (localI = index + 1; localI < count; ++localI) {
                if (!PreMatchGO || !PreMatchGO->activeInHierarchy()) break;
                ShowWindow(At(SearchingWindow, static_cast<size_t>(localI)), false);
                ShowWindow(At(OpponentWindow, static_cast<size_t>(localI)), true);
                co_await engine::WaitSeconds(engine::Random::Range(1.0f, 3.0f));
            }
            co_await engine::WaitSeconds(1.0);
        }
    } else {
        co_await engine::WaitSeconds(1.0);
    }
    message_ = engine::StartCoroutine(*this, DisplayPrematchMessage(false));
}

engine::Routine PreMatchScreenScript::DisplayPrematchMessage(bool cancel) {
    if (!cancel) {
        // From here the match starts: a cancel now would refund a match that is still raced.
        starting_ = true;
        ToggleCancelButtons(false);
    }
    const std::string text = cancel ? "Canceling matchmaking." : "Starting match.";
    if (LocalizedText* loc = PrematchMessageLoc.Get()) loc->key = cancel ? "cancel_match" : "start_match";
    // The English text is set before LoadText, so that it stays on the label if there is no
    // localisation component. The dots below are then added to whatever text the label holds.
    SetText(PrematchMessage.Get(), text);
    if (LocalizedText* loc = PrematchMessageLoc.Get()) loc->LoadText();
    if (PrematchMessageWindow) PrematchMessageWindow->SetActive(true);
    // Three dots at half-second steps and one more half second make 2 s before the match starts or
    // the screen closes.
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds(0.5);
        if (engine::Label* label = PrematchMessage.Get()) label->SetText(label->text() + ".");
    }
    co_await engine::WaitSeconds(0.5);
    if (cancel) {
        if (PreMatchGO) PreMatchGO->SetActive(false);
    } else if (HomescreenManager* home = HomescreenManager::instance()) {
        // starting_ stays true after this call, because StartFailed acts only while it is set.
        home->SimOrPlay();
    }
}

void PreMatchScreenScript::CancelMatchmaking() {
    if (starting_ || cancelled_) return;
    cancelled_ = true;
    ToggleCancelButtons(false);
    if (HomescreenManager* home = HomescreenManager::instance(); home && home->PlayButton)
        home->PlayButton->interactable = true;
    localI = race::MatchInfo::instance ? static_cast<int>(race::MatchInfo::instance->Opponents.size()) - 1 : 0;
    // The search is stopped before the cancel goes out; left running, it would end by starting the
    // match.
    if (reveal_) engine::StopCoroutine(reveal_);
    CancelMatch();
    message_ = engine::StartCoroutine(*this, DisplayPrematchMessage(true));
}

void PreMatchScreenScript::StartFailed() {
    // Only a match whose start message has begun can fail to start; a call at any other time is
    // ignored.
    if (!starting_) return;
    if (reveal_) engine::StopCoroutine(reveal_);
    if (message_) engine::StopCoroutine(message_);
    message_ = engine::StartCoroutine(*this, DisplayStartFailure());
}

engine::Routine PreMatchScreenScript::DisplayStartFailure() {
    // A message of its own, not the start message's key: the localisation must not write
    // "Starting match." back over it.
    if (LocalizedText* loc = PrematchMessageLoc.Get()) loc->key.clear();
    SetText(PrematchMessage.Get(), kStartFailedText);
    if (PrematchMessageWindow) PrematchMessageWindow->SetActive(true);
    co_await engine::WaitSeconds(kStartFailedSeconds);
    HomescreenManager* home = HomescreenManager::instance();
    // A normal match was paid for and started on the server: cancelled, it is refunded like one
    // the player cancels. A tournament race has no cancel; the tournaments screen shows again.
    const bool tournament = race::MatchInfo::instance && race::MatchInfo::instance->isTournament;
    if (!tournament) CancelMatch();
    // Cleared only now, so that CancelMatchmaking is still refused during the message and the
    // match is not cancelled twice.
    starting_ = false;
    if (PreMatchGO) PreMatchGO->SetActive(false);
    if (home) home->ChangeDiscipline(home->currentDiscipline);
}

// Shared by the player's cancel and the failed start; without a home screen it does nothing.
void PreMatchScreenScript::CancelMatch() {
    if (HomescreenManager* home = HomescreenManager::instance()) home->CancelMatch();
}
