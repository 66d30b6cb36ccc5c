/*
 * Turns the current match record into the result screen and, on closing, hands its gains to the
 * fly-in animation. ShowPostmatchScreen reads the shared race::MatchInfo, sorts its entries and
 * passes them through SortedOpponents to FillTable, which fills one of three tables. It ends in
 * SetUpPostScreenBoxes, which draws the boxes as they stood before the match and starts the
 * AddStarsAnimation coroutine to add the new stars. The close button runs AddMatchRewards, which
 * reads the same match record again, so the record must still be in place then for its gains to
 * fly. Unset widgets are skipped by the small null-checking helpers.
 */
#include "home_social/post_match_screen_script.h"

#include <algorithm>
#include <cstdint>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/boxes_gained.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "home_social/match_end_reply.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "race/match_info.h"
#include "race/match_results.h"

namespace {

PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Player-written texts are shown as typed, never as markup.
void ShowPlain(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->SetPlainText(text);
}

// The gradient is written on every call, not only for special names: rows are reused from match to
// match, and a plain name would otherwise keep the gradient of the entry shown there before. A
// specialName of 0 skips the lookup and clears the preset.
void ShowName(engine::Label* label, const std::string& name, int specialName) {
    ShowPlain(label, name);
    const TextGradient* gradient =
        label && specialName != 0 && Assets() ? Assets()->GetTextGradient(specialName) : nullptr;
    if (label) label->gradientPreset = gradient ? gradient->name : std::string();
}

void SetSprite(engine::Image* image, engine::SpriteRef sprite) {
    if (image) image->sprite = std::move(sprite);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

template <class T>
T* At(const std::vector<engine::Handle<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{170.0f / 255.0f, 170.0f / 255.0f, 170.0f / 255.0f, 1.0f};
// The stars' count on the light gains panel: dark while the stars fly, grey once they are in.
constexpr engine::Color kStarsText{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kStarsTextDone{107.0f / 255.0f, 107.0f / 255.0f, 107.0f / 255.0f, 1.0f};

// A result of 0 or below is no time and shows as dots; only a positive one goes to the time
// format.
std::string ResultText(float result) { return result > 0.0f ? PreloadedAssets::FormatRaceTime(result) : "..."; }

}  // namespace

void PostMatchScreenScript::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (DisciplineNameText) disciplineLoc_ = DisciplineNameText->gameObject().GetComponent<LocalizedText>();
    if (engine::Button* close = CloseButton.Get()) close->onClick.AddListener(this, [this] { ClosePostMatchScreen(); });
}

void PostMatchScreenScript::OnDestroy() {
    // A duplicate destroyed in Awake comes through here too, and must not clear the slot that the
    // first screen still holds.
    if (instance_.Get() == this) instance_.Reset();
}

std::string PostMatchScreenScript::GainText(const std::string& gain) {
    const int amount = GainAmount(gain);
    return amount == 0 ? "-" : std::to_string(amount);
}

void PostMatchScreenScript::ShowPostmatchScreen() {
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    const PlayerManager* player = PlayerManager::Instance();
    if (!match) return;
    // AddStarsAnimation ends by greying the count and the star, so both are put back to their
    // starting colours for each new match.
    if (engine::Label* stars = StarsText.Get()) stars->color = kStarsText;
    if (engine::Image* star = StarImage.Get()) star->color = kWhite;

    // Header: the stage of the arena, its first venue for venue 0, else its second.
    const int discipline = static_cast<int>(match->Discipline);
    const StageInfo stage =
        StageProgress::instance ? StageProgress::instance->GetStageInfoByID(match->trackInfo.arenaID) : StageInfo{};
    if (Assets()) SetSprite(ArenaImage.Get(), Assets()->StageLogos[match->trackInfo.arenaID]);
    if (Assets()) SetText(DisciplineNameText.Get(), Assets()->DisciplineNames.At(discipline));
    if (LocalizedText* loc = disciplineLoc_.Get(); loc && Assets())
        loc->UpdateTextKey(Assets()->DisciplineNameKeys.At(discipline));
    ShowPlain(ArenaNameText.Get(), stage.Name);
    const bool first = match->trackInfo.venueID == 0;
    if (Assets()) SetSprite(VenueFlag.Get(), Assets()->flags[first ? stage.Venue1Nation : stage.Venue2Nation]);
    ShowPlain(VenueNameText.Get(), first ? stage.Venue1Name : stage.Venue2Name);

    // This reorders the match's own list, not a copy. SortedOpponents then shares the same entry
    // objects with it, and its index is the row index in FillTable.
    race::SortByResult(match->Opponents);
    SortedOpponents = match->Opponents;

    SetText(TrophiesText.Get(), GainText(match->trophies_gained));
    // The window and the limit notice are both reset, since the last match may have left them
    // swapped. At the cap, for example 300 of 300 coins won today, the notice replaces the window.
    SetActive(CoinsGainedWindow, true);
    SetActive(LimitReached, false);
    SetText(CoinsText.Get(), GainText(match->coins_gained));
    if (player && player->daily_coins_won >= player->daily_coins_max) {
        SetActive(CoinsGainedWindow, false);
        SetActive(LimitReached, true);
    }
    SetText(StarsText.Get(), GainText(match->stars_gained));

    // Discipline 4 uses table 0 and discipline 1 table 1; any other value falls to the duel table
    // 2. The same number picks the table's list in ResultLists and its builder in MakeRow.
    const bool mass = discipline == 4;
    const bool individual = discipline == 1;
    const bool duel = !mass && !individual;
    SetActive(OpponentsGO, mass);
    SetActive(OpponentsIndividualGO, individual);
    SetActive(OpponentsDuelGO, duel);
    FillTable(mass ? OpponentRows : individual ? OpponentRows1 : OpponentRows2, mass ? 0 : individual ? 1 : 2, duel);

    SetUpPostScreenBoxes();
}

// Rows are a pool that grows but never shrinks: with 10 rows and 6 entries, rows 0 to 5 are filled
// and 6 to 9 are switched off until a longer match needs them.
void PostMatchScreenScript::FillTable(std::vector<Row>& rows, std::size_t table, bool duel) {
    const PlayerManager* player = PlayerManager::Instance();
    PreloadedAssets* assets = Assets();
    // Every entry gets its row, however many the match had.
    while (table < MakeRow.size() && MakeRow[table] && rows.size() < SortedOpponents.size()) {
        Row made = MakeRow[table](static_cast<int>(rows.size()));
        if (!made.row) break;
        rows.push_back(made);
    }
    const engine::GameObject* mine = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const race::OpponentInfo* entry = i < SortedOpponents.size() ? SortedOpponents[i].get() : nullptr;
        SetActive(row.row, entry != nullptr);
        if (!entry) continue;
        ShowName(row.name.Get(), entry->name, entry->specialName);
        SetText(row.result.Get(), ResultText(entry->result));
        if (assets) SetSprite(row.flag.Get(), assets->flags[entry->nationality]);
        SetText(row.country.Get(), PreloadedAssets::CountriesShort.At(entry->nationality));
        SetText(row.missedTargets.Get(), std::to_string(entry->missedTargets));
        const bool me = player && entry->opponentID == player->userID;
        SetActive(row.rowMe, me);
        if (me) mine = row.row.Get();
        if (duel) {
            if (assets) SetSprite(row.avatar.Get(), assets->Avatars[entry->avatar]);
            ShowPlain(row.level.Get(), entry->level);
            ShowPlain(row.team.Get(), entry->TeamName);
            if (assets) SetSprite(row.teamLogo.Get(), assets->TeamLogo[entry->TeamLogo]);
        }
    }
    // The list opens on the player's own row, so that the player's place is in sight at once.
    if (engine::ScrollList* list = table < ResultLists.size() ? ResultLists[table].Get() : nullptr) {
        // Rows were just added or switched on and off, so the list is laid out before any position
        // in it is used.
        list->Layout();
        list->SetNormalizedPosition({0.0f, 1.0f});
        if (mine) list->ScrollTo(*mine);
    }
}

void PostMatchScreenScript::SetUpPostScreenBoxes() {
    const PlayerManager* player = PlayerManager::Instance();
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    // A box has five star positions, so the player's limit is held to 0 to 5: a limit of 4 shows
    // stars 0 to 3 and hides star 4.
    const int maxStars = std::clamp(player ? player->max_box_stars : kStarsPerBox, 0, kStarsPerBox);
    const std::shared_ptr<BoxesGained> record = BoxesGained::instance;
    // Shown when stars were gained; the first box found in the record hides it again, so it stays
    // only if the gained stars have no box on the screen.
    SetActive(FullSlotsText, match && GainAmount(match->stars_gained) > 0);
    for (size_t i = 0; i < Boxes.size(); ++i) {
        if (engine::GameObject* effect = At(FullBoxEffect, i)) effect->SetActive(false);
        const bool named = record && i < record->info.size();
        SetActive(Boxes[i], named);
        if (!named) continue;
        SetActive(FullSlotsText, false);
        const BoxesGainedInfo& box = record->info[i];
        if (Assets()) SetSprite(At(BoxImage, i), Assets()->BoxesClosed.At(box.box_size));
        const size_t set = StarSet(i);
        for (size_t j = 0; j < static_cast<size_t>(kStarsPerBox); ++j) {
            if (engine::GameObject* particle = At(BoxStarParticles[set], j)) particle->SetActive(false);
            const bool shown = static_cast<int>(j) < maxStars;
            if (engine::GameObject* star = At(BoxStars[set], j)) star->SetActive(shown);
            // Stars are drawn as they stood before the match: with stars_before at 2, stars 0 and
            // 1 are gold and 2 to 4 grey. AddStarsAnimation turns the next ones gold.
            if (engine::Image* image = At(BoxStarImages[set], j); image && Assets())
                image->sprite = static_cast<int>(j) < box.stars_before ? Assets()->BoxStarGold : Assets()->BoxStarGrey;
        }
    }
    // A second call while stars still move would leave two animations writing the same images, so
    // the earlier one is stopped first.
    if (stars_) engine::StopCoroutine(stars_);
    stars_ = engine::StartCoroutine(*this, AddStarsAnimation());
}

// All moves are worked out before the first wait, so a later change to the record does not alter
// an animation under way.
engine::Routine PostMatchScreenScript::AddStarsAnimation() {
    starsMoving_ = true;
    const std::shared_ptr<BoxesGained> record = BoxesGained::instance;
    const PlayerManager* player = PlayerManager::Instance();
    const int maxStars = player ? player->max_box_stars : kStarsPerBox;
    // The stars each box receives, within its star positions.
    std::vector<std::pair<int, int>> moves;  // first star, one past the last
    int total = 0;
    if (record) {
        for (const BoxesGainedInfo& box : record->info) {
            // With 3 stars before and 4 added, from is 3, the sum 7 is cut to 5, and two stars
            // move. With from as the lower bound below, a move is never negative.
            const int from = std::clamp(box.stars_before, 0, kStarsPerBox);
            // Summed in 64 bits: the server's counts may be anywhere in the int range.
            const std::int64_t after = std::int64_t{box.stars_before} + std::max(box.stars_added, 0);
            const int to = static_cast<int>(std::clamp<std::int64_t>(after, from, kStarsPerBox));
            moves.emplace_back(from, to);
            total += to - from;
        }
    }
    co_await engine::WaitRealSeconds{1.0};
    for (size_t i = 0; i < moves.size(); ++i) {
        const size_t set = StarSet(i);
        for (int j = moves[i].first; j < moves[i].second; ++j) {
            const size_t star = static_cast<size_t>(j);
            if (engine::Label* text = StarsText.Get())
                engine::Tweens::PunchScale(text->gameObject(), engine::Vector3(-0.2f), 0.2f);
            if (engine::Image* image = At(BoxStarImages[set], star); image && Assets())
                image->sprite = Assets()->BoxStarGold;
            if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::Star);
            if (engine::GameObject* particle = At(BoxStarParticles[set], star)) particle->SetActive(true);
            // The effect goes on with the star that reaches the player's limit, index 4 for a
            // limit of 5, so a box that already stood at its limit gets none.
            if (j + 1 == maxStars)
                if (engine::GameObject* effect = At(FullBoxEffect, i)) effect->SetActive(true);
            // The stars of all boxes share two seconds: 4 stars wait 0.5 s each. total is at least
            // 1 here, because this line runs only for a star it counted.
            co_await engine::WaitRealSeconds{2.0 / total};
        }
    }
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    SetText(StarsText.Get(), GainText(match ? match->stars_gained : "0"));
    if (engine::Label* stars = StarsText.Get()) stars->color = kStarsTextDone;
    if (engine::Image* star = StarImage.Get()) star->color = kGrey;
    starsMoving_ = false;
}

void PostMatchScreenScript::ClosePostMatchScreen() { AddMatchRewards(); }

void PostMatchScreenScript::AddMatchRewards() {
    const std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    const int coins = match ? GainAmount(match->coins_gained) : 0;
    const int trophies = match ? GainAmount(match->trophies_gained) : 0;
    AddRewardsAnimation* flyIn = AddRewards.Get() ? AddRewards.Get() : AddRewardsAnimation::instance();
    if (coins > 0 || trophies > 0) {
        // The blocker goes on before the fly-in starts and is left on when this method returns, so
        // the home screen takes no clicks while the gains fly.
        if (engine::CanvasGroup* blocker = BlockClicksHomescreen.Get()) blocker->blocksRaycasts = true;
        if (flyIn) {
            if (trophies > 0) flyIn->AddTrophies(trophies);
            if (coins > 0) flyIn->AddCoins(coins);
        } else if (engine::CanvasGroup* blocker = BlockClicksHomescreen.Get()) {
            blocker->blocksRaycasts = false;  // no fly-in to release it
        }
        MyUIEvents::OnResourceChange.Invoke();
    } else if (engine::CanvasGroup* blocker = BlockClicksHomescreen.Get()) {
        blocker->blocksRaycasts = false;
    }
    // The object is switched off on every path, so the screen closes even with no gain or no
    // animation.
    gameObject().SetActive(false);
}
