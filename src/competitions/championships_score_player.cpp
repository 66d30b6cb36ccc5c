/*
 * Fills the championship group table and the reward widgets beside it. ShowPanel rebuilds the
 * table from the round data in `chdata`, while tablePlayers adds nine placeholder rows with the
 * coins CoinReward works out. Both make their rows through AddRow, which records them in `rows` so
 * that the next ShowPanel can destroy them, and both pass them to Medal. Round positions count
 * from 0 here, but places and the round given to CoinReward count from 1.
 */
#include "competitions/championships_score_player.h"

#include <string>

#include "boxes_shop/box_detail_shop_script.h"
#include "competitions/championships_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_gradient.h"
#include "presentation/ui_window.h"

namespace {

constexpr float kRowHeight = 56.0f;

// Gives no sprite when the preloaded assets are absent or do not list the size; Contains is asked
// before At for that reason.
engine::SpriteRef ClosedBox(int size) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    return assets && assets->BoxesClosed.Contains(size) ? assets->BoxesClosed.At(size) : nullptr;
}

std::string Time(float seconds) { return PreloadedAssets::FormatRaceTime(seconds); }

}  // namespace

void panelChild::setActiveTooltip() {
    engine::GameObject* tooltip = timeTooltip.Get();
    ChampionshipsManager* manager = dataManager.Get();
    if (!tooltip || !manager) return;
    // QuitTimeTooltip has to run before `panelTooltip` is overwritten, while it still refers to
    // the tooltip opened earlier.
    manager->QuitTimeTooltip();
    manager->panelTooltip = tooltip;
    tooltip->SetActive(true);
    // The tooltip is a panel that starts hidden: switching its object on alone leaves it clear.
    if (UIWindow* window = tooltip->GetComponent<UIWindow>()) window->Show();
    // Its row comes in front, so that the rows below and the top-three frame do not cover it.
    if (const engine::GameObject* table = gameObject().parent())
        gameObject().transform().SetSiblingIndex(table->childCount() - 1);
}

// Out-of-range input earns 0. Round 1, place 1 gives 250 x 1 x 10 = 2500; round 4, place 9 gives
// 250 x 4 x 2 = 2000.
int championshipsScorePlayer::CoinReward(int round, int position) {
    if (round < 1 || round > 4 || position < 1 || position > 9) return 0;
    return 250 * round * (11 - position);
}

// `index` counts from 1: row 1 stands at y 250, row 2 at 194 and row 9 at -198. Callers must check
// `table` and `playerScore` first, as calling an empty std::function throws.
panelChild& championshipsScorePlayer::AddRow(int index) {
    panelChild& row = playerScore(table.Get());
    row.gameObject().SetName("ScoreRow" + std::to_string(index));
    engine::RectTransform::Of(row.gameObject())
        .SetAnchoredPosition({0.0f, 250.0f - kRowHeight * static_cast<float>(index - 1)});
    // Without the manager the row's setActiveTooltip returns early.
    row.dataManager = dataManager;
    rows.emplace_back(&row);
    return row;
}

void championshipsScorePlayer::Medal(panelChild& row, int place) {
    if (place < 1 || place > 3) return;
    static const engine::Color* const kColours[] = {&kFirst, &kSecond, &kThird};
    if (engine::Image* background = row.background.Get()) background->color = *kColours[place - 1];
    if (engine::Image* medal = row.positionImage.Get()) {
        medal->SetEnabled(true);
        medal->gameObject().SetActive(true);
        medal->sprite = engine::MakeSprite("Medal" + std::to_string(place));
    }
}

void championshipsScorePlayer::ShowPanel(int position) {
    if (!chdata) return;
    ChampionshipsManager* manager = dataManager.Get();
    // The range test comes first because `position` indexes the toggles. A round whose toggle is
    // off is refused here, before the rows are touched, so the table stays as it was.
    if (position < 0 || position > 3 || !manager || !manager->RoundButtonToggle[position] ||
        !manager->RoundButtonToggle[position]->isOn()) {
        engine::Log::Info("HA !!");
        return;
    }
    for (auto& row : rows) {
        if (panelChild* r = row.Get()) engine::GameObject::Destroy(&r->gameObject());
    }
    rows.clear();
    // Tested after the old rows are gone: a position beyond the loaded rounds leaves the table
    // empty instead of showing another round's rows.
    if (position >= static_cast<int>(chdata->round.size()) || !table || !playerScore) return;
    const RoundInfo& round = chdata->round[position];
    int i = 0;
    for (const ParticipantInfo& participant : round.participant) {
        ++i;
        panelChild& row = AddRow(i);
        if (engine::Button* box = row.boxTooltipButton.Get()) {
            // The size is copied into the listener because the click comes after the loop has
            // moved on.
            box->onClick.AddListener(this,
                                     [this, size = participant.box_reward] { ShowBoxDetail(std::to_string(size)); });
        }
        if (engine::Label* l = row.positionText.Get()) l->SetText(std::to_string(i) + ".");
        Medal(row, i);
        if (engine::Label* name = row.nameText.Get()) {
            name->SetPlainText(participant.userName);
            const PreloadedAssets* assets = PreloadedAssets::instance.Get();
            const TextGradient* gradient =
                participant.specialName != 0 && assets ? assets->GetTextGradient(participant.specialName) : nullptr;
            name->gradientPreset = gradient ? gradient->name : std::string();
        }
        if (engine::Label* l = row.timeText.Get()) l->SetText(Time(participant.totalTime));
        if (engine::Label* l = row.rewardsText.Get()) l->SetText(std::to_string(participant.coin_reward));
        if (engine::Image* box = row.rewardsBox.Get()) box->sprite = ClosedBox(participant.box_reward);
        if (participant.isUser) {
            for (int d = 1; d <= 4; ++d)
                if (engine::Label* l = disciplineTimes[d - 1].Get()) l->SetText(Time(participant.DisciplineTime(d)));
            // Set after Medal, so a player in the top three keeps the medal image but gets the
            // own-row colour.
            if (engine::Image* background = row.background.Get()) background->color = kOwn;
            if (engine::Image* box = playerResortBox.rewardBox.Get()) box->sprite = ClosedBox(participant.box_reward);
            if (engine::Label* l = playerResortBox.rewardCoin.Get())
                l->SetText(std::to_string(participant.coin_reward));
            if (engine::Label* l = dont.dontQualifyCoin.Get()) l->SetText(std::to_string(participant.coin_reward));
            for (int d = 1; d <= 4; ++d) {
                const int left = participant.DisciplineAttempts(d);
                // A discipline without attempts left hides its badge, so its count needs no
                // update.
                if (engine::GameObject* badge = notificationPlay[d - 1].Get()) badge->SetActive(left > 0);
                if (engine::Label* count = notificationPlayText[d - 1].Get(); count && left > 0)
                    count->SetText(std::to_string(left));
            }
        }
        for (int d = 1; d <= 4; ++d)
            if (engine::Label* l = row.times[d - 1].Get()) l->SetText(Time(participant.DisciplineTime(d)));
    }
    MoveTopThree();
}

void championshipsScorePlayer::MoveTopThree() {
    if (engine::GameObject* frame = topThree.Get()) frame->transform().SetSiblingIndex(3);
}

// `position` also indexes the four entries of `boxesNone`, hence the range 0 to 3.
void championshipsScorePlayer::tablePlayers(int position) {
    if (position < 0 || position > 3 || !table || !playerScore) return;
    // Rows are appended to those already there: with none, the new ones get indices 1 to 9. The
    // place shown and the medal still start from 1.
    const int first = static_cast<int>(rows.size());
    for (int i = 1; i <= 9; ++i) {
        panelChild& row = AddRow(first + i);
        if (engine::Label* l = row.positionText.Get()) l->SetText(std::to_string(i));
        if (engine::Label* l = row.nameText.Get()) l->SetText("");
        if (engine::Label* l = row.timeText.Get()) l->SetText("");
        // CoinReward counts rounds from 1, so position 0 asks for round 1.
        if (engine::Label* l = row.rewardsText.Get()) l->SetText(std::to_string(CoinReward(position + 1, i)));
        if (engine::Image* box = row.rewardsBox.Get()) box->sprite = ClosedBox(boxesNone[position]);
        Medal(row, i);
    }
}

void championshipsScorePlayer::ShowBoxDetail(const std::string& boxSize) {
    if (engine::GameObject* window = BoxDetailGO.Get()) window->SetActive(true);
    if (BoxDetailShopScript* detail = BoxDetail.Get()) detail->ShowBoxDetailShop(boxSize);
}
