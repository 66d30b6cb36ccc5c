/*
 * Fills and opens a pop-up offering two loadouts for the shown discipline and sends the chosen one
 * to the server. ShowRecommendedItems has GetBestEquipment refill the two card arrays, then walks
 * the slots once to draw the cards, add up power and build the ID texts. Those texts are what the
 * two buttons later pass to Equip and EquipIE, so a showing has to come before a press can send
 * anything useful. The routine runs on the loadout screen when there is one, and a shared press
 * guard keeps the two buttons from sending overlapping requests.
 */
#include "cards/recommended_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cards/all_equipment_data.h"
#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/web_form.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

namespace {

// Full scale of both sliders, matching the " / 11 000" that PowerText prints: a total of 5500 sets
// a slider to 0.5.
constexpr float kFullPower = 11000.0f;

void Show(const engine::Handle<UIWindow>& window, bool shown) {
    if (UIWindow* w = window.Get()) {
        if (shown) {
            w->Show();
        } else {
            w->Hide(false);
        }
    }
}

// Clamps to the int range, so that PreviewPower's cast cannot wrap and the totals stay bounded
// before they become slider values and texts.
long long Held(long long value) {
    return std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

}  // namespace

float RecommendedItems::PreviewSetMultiplier(int discipline, int attributeId) {
    // Out-of-range input gives 0, not 1, so PreviewPower is 0 for an unknown discipline. Within
    // range, an attribute without a row gives 1.0 and passes unchanged.
    if (discipline < 1 || discipline > 4 || attributeId < 0 || attributeId >= EquipmentInfo::AttributeSlots) {
        return 0.0f;
    }
    switch (discipline) {
    case 1:
        switch (attributeId) {
        case 1:
        case 5: return 1.3f;
        case 6: return 1.4f;
        case 10:
        case 11: return 1.2f;
        default: return 1.0f;
        }
    case 2:
        switch (attributeId) {
        case 1: return 1.6f;
        case 3: return 1.4f;
        case 5: return 1.3f;
        default: return 1.0f;
        }
    case 3:
        switch (attributeId) {
        case 1: return 1.2f;
        case 3: return 1.5f;
        case 4: return 1.4f;
        case 6: return 1.2f;
        case 7: return 1.3f;
        default: return 1.0f;
        }
    // The check at the top leaves discipline 4 as the one value that reaches this default.
    default:
        switch (attributeId) {
        case 2: return 1.5f;
        case 7: return 1.3f;
        case 8: return 1.6f;
        case 9: return 1.2f;
        default: return 1.0f;
        }
    }
}

int RecommendedItems::PreviewPower(const EquipmentInfo& card, int discipline) {
    long long sum = 0;
    for (int j = 0; j < EquipmentInfo::AttributeSlots; ++j) {
        const float raised = PreviewSetMultiplier(discipline, j) * static_cast<float>(card.CurrentAttribute(j));
        // Rounding up happens per attribute, before the sum. In discipline 3, attribute 3 at 101
        // gives 1.5 x 101 = 151.5 and counts as 152.
        sum += static_cast<long long>(std::ceil(raised));
    }
    // The integer division drops the remainder: a sum of 1205 gives 109.
    return static_cast<int>(Held(sum / 11));
}

std::string RecommendedItems::PowerText(long long total) { return DigitPattern::CardCount(total) + " / 11 000"; }

void RecommendedItems::Awake() {
    // The window starts with no width or height; it is opened by ShowWithAnim at the end of
    // ShowRecommendedItems.
    gameObject().transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    GetBestEquipment();
    if (engine::Button* best = EquipBestButton.Get()) {
        // Clearing first leaves one handler on the button, so a press starts one request.
        best->onClick.RemoveAllListeners();
        best->onClick.AddListener(this, [this] { EquipBest(); });
    }
    if (engine::Button* set = EquipSetButton.Get()) {
        set->onClick.RemoveAllListeners();
        set->onClick.AddListener(this, [this] { EquipSet(); });
    }
    // References that were already assigned are kept; the lookup fills in just the empty ones.
    if (!SetNameLocText && SetNameText) SetNameLocText = SetNameText->gameObject().GetComponent<LocalizedText>();
    if (!thisUIWindow) thisUIWindow = gameObject().GetComponent<UIWindow>();
}

// Refreshes both card arrays for the screen's current discipline. Without a catalogue or a screen
// it returns early and the arrays keep their earlier cards.
void RecommendedItems::GetBestEquipment() {
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    const LoadoutManager* screen = LoadoutManager::instance();
    if (!catalogue || screen == nullptr) return;
    for (int s = 1; s <= LoadoutManager::kSlots; ++s) {
        BestInSlot[static_cast<std::size_t>(s)] = catalogue->GetBestInSlot(s);
        SetItems[static_cast<std::size_t>(s)] = catalogue->GetSetItem(screen->discipline(), s, 1);
    }
}

// Recomputes everything on each call, because the discipline, the owned cards and the equipped
// cards may have changed since the last one. Without a screen or catalogue it returns before
// touching anything, so the window does not open.
void RecommendedItems::ShowRecommendedItems() {
    const LoadoutManager* screen = LoadoutManager::instance();
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    if (screen == nullptr || !catalogue) return;
    const int d = screen->discipline();
    GetBestEquipment();
    // The loop appends to these texts, so leftovers from the last showing would be sent along with
    // the new IDs.
    bestIDs.clear();
    setIDs.clear();
    // Both buttons stay off while the ID texts are incomplete and are switched by the results at
    // the end.
    if (engine::Button* b = EquipBestButton.Get()) b->interactable = false;
    if (engine::Button* b = EquipSetButton.Get()) b->interactable = false;
    long long best = 0, set = 0;
    int owned = 0, missing = 0;
    bool bestDiffers = false, setAllowed = true;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    auto draw = [assets](const engine::Handle<engine::Image>& background, const engine::Handle<engine::Image>& icon,
                         const EquipmentInfo& card, int slot) {
        // Without the assets the pictures stay as they are, while the totals, ID texts and button
        // states are still worked out.
        if (assets == nullptr) return;
        if (engine::Image* b = background.Get()) b->sprite = assets->RarityBackgrounds.At(card.rarity);
        if (engine::Image* i = icon.Get()) i->sprite = assets->GetEquipmentSprite(card.ID, slot);
    };
    for (int s = 1; s <= LoadoutManager::kSlots; ++s) {
        const auto at = static_cast<std::size_t>(s);
        const EquipmentInfo& bestCard = BestInSlot[at];
        draw(BestBackground[at], BestIcons[at], bestCard, s);
        best += bestCard.powerLevel;
        // Each ID is followed by a semicolon, the last one included: cards 12 and 7 in slots 1 and
        // 2 begin the text as "12;7;".
        bestIDs += std::to_string(bestCard.ID) + ";";
        // One slot that differs from what is equipped is enough to make the best loadout worth
        // sending.
        if (bestCard.ID != catalogue->GetEquippedItemID(screen->sport, d, s)) bestDiffers = true;

        const EquipmentInfo& setCard = SetItems[at];
        draw(SetBackground[at], SetIcons[at], setCard, s);
        // A card belongs to the set when its set number equals the discipline. Another card is a
        // filler for a slot the set does not cover: it adds its power but counts neither as owned
        // nor as missing.
        if (setCard.set == d) {
            Show(SetIconWindows[at], true);
            if (engine::Image* badge = SetSetIcons[at].Get(); badge != nullptr && assets != nullptr) {
                badge->sprite = assets->EquipmentSetIcons.At(setCard.set);
            }
            // Level 0 marks a set card the player does not own. One such card blocks equipping the
            // set and leaves its power out of the total.
            if (setCard.level != 0) {
                set += setCard.powerLevel;
                ++owned;
            } else {
                setAllowed = false;
                ++missing;
            }
        } else {
            Show(SetIconWindows[at], false);
            set += setCard.powerLevel;
        }
        // Greys out a real card that is not owned; an ID of 0 or less stands for no card and is
        // not greyed.
        Show(Grey[at], setCard.level == 0 && setCard.ID > 0);
        setIDs += std::to_string(setCard.ID) + ";";
    }
    if (engine::Label* name = SetNameText.Get()) {
        const std::string setName = assets != nullptr ? assets->SetNames.At(d) : std::string();
        // Counts set cards, not slots: with two owned and one missing the name ends in "(2/3)".
        name->SetText(setName + " (" + std::to_string(owned) + "/" + std::to_string(owned + missing) + ")");
    }
    if (engine::Image* icon = SetIcon.Get(); icon != nullptr && assets != nullptr) {
        icon->sprite = assets->EquipmentSetIcons.At(d);
    }
    // With no set card missing, the plain sum is replaced by the preview with the set multipliers,
    // which applies to the fillers as well. With one missing, the plain sum from the loop stands.
    if (missing == 0) {
        long long preview = 0;
        for (int s = 1; s <= LoadoutManager::kSlots; ++s)
            preview += PreviewPower(SetItems[static_cast<std::size_t>(s)], d);
        set = preview;
    }
    bestTotal = Held(best);
    setTotal = Held(set);
    if (engine::Slider* slider = BestSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(bestTotal) / kFullPower);
    if (engine::Slider* slider = SetSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(setTotal) / kFullPower);
    if (engine::Label* text = BestPowerText.Get()) text->SetText(PowerText(bestTotal));
    if (engine::Label* text = SetPowerText.Get()) text->SetText(PowerText(setTotal));
    // The best button needs at least one slot to change; the set button depends on ownership
    // alone.
    if (engine::Button* b = EquipBestButton.Get()) b->interactable = bestDiffers;
    if (engine::Button* b = EquipSetButton.Get()) b->interactable = setAllowed;
    if (UIWindow* window = thisUIWindow.Get()) window->ShowWithAnim();
}

void RecommendedItems::EquipBest() { Equip(bestIDs); }
void RecommendedItems::EquipSet() { Equip(setIDs); }

void RecommendedItems::Equip(const std::string& ids) {
    // Returns early while a request is under way; EquipIE still takes the hold itself, and that is
    // what claims the guard.
    if (equipGuard_.busy()) return;
    // The request belongs to the screen: closing this window meanwhile must not drop its reply.
    engine::Component* owner = LoadoutManager::instance();
    engine::StartCoroutine(owner != nullptr ? *owner : static_cast<engine::Component&>(*this), EquipIE(ids));
}

// The IDs are taken by value because the routine outlives the caller's reference, and a new
// showing may rewrite bestIDs or setIDs while the request is pending.
engine::Routine RecommendedItems::EquipIE(std::string ids) {
    PlayerManager* player = PlayerManager::Instance();
    const LoadoutManager* screen = LoadoutManager::instance();
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    if (player == nullptr || screen == nullptr || !catalogue) co_return;
    // One hold covers both buttons, so the set cannot be sent while the best loadout is still on
    // its way, or the reverse.
    std::optional<PressGuard::Hold> hold = equipGuard_.TryBegin({EquipBestButton.Get(), EquipSetButton.Get()});
    if (!hold) co_return;
    // Taken before the wait: the routine may run on the screen, so this pop-up can be gone when
    // the reply arrives, and the handle then yields null.
    const engine::Handle<engine::GameObject> self(&gameObject());
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("sport", screen->sport);
    form.AddField("loadout", screen->discipline());
    form.AddField("toUnequip", catalogue->GetEquippedItemIDs(screen->sport, screen->discipline()));
    form.AddField("toEquip", ids);
    player->AddMultiLoginInfo(form);
    PlayerManager::ServerCall call{.script = "equipCards.php", .form = std::move(form)};
    co_await player->Fetch(std::move(call));
    hold->Release();
    // The player manager is looked up again, since the pointer from before the wait may no longer
    // be valid.
    if (PlayerManager* p = PlayerManager::Instance()) p->UpdateEquipmentInfo();
    if (engine::GameObject* window = self.Get()) window->SetActive(false);
}
