/*
 * Shows how far a loadout total reaches towards its attribute's maximum and what that means in a
 * race. Awake looks up the attribute's description and listens to the toggle, and Start builds the
 * loop that fades between percentage and effect. UpdateAttribute reads the total from the player
 * object, so the totals must have been computed before it is called. The description is the shared
 * state: without it nothing is drawn.
 */
#include "cards/attribute_loadouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cards/loadout_grids.h"
#include "cards/loadout_screen_hooks.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {

constexpr const char* kLoadoutsScene = "Loadouts";

// Even the largest float times 100 has 41 whole digits, so the text fits the buffer.
std::string Fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

}  // namespace

// Keeps a copy of the description. If the assets or the entry are missing, the field stays as it
// was, and the update methods try again later.
void AttributeLoadouts::FindAttributeInfo() {
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        if (const TestScriptableAttribute* info = assets->GetAttributeInfo(AttributeId())) {
            attributeInfo = *info;
        }
    }
}

void AttributeLoadouts::Awake() {
    FindAttributeInfo();
    if (engine::Toggle* t = toggle.Get()) {
        t->onValueChanged.AddListener(this, [this](bool on) { OnToggle(on); });
    }
}

void AttributeLoadouts::OnToggle(bool on) {
    engine::Runtime* runtime = engine::Runtime::Current();
    const engine::Scene* active = runtime != nullptr ? runtime->scenes().GetActiveScene() : nullptr;
    LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
    // The toggle has an effect only while the loadout scene is active and its screen is linked.
    if (active == nullptr || active->name() != kLoadoutsScene || screen == nullptr) {
        return;
    }
    // Opening the detail needs a description; closing it does not, so an open detail can still be
    // hidden.
    if (on && attributeInfo) {
        screen->ShowAttributeDetail(*attributeInfo);
    } else if (!on) {
        screen->HideAttributeDetail();
    }
}

void AttributeLoadouts::Start() {
    if (attributeInfo) {
        // An attribute without a unit shows its effect as stars, the others as a number.
        // UpdateAttribute makes the same choice, so the group that fades in is the one it fills.
        SequenceGroup = attributeInfo->InGameUnit.empty() ? StarsCanvas : InGameGroup;
    }
    engine::CanvasGroup* percentage = PercentageGroup.Get();
    engine::CanvasGroup* effect = SequenceGroup.Get();
    if (percentage == nullptr || effect == nullptr) {
        return;
    }
    sequence = engine::Sequence::Create();
    // One pass takes 8 seconds: 1.5 in, 1 held and 1.5 out for the percentage, then the same for
    // the effect. The two are not visible together.
    sequence.Append(engine::Tweens::Fade(*percentage, 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::Tweens::Fade(*percentage, 0.0f, kFadeSeconds))
        .Append(engine::Tweens::Fade(*effect, 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::Tweens::Fade(*effect, 0.0f, kFadeSeconds));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetTarget(&gameObject());
}

// The loop has no end of its own, so it is stopped together with the bar.
void AttributeLoadouts::OnDestroy() { sequence.Kill(); }

// A pause can fall in the middle of a fade, so both groups are made transparent by hand.
void AttributeLoadouts::StopSequence() {
    sequence.Pause();
    if (engine::CanvasGroup* group = PercentageGroup.Get()) group->alpha = 0.0f;
    if (engine::CanvasGroup* group = SequenceGroup.Get()) group->alpha = 0.0f;
}

void AttributeLoadouts::StartSequence() {
    // A running loop is left alone. A paused one starts from the beginning, which fits the
    // transparent groups StopSequence leaves behind.
    if (sequence.IsActive() && !sequence.IsPlaying()) {
        sequence.Restart();
    }
}

float AttributeLoadouts::Share(int discipline) const {
    const PlayerManager* player = PlayerManager::Instance();
    if (!attributeInfo || attributeInfo->maximumValue <= 0 || player == nullptr ||
        !LoadoutGrids::ValidDiscipline(discipline) || attributeInfo->ID < 0 ||
        attributeInfo->ID >= LoadoutGrids::AttributeColumns) {
        return 0.0f;
    }
    const int total =
        player
            ->CurrentSportAttributes[static_cast<std::size_t>(discipline)][static_cast<std::size_t>(attributeInfo->ID)];
    // Not held at 1: a total of 150 against a maximum of 120 gives 1.25. The casts come before the
    // division, as whole numbers would drop the fraction.
    return static_cast<float>(total) / static_cast<float>(attributeInfo->maximumValue);
}

// attributeInfo must be set, since it is read without a test; both callers return early when it is
// empty.
void AttributeLoadouts::DrawBar(float share) {
    if (engine::Image* icon = AttributeIcon.Get()) icon->sprite = attributeInfo->Icon;
    if (engine::Image* fill = Fill.Get()) fill->SetFillAmount(share);
    if (engine::Label* percentage = AttributePercentage.Get()) percentage->SetText(PercentageText(share));
}

void AttributeLoadouts::UpdateAttribute(int discipline) {
    if (!attributeInfo) {
        FindAttributeInfo();
    }
    if (!attributeInfo) {
        return;
    }
    const float share = Share(discipline);
    DrawBar(share);
    const TestScriptableAttribute& info = *attributeInfo;
    // Linear between the two in-game values: from 10 to 30, a share of 0.5 gives 20. A share above
    // 1 goes beyond the second value.
    const float effect = info.MinInGamevalue + share * (info.MaxInGamevalue - info.MinInGamevalue);
    if (info.InGameUnit.empty()) {
        if (engine::GameObject* stars = StarsGO.Get()) stars->SetActive(true);
        // A total far past the maximum would count more stars than an int holds.
        const int whole = static_cast<int>(std::clamp(std::floor(effect), 0.0f, 1.0e6f));
        const std::array<int, 3> counts = DealStars(whole);
        const PreloadedAssets* assets = PreloadedAssets::instance.Get();
        for (std::size_t i = 0; i < Stars.size(); ++i) {
            if (engine::Image* star = Stars[i].Get(); star != nullptr && assets != nullptr) {
                // The number of stars dealt to this image is the index of its sprite.
                star->sprite = assets->SortedStars.At(counts[i]);
            }
        }
        return;
    }
    if (engine::GameObject* stars = StarsGO.Get()) stars->SetActive(false);
    if (engine::Label* text = AttributeInGameEffect.Get()) {
        // For IDs 6 and 7 an effect of 12.4 reads "12", for the others "12.40".
        const bool wholeNumber = info.ID == 6 || info.ID == 7;
        const std::string number = wholeNumber ? WholeText(effect) : EffectText(effect);
        text->SetText(number + info.InGameUnit);
    }
}

void AttributeLoadouts::UpdateAttributeTutorial() {
    if (!attributeInfo) {
        FindAttributeInfo();
    }
    if (!attributeInfo) {
        return;
    }
    // Takes the discipline from the tutorial panel, or 1 when none is linked. Only the bar is
    // drawn; effect text and stars stay as they are.
    const TutorialLoadoutHooks* panel = TutorialLoadoutLink::Get();
    DrawBar(Share(panel != nullptr ? panel->discipline() : 1));
}

std::string AttributeLoadouts::PercentageText(float share) {
    // Written as a negation so that NaN also ends up here.
    if (!(share > 0.0f)) {
        return "0.00 %";
    }
    std::string text = Fixed2(static_cast<double>(share) * 100.0);
    // "###" writes no digit for a whole part of 0.
    if (text.rfind("0.", 0) == 0) {
        text.erase(0, 1);
    }
    return text + " %";
}

std::string AttributeLoadouts::EffectText(float effect) { return Fixed2(effect); }

// Halves go to the even neighbour: 2.5 gives "2" and 3.5 gives "4".
std::string AttributeLoadouts::WholeText(float effect) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::nearbyint(effect)));
    return buffer;
}

// The remainder goes to the first images, so 8 stars become 3, 3 and 2. A negative number counts
// as 0.
std::array<int, 3> AttributeLoadouts::DealStars(int whole) {
    std::array<int, 3> counts{};
    const int each = std::max(whole, 0) / 3;
    const int rest = std::max(whole, 0) % 3;
    for (int i = 0; i < 3; ++i) {
        counts[static_cast<std::size_t>(i)] = each + (i < rest ? 1 : 0);
    }
    return counts;
}
