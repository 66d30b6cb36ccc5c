/*
 * Runs the championship screen: it downloads the championship, shows one round at a time and sends
 * the requests to play, collect a reward or buy. A download stores the record, parses its times,
 * sets the round toggles and calls Round, which fills the score table and the side panel. The
 * panel picks its sections by comparing the server time with the round's start and end, and a loop
 * refreshes the countdown texts each second. Rounds are numbered 1 to 4 in Round and in the play
 * and buy requests, but 0 to 3 as positions in the record and the panel.
 */
#include "competitions/championships_manager.h"

#include <utility>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "cards/match_loadout.h"
#include "competitions/championships_score_player.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/saturating.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/web_form.h"
#include "engine/web_request.h"
#include "home_social/home_screen_links.h"
#include "home_social/homescreen_manager.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"
#include "race/match_info.h"
#include "race/race_scene_builder.h"

namespace {

// Counted in seconds despite the name: 12 x 3600 = 43 200. It is how long after a round's end the
// advancement can still be bought.
constexpr std::int64_t kAdvancementHours = 12 * 3600;

// The times may be the earliest moment, which stands for a date that could not be read.
std::string TimeLeft(std::int64_t until, std::int64_t now) {
    // A plain subtraction from the earliest moment would overflow; the saturated result stays
    // negative and gives an empty text.
    const std::int64_t left = engine::SaturatingSub(until, now);
    // An empty text means the moment has come, which UpdateRemainingTime relies on to print "Round
    // over". Longer spans are capped before the cast to int.
    return left < 1
               ? std::string()
               : PreloadedAssets::FormatRemainingTime(static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)), false);
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The form of a championship request: the player's id first, the multi-login fields last.
engine::WebForm Form(PlayerManager& player, const std::vector<std::pair<std::string, int>>& fields) {
    engine::WebForm form;
    form.AddField("userID", player.userID);
    for (const auto& [name, value] : fields) form.AddField(name, value);
    player.AddMultiLoginInfo(form);
    return form;
}

}  // namespace

void ChampionshipsManager::Awake() {
    if (engine::Button* reload = ReloadButton.Get())
        reload->onClick.AddListener(this, [] {
            if (PlayerManager* player = PlayerManager::Instance()) player->RestartApp();
        });
    // Without a window of its own the inactivity watch would reload the app at once, and a
    // multi-login reply would quit it, while the championship is open.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
}

void ChampionshipsManager::Start() {
    // Routines start once the screen runs: the download, then the countdown refresh.
    GetChampionshipData();
    engine::StartCoroutine(*this, CountdownLoop());
}

void ChampionshipsManager::OnEnable() {
    // Collecting a reward does not download the championship by itself; this event brings the
    // refresh that updates the collect button.
    whileEnabled_.Add(MyUIEvents::OnRewardClaimed, this, [this] { GetChampionshipData(); });
    for (int n = 1; n <= 4; ++n) {
        if (engine::Toggle* toggle = RoundButtonToggle[n - 1].Get())
            whileEnabled_.Add(toggle->onValueChanged, this, [this, n](bool on) {
                // A toggle also reports being switched off, so going from round 1 to round 2 must
                // react to the second toggle alone.
                if (on) Round(n);
            });
    }
}

// Drops everything OnEnable added. Without it, switching the screen off and on would double the
// handlers and with them the downloads.
void ChampionshipsManager::OnDisable() { whileEnabled_.Clear(); }

void ChampionshipsManager::GetChampionshipData() { engine::StartCoroutine(*this, GetChampionshipDataIE()); }

engine::Routine ChampionshipsManager::GetChampionshipDataIE() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) co_return;
    // A failed or unreadable download shows the panel and keeps the championship shown.
    auto pending = player->FetchRecord<ChampionshipData>(
        {.script = "getChampionshipData.php", .form = Form(*player, {}), .logReply = true});
    std::shared_ptr<ChampionshipData> read = co_await pending;
    // The wait may outlast the player manager, so it is looked up again before use.
    player = PlayerManager::Instance();
    if (!player || !read) co_return;
    championData = std::move(*read);
    // The downloaded record holds only date texts. The times must be filled in before the score
    // table receives the record and before ShownRound compares them.
    for (RoundInfo& round : championData->round) round.ReadTimes();
    if (championshipsScorePlayer* table = scriptPlayer.Get()) table->chdata = championData;
    player->currentChampionshipID = championData->championshipID;
    const int shown = championData->ShownRound(ServerDateTime::NowUnix());
    for (int r = 0; r < 4; ++r) {
        // Set silently, so the toggles' handlers do not call Round here; the single call below
        // does it. The toggles must be right by then, because Round ignores a number whose toggle
        // is off.
        if (engine::Toggle* toggle = RoundButtonToggle[r].Get()) toggle->SetIsOnWithoutNotify(r == shown);
    }
    Round(shown + 1);
}

// Takes the number 1 to 4 and passes position number - 1 on to the table and the panel. The number
// itself is kept on the player.
void ChampionshipsManager::Round(int number) {
    if (number < 1 || number > 4) return;
    engine::Toggle* toggle = RoundButtonToggle[number - 1].Get();
    if (toggle && !toggle->isOn()) return;
    if (championshipsScorePlayer* table = scriptPlayer.Get()) table->ShowPanel(number - 1);
    DisplaySidePanel(number - 1);
    if (PlayerManager* player = PlayerManager::Instance()) player->currentChampionshipRound = number;
    engine::StartCoroutine(*this, MoveTopThree());
}

engine::Routine ChampionshipsManager::MoveTopThree() {
    // Once the side panel's fill has added its placeholder rows, the frame stands after the
    // first three rows again.
    co_await engine::NextFrame();
    if (championshipsScorePlayer* table = scriptPlayer.Get()) table->MoveTopThree();
}

// Rebuilds the side panel for the round at this position (0 to 3) and can be called again at any
// time. It resets the sections and handlers first, then shows what fits a finished, coming or
// running round. Without a record, or with a position beyond the downloaded rounds, the panel
// stays as it was.
void ChampionshipsManager::DisplaySidePanel(int position) {
    if (!championData || position < 0 || position >= static_cast<int>(championData->round.size()) || position > 3)
        return;
    shownRound = position;
    const RoundInfo& round = championData->round[position];
    // Cleared first, so a round the player is not part of does not inherit the participant of the
    // round shown before.
    _userParticipant.reset();
    for (const ParticipantInfo& participant : round.participant)
        if (participant.isUser) _userParticipant = participant;

    if (championData->championshipPass) {
        if (engine::Label* l = passText.Get()) l->gameObject().SetActive(true);
        SetText(PassPriceText, DigitPattern::Format(ChampionshipPassPrice, 2));
        if (engine::Button* b = button.Get()) b->gameObject().SetActive(false);
    }

    // The round's venue: odd venue numbers are a stage's first venue.
    std::string stageName, venueName;
    engine::SpriteRef stageLogo, venueFlag;
    // Without stage data the names and pictures stay empty, and copyVenue then clears those of the
    // previous round.
    if (StageProgress::instance) {
        const StageInfo stage = StageProgress::instance->GetStageInfoByVenueID(round.resortID);
        const bool first = StageProgress::IsFirstVenue(round.resortID);
        stageName = stage.Name;
        venueName = first ? stage.Venue1Name : stage.Venue2Name;
        if (PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
            const int nation = first ? stage.Venue1Nation : stage.Venue2Nation;
            // Checked before reading, so an unknown stage or nation leaves an empty picture.
            if (assets->StageLogos.Contains(stage.ID)) stageLogo = assets->StageLogos.At(stage.ID);
            if (assets->flags.Contains(nation)) venueFlag = assets->flags.At(nation);
        }
    }
    for (int d = 1; d <= 4; ++d) {
        if (engine::Button* play = PlayDisciplineButtons[d - 1].Get()) {
            // Without this, viewing round 1 and then round 2 would leave two handlers on the
            // button, and one press would start a match in both.
            play->onClick.RemoveAllListeners();
            play->interactable = true;
            play->onClick.AddListener(this, [this, r = position + 1, d] { PlayChampionshipMatch(r, d); });
        }
    }
    // Stored before UpdateRemainingTime, which reads startTime and endTime. The branches below use
    // this one reading of the clock, so they agree with each other.
    actual_time = ServerDateTime::NowUnix();
    startTime = round.startTime;
    endTime = round.endTime;
    UpdateRemainingTime();

    // Hides all sections, so that the branches below only need to switch on what applies.
    for (const auto* section : {&championshipsRoundStart, &championshipsPlay, &championshipsRewardsCollect, &qualified,
                                &buyNextRound, &championshipsDont})
        Show(*section, false);
    // Independent of the branches below: a player outside the round sees this section whether the
    // round is finished, coming or running.
    if (!_userParticipant) Show(championshipsDont, true);

    auto copyVenue = [&](engine::Handle<engine::Label>& stageText, engine::Handle<engine::Label>& venueText,
                         engine::Handle<engine::Image>& logo, engine::Handle<engine::Image>& flag) {
        SetText(stageText, stageName);
        SetText(venueText, venueName);
        if (engine::Image* i = logo.Get()) i->sprite = stageLogo;
        if (engine::Image* i = flag.Get()) i->sprite = venueFlag;
    };
    const std::int64_t now = actual_time;
    if (now > endTime) {
        if (_userParticipant) Show(championshipsRewardsCollect, true);
        copyVenue(StageNameReward, VenueNameReward, StageLogoReward, VenueFlagReward);
        if (engine::Button* collect = CollectRewardButton.Get()) {
            collect->onClick.RemoveAllListeners();
            // A collected reward hides the button. Otherwise a participant gets it back active,
            // which also undoes the disabling done by CollectChampionshipRewardIE.
            if (round.user_reward_collected) {
                collect->gameObject().SetActive(false);
            } else if (_userParticipant) {
                collect->gameObject().SetActive(true);
                collect->interactable = true;
                // The IDs are copied into the handler, since a later download replaces the record
                // that `round` refers to.
                collect->onClick.AddListener(
                    this, [this, id = round.id, group = round.groupID] { CollectChampionshipReward(id, group); });
            }
        }
        // A qualified player needs no paid advancement, so the offer below is skipped.
        if (round.isUserQualified) {
            Show(qualified, true);
            return;
        }
        // The offer is for participants who did not qualify and closes 12 hours after the end: a
        // round over at 18:00 can be bought until 06:00.
        if (now < engine::SaturatingAdd(endTime, kAdvancementHours) && _userParticipant) {
            if (engine::Button* buy = BuyNextRoundButton.Get()) {
                buy->onClick.RemoveAllListeners();
                buy->onClick.AddListener(this, [this, r = position + 1] { BuyRound(r); });
            }
            // The price table is indexed by round number, not position: position 1 reads entry 2.
            // BuyRound uses the same entry, so the price shown is the price charged.
            SetText(BuyRoundPriceText, DigitPattern::Format(BuyRoundPrice[position + 1], 2));
            SetText(BuyRoundTimer, TimeLeft(engine::SaturatingAdd(endTime, kAdvancementHours), now));
            Show(buyNextRound, true);
        }
        return;
    }
    if (now < startTime) {
        copyVenue(StageNamePlay, VenueNamePlay, StageLogoPlay, VenueFlagPlay);
        SetText(StartsInText, TimeLeft(startTime, now));
        Show(championshipsRoundStart, true);
        Show(championshipsPlay, true);
        if (championshipsScorePlayer* table = scriptPlayer.Get()) {
            table->tablePlayers(position);
            // No times exist before the start, so the table shows dashes in their place.
            for (auto& label : table->disciplineTimes) SetText(label, "- - - -");
        }
        return;
    }
    if (now > startTime && now < endTime && _userParticipant) {
        // Narrows the buttons enabled above: a discipline with 0 attempts left cannot be started.
        for (int d = 1; d <= 4; ++d)
            if (engine::Button* play = PlayDisciplineButtons[d - 1].Get())
                play->interactable = _userParticipant->DisciplineAttempts(d) > 0;
        copyVenue(StageNamePlay, VenueNamePlay, StageLogoPlay, VenueFlagPlay);
        Show(championshipsPlay, true);
    }
}

// Rewrites the three countdown texts from a fresh clock reading, whichever section is visible. It
// does not switch sections: a round that starts or ends while shown changes its sections when
// DisplaySidePanel runs next.
void ChampionshipsManager::UpdateRemainingTime() {
    const std::int64_t now = ServerDateTime::NowUnix();
    SetText(StartsInText, TimeLeft(startTime, now));
    SetText(BuyRoundTimer, TimeLeft(engine::SaturatingAdd(endTime, kAdvancementHours), now));
    const std::string left = TimeLeft(endTime, now);
    SetText(timerText, left.empty() ? std::string("Round over") : left);
}

// Has no end of its own and is started once, in Start. Before the first panel is filled it works
// with the initial startTime and endTime.
engine::Routine ChampionshipsManager::CountdownLoop() {
    while (true) {
        co_await engine::WaitSeconds(1.0);
        UpdateRemainingTime();
    }
}

void ChampionshipsManager::PlayChampionshipMatch(int round, int discipline) {
    engine::StartCoroutine(*this, PlayChampionshipMatchIE(round, discipline));
}

// Asks the server for a match, prepares the track and loads the race scene. Each failure after the
// request hides the starting overlay and downloads the championship again; on success the overlay
// stays until the scene changes.
engine::Routine ChampionshipsManager::PlayChampionshipMatchIE(int round, int discipline) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !championData) co_return;
    Show(StartingMatchGO, true);
    // A refusal ("Error..."), an empty reply or one that is no match record fails the start
    // as a dropped connection does.
    auto startRequest = player->FetchRead<std::shared_ptr<race::MatchInfo>>(
        {.script = "championshipPlayStart.php",
         .form = Form(*player,
                      {{"championshipID", championData->championshipID}, {"round", round}, {"discipline", discipline}}),
         .multiLoginTest = false,
         .logReply = true},
        [](const std::string& reply, std::string& error) -> std::optional<std::shared_ptr<race::MatchInfo>> {
            // Matches at the start of the reply only, so a record that contains the word "Error"
            // further on is still parsed.
            if (reply.rfind("Error", 0) == 0) {
                error = "refused";
                return std::nullopt;
            }
            std::shared_ptr<race::MatchInfo> match = race::MatchInfo::FromJson(reply, &error);
            if (!match) return std::nullopt;
            return match;
        });
    engine::Log::Info("userID: " + std::to_string(player->userID) + "\nchampID" +
                      std::to_string(championData->championshipID) + "\nround: " + std::to_string(round) +
                      "\ndiscipline: " + std::to_string(discipline));
    std::optional<std::shared_ptr<race::MatchInfo>> started = co_await startRequest;
    if (!started) {
        // No race: the screen comes back with what the server now holds (an attempt it
        // may have counted).
        Show(StartingMatchGO, false);
        GetChampionshipData();
        co_return;
    }
    std::shared_ptr<race::MatchInfo> match = std::move(*started);
    // The flags are set before the match becomes the shared instance, and that happens before
    // PrepareTrack, which is passed no match of its own.
    match->isTournament = false;
    match->isChampionship = true;
    race::MatchInfo::instance = match;
    MatchLoadout::PrepareMatchEntries(*match, 1, discipline);
    auto track = engine::RunTask(HomescreenManager::PrepareTrack(), this);
    co_await engine::WaitFor(track);
    // Covers a task that failed, one that ended without a value and one that returned false.
    if (track->Failed() || !track->value.value_or(false)) {
        // A record naming a track that does not load starts nothing either.
        ErrorMessage::Show(PlayerManager::UnreadableReplyText("championshipPlayStart.php"));
        Show(StartingMatchGO, false);
        GetChampionshipData();
        co_return;
    }
    engine::Runtime::Get().scenes().LoadSceneAsync(race::RaceSceneBuilder::kBuildIndex, engine::LoadSceneMode::Single);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ToggleMusic();
}

// Takes the round's own ID, not its number: the "round" field here carries that ID, while the play
// and buy requests send 1 to 4 under the same name.
void ChampionshipsManager::CollectChampionshipReward(int roundId, int groupId) {
    engine::StartCoroutine(*this, CollectChampionshipRewardIE(roundId, groupId));
}

engine::Routine ChampionshipsManager::CollectChampionshipRewardIE(int roundId, int groupId) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !championData) co_return;
    // Stops a second press from sending the request twice. The button becomes usable again when
    // DisplaySidePanel next fills the panel for an uncollected reward.
    if (engine::Button* collect = CollectRewardButton.Get()) collect->interactable = false;
    auto request = player->SendFormPost(
        "championshipCollectReward.php",
        Form(*player, {{"championshipID", championData->championshipID}, {"round", roundId}, {"groupID", groupId}}));
    engine::Log::Info(std::to_string(championData->championshipID) + "\n" + std::to_string(roundId) + "\n" +
                      std::to_string(groupId));
    co_await engine::WaitFor(request);
    if (request->Failed()) co_return;
    player = PlayerManager::Instance();
    if (!player) co_return;
    engine::Log::Info(request->text);
    player->CheckResponseForMultiLogin(request->text);
    // Such a reply is handled by the check above and holds no boxes, so it must not reach the
    // reveal.
    if (PlayerManager::IsMultiLoginReply(request->text)) co_return;
    // The rule of every reveal: a reply that is not a box record whole shows the panel and reveals nothing.
    BoxReveal::ShowBoxesReply(request->text, false, [this] {
        // The parent goes on as well, because an active object under an inactive parent stays
        // invisible.
        if (engine::GameObject* reveal = BoxOpeningGO.Get())
            if (engine::GameObject* host = reveal->parent()) host->SetActive(true);
        Show(BoxOpeningGO, true);
    });
}

void ChampionshipsManager::BuyPass() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !championData) return;
    // Tested before any request: a player short of diamonds gets the prompt and the method ends
    // here.
    if (!player->CanIBuyThis(static_cast<float>(ChampionshipPassPrice), "diamonds")) {
        Show(NotEnoughGO, true);
        if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance())
            prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Diamonds);
        return;
    }
    Show(BuyConfirmPopUpGO, true);
    // The dialog may be confirmed after this screen is gone; the handle then yields null and
    // nothing is bought. The trailing 0 tells BuyIE that this is the pass and not a round.
    auto buy = [self = engine::Handle<ChampionshipsManager>(this)] {
        if (ChampionshipsManager* m = self.Get())
            engine::StartCoroutine(*m, m->BuyIE("championshipBuyPass.php", m->ChampionshipPassPrice, 0));
    };
    if (ConfirmationDialog* dialog = ConfirmationDialog::instance.Get())
        dialog->ShowTextDialog(
            "You gain automatic advancement to the next round and 2 extra attempts for each discipline in every round",
            "Buy Championship Pass ?", "CONFIRM", buy);
    else buy();
}

void ChampionshipsManager::BuyRound(int round) {
    PlayerManager* player = PlayerManager::Instance();
    // The range check also protects the price lookup below, which is indexed by the round number.
    if (!player || !championData || round < 1 || round > 4) return;
    const int price = BuyRoundPrice[round];
    if (!player->CanIBuyThis(static_cast<float>(price), "diamonds")) {
        Show(NotEnoughGO, true);
        if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance())
            prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Diamonds);
        return;
    }
    Show(BuyConfirmPopUpGO, true);
    // Price and round are captured by value, so the amount named in the dialog is the one
    // deducted, even if another round is shown before the confirmation.
    auto buy = [self = engine::Handle<ChampionshipsManager>(this), price, round] {
        if (ChampionshipsManager* m = self.Get())
            engine::StartCoroutine(*m, m->BuyIE("championshipBuyRound.php", price, round));
    };
    if (ConfirmationDialog* dialog = ConfirmationDialog::instance.Get())
        dialog->ShowTextDialog(
            "You gain automatic advancement to the next round for " + std::to_string(price) + " diamonds.",
            "Keep playing ?", "CONFIRM", buy);
    else buy();
}

// Shared by both purchases. A round above 0 is added to the form; 0 stands for the pass and leaves
// the field out. The script name is taken by value because the routine outlives the call that
// started it.
engine::Routine ChampionshipsManager::BuyIE(std::string script, int price, int round) {
    PlayerManager* player = PlayerManager::Instance();
    if (!player || !championData) co_return;
    std::vector<std::pair<std::string, int>> fields = {{"championshipID", championData->championshipID}};
    if (round > 0) fields.emplace_back("round", round);
    // The reply is read only as empty (the pass: download the championship again) or not. A
    // failure, an error page or a refusal bought nothing: the panel shows, the diamonds stay,
    // and the championship and the balances are read back in case the server took them.
    auto pending = player->FetchRead<std::string>(
        {.script = script, .form = Form(*player, fields)},
        [](const std::string& text, std::string& error) -> std::optional<std::string> {
            // Tested first, since an empty reply is a success here and should not go through the
            // checks for words.
            if (text.empty()) return text;
            if (text.rfind("Error", 0) == 0) {
                error = "refused";
                return std::nullopt;
            }
            return PlayerManager::ReadWords(text, error);
        });
    const std::optional<std::string> reply = co_await pending;
    player = PlayerManager::Instance();
    if (!player) co_return;
    // No value means the purchase failed, so the deduction below is skipped.
    if (!reply) {
        player->getProfile();
        GetChampionshipData();
        co_return;
    }
    // Deducted locally after success, so 500 diamonds less a price of 200 leaves 300 without
    // reading the profile again.
    player->diamonds -= price;
    // A bought round downloads the championship again whatever the reply says; the pass does so
    // when the reply is empty.
    if (round > 0 || reply->empty()) GetChampionshipData();
}

void ChampionshipsManager::QuitTimeTooltip() {
    if (engine::GameObject* tooltip = panelTooltip.Get()) tooltip->SetActive(false);
    // Forgetting the tooltip makes a second call do nothing until another one is assigned.
    panelTooltip.Reset();
}

void ChampionshipsManager::GoToHome(const std::string& sceneName) {
    // Single mode replaces the loaded scenes, so this screen goes away with its scene.
    engine::Runtime::Get().scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}
