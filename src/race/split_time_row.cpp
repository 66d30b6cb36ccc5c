/*
 * Fills one table row from a skier's split and animates its height. DisplayRow writes each column
 * whose handle still resolves, then starts Playnimation if asked; HideRow flattens the row again.
 * A row is filled anew for other skiers, so DisplayRow has to overwrite whatever an earlier skier
 * left in it.
 */
#include "race/split_time_row.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "profile/extension_methods.h"
#include "race/gameplay_manager.h"
#include "race/opponent_info.h"

namespace race {

namespace {

const engine::Color kUserYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Changes y alone: x and z are read again at each step, so other changes to them survive the
// tween.
engine::Tween ScaleHeight(engine::GameObject& object, float to, float duration) {
    engine::Transform* t = &object.transform();
    return engine::Tweens::To([t] { return t->localScale().y; },
                              [t](float y) {
                                  engine::Vector3 s = t->localScale();
                                  s.y = y;
                                  t->SetLocalScale(s);
                              },
                              to, duration)
        .SetTarget(&object);
}

}  // namespace

void SplitTimeRow::DisplayRow(const SplitTimeData& data, float time, float /*leaderTime*/, bool isLeader,
                              bool useAnimation) {
    // A split without opponent info is shown through this default-built entry, so the code below
    // needs no null checks.
    static const OpponentInfo kNobody;
    const OpponentInfo& entry = data.opponentInfo ? *data.opponentInfo : kNobody;
    if (engine::Label* l = positionText.Get()) l->SetText(std::to_string(data.position));
    if (engine::Label* l = playerNameText.Get()) l->SetPlainText(entry.name);

    const GameplayManager* manager = GameplayManager::instance();
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (manager && manager->debugMode) {
        if (engine::Label* l = nationalityText.Get()) l->SetText("N/A");
    } else {
        // Both tables answer a number outside them with the blank entry.
        if (engine::Label* l = nationalityText.Get()) l->SetText(PreloadedAssets::CountriesShort.At(entry.nationality));
        // A nation without a flag shows its short name alone, not a blank patch.
        if (engine::Image* flag = nationalityFlag.Get()) {
            flag->sprite = assets ? assets->flags.At(entry.nationality) : nullptr;
            flag->SetEnabled(flag->sprite != nullptr);
        }
    }
    if (engine::Label* l = missedTargets.Get()) l->SetText(std::to_string(data.missedTargets));
    // The plus sign depends on isLeader alone, so a skier level with the leader still gets one
    // before a zero gap.
    if (engine::Label* l = playerTimeText.Get())
        l->SetText((isLeader ? "" : "+") + ExtensionMethods::TimeToString(time, false));

    if (engine::Label* name = playerNameText.Get()) {
        name->color = entry.isUser ? kUserYellow : kWhite;
        const TextGradient* gradient =
            entry.specialName != 0 && assets ? assets->GetTextGradient(entry.specialName) : nullptr;
        // Any special name gives up the user's yellow, even when no gradient was found for it.
        if (entry.specialName != 0) name->color = kWhite;
        // Written on every fill, so a gradient from the row's former skier does not stay.
        name->gradientPreset = gradient ? gradient->name : std::string();
    }
    if (engine::Image* background = timeBackground.Get())
        background->sprite = isLeader ? leaderBackground : normalBackground;
    if (useAnimation) Playnimation();
}

// Opens in two steps: the row grows for kGrowTime (0.5 s), then the time cell for another 0.5 s,
// so the full row stands after one second.
void SplitTimeRow::Playnimation() {
    transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    engine::GameObject* cell = playerTimeHolder.Get();
    if (cell) cell->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    // The completion runs half a second later, when the cell may be gone, so it holds a handle and
    // not the raw pointer.
    engine::Handle<engine::GameObject> cellHandle = cell;
    ScaleHeight(gameObject(), 1.0f, kGrowTime).OnComplete([cellHandle] {
        if (engine::GameObject* c = cellHandle.Get()) ScaleHeight(*c, 1.0f, kGrowTime);
    });
}

void SplitTimeRow::HideRow() { ScaleHeight(gameObject(), 0.0f, kGrowTime); }

}  // namespace race
