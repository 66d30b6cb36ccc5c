/*
 * Shows a tournament's milestones as nodes along a track, with their rewards in two popups.
 * SetMilestones sorts the milestones, makes one MilestoneObject for each and picks the current
 * one; a frame later DelayedPositionSet places the marker, the progress bar and the race details.
 * A click on a node comes back through its callback to ShowMilestoneReward, which uses the
 * `milestonePopup` for a joined tournament that has started and the `rewardDetail` panel
 * otherwise. Both are filled by ShowRewardIn and get their claim button from BindClaim.
 * `selectedMilestone` is the node whose scale is changed.
 */
#include "competitions/milestones_handler.h"

#include <algorithm>
#include <utility>

#include "boxes_shop/box_preview.h"
#include "cards/tournament_equipment_slot.h"
#include "competitions/status_handler.h"
#include "competitions/tournament_texts.h"
#include "competitions/tournaments_screen.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localization_manager.h"
#include "presentation/preloaded_assets.h"
#include "presentation/progress_bar.h"
#include "profile/extension_methods.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "race/arenas_holder.h"
#include "race/discipline_type.h"

namespace {

// Stage used to choose a chest; 1 stands in while there is no player manager.
int PlayerMaxStage() {
    const PlayerManager* player = PlayerManager::Instance();
    return player ? player->max_stage : 1;
}

// Takes the sprite set as a member pointer, so the check for absent assets is made here once for
// card, chest and discipline icons.
engine::SpriteRef SpriteOf(engine::SpriteSet PreloadedAssets::*set, int index) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    return assets ? (assets->*set).At(index) : nullptr;
}

void SetImage(engine::GameObject& object, engine::SpriteRef sprite) {
    if (engine::Image* image = object.GetComponent<engine::Image>()) image->sprite = std::move(sprite);
}

}  // namespace

// --- MilestoneObject -------------------------------------------------------------------------

void MilestoneObject::SetMilestone(const MilestoneData& milestoneDataData,
                                   std::function<void(const MilestoneData&)> onClickCallback) {
    // The node keeps its own copy, which ShowReward later hands to the callback.
    data = milestoneDataData;
    callBack = std::move(onClickCallback);
    DisplayMilestone();
}

void MilestoneObject::DisplayMilestone() {
    // The old icon goes first, so a node that is set again does not carry the icon held from
    // before.
    if (engine::GameObject* old = displayingReward.Get()) engine::GameObject::Destroy(old);
    displayingReward.Reset();
    const RewardData* reward = data.GetDisplayReward();
    const ObjectTemplate* made = nullptr;
    engine::SpriteRef sprite;
    if (reward) {
        switch (reward->type) {
        case RewardType::Coin: made = &coinPrefab; break;
        case RewardType::Gem: made = &gemPrefab; break;
        case RewardType::Card: {
            const RewardData::EquipmentLookup lookup = reward->FindCorrectEquipment();
            // The rarity of the card found wins; failing that the one named in the reward is used,
            // and 0 if neither gives one.
            const int rarity = lookup.card                            ? lookup.card->rarity
                               : reward->card && reward->card->rarity ? *reward->card->rarity
                                                                      : 0;
            // When neither a card nor a rarity was found, `made` stays null and the error below is
            // logged.
            if (lookup.card || lookup.byRarity) {
                made = &cardPrefab;
                sprite = SpriteOf(&PreloadedAssets::CardRarityIcons, rarity);
            }
            break;
        }
        case RewardType::Chest:
            // The box depends on the player's stage. If none fits, `made` stays null as for a card
            // that was not found.
            if (const BoxPreview* box = reward->FindCorrectBox(PlayerMaxStage())) {
                made = &chestPrefab;
                sprite = SpriteOf(&PreloadedAssets::BoxesClosed, box->Size);
            }
            break;
        default: engine::Log::Error("Unrecognized reward type"); return;
        }
    }
    // Two cases end here: no template was chosen, or the chosen template is not set. Calling an
    // empty one must be avoided.
    if (!made || !*made) {
        engine::Log::Error("Reward were not found");
    } else {
        engine::GameObject& icon = (*made)(&gameObject());
        // Only cards and chests bring a sprite; coin and gem icons keep the image of their
        // template.
        if (sprite) SetImage(icon, sprite);
        displayingReward = &icon;
    }
    if (data.rewardClaimed && claimedPrefab) displayingReward = &claimedPrefab(&gameObject());
}

void MilestoneObject::ShowReward() {
    if (callBack) callBack(data);
}

// --- MilestonePopup --------------------------------------------------------------------------

void MilestonePopup::ShowPart(engine::GameObject* shown) {
    // Card, currency image and chest image share the popup, and switching one on switches the
    // others off. Parts that are not set are skipped.
    engine::GameObject* parts[] = {card ? &card->gameObject() : nullptr,
                                   currencyReward ? &currencyReward->gameObject() : nullptr,
                                   chestReward ? &chestReward->gameObject() : nullptr};
    for (engine::GameObject* part : parts) {
        if (part) part->SetActive(part == shown);
    }
}

void MilestonePopup::ShowEquipmentReward(const EquipmentInfo& equipment, int amount, bool animate) {
    if (engine::Label* name = rewardName.Get()) name->SetPlainText(equipment.name);
    if (TournamentEquipmentSlot* slot = card.Get()) {
        ShowPart(&slot->gameObject());
        // A copy is changed, so marking the card as owned for display does not alter the caller's
        // equipment.
        auto shown = std::make_shared<EquipmentInfo>(equipment);
        shown->owns = true;
        slot->ShowItemCard(shown, false);
        slot->ShowCount(amount);
    }
    isShowing = true;
    Show(animate);
}

// Used when the reward names a rarity but no particular card: the title is then the rarity's name
// instead of a card's.
void MilestonePopup::ShowRarityEquipmentReward(int rarity, int amount, bool animate) {
    if (engine::Label* name = rewardName.Get()) {
        const PreloadedAssets* assets = PreloadedAssets::instance.Get();
        name->SetText(assets ? assets->Rarities.At(rarity) : std::string());
    }
    if (TournamentEquipmentSlot* slot = card.Get()) {
        ShowPart(&slot->gameObject());
        slot->ShowRarityCard(rarity);
        slot->ShowCount(amount);
    }
    isShowing = true;
    Show(animate);
}

void MilestonePopup::ShowCurrencyReward(RewardType type, int amount, bool animate) {
    std::string word;
    if (type == RewardType::Coin) {
        word = tournament_texts::Localized("coins");
    } else if (type == RewardType::Gem) {
        word = tournament_texts::Localized("diamonds");
    } else {
        RemoteLogger::LogEngineError("Unknown currency type");
    }
    // An amount of 500 gives "500 " followed by the localized word. For a type other than coin or
    // gem the word stays empty.
    if (engine::Label* name = rewardName.Get()) name->SetText(std::to_string(amount) + " " + word);
    if (engine::Image* image = currencyReward.Get()) {
        ShowPart(&image->gameObject());
        image->sprite = type == RewardType::Coin ? coinImage : gemImage;
    }
    isShowing = true;
    Show(animate);
}

void MilestonePopup::ShowChestReward(const BoxPreview* box, bool animate) {
    // Returns before title, image or `isShowing` are touched, so a missing box changes nothing in
    // the popup.
    if (!box) {
        engine::Log::Error("No boxes found. Can't display reward");
        return;
    }
    if (engine::Image* image = chestReward.Get()) {
        ShowPart(&image->gameObject());
        image->sprite = SpriteOf(&PreloadedAssets::BoxesClosed, box->Size);
    }
    if (engine::Label* name = rewardName.Get()) name->SetPlainText(box->Name);
    isShowing = true;
    Show(animate);
}

void MilestonePopup::Show(bool animate) {
    engine::Transform& t = gameObject().transform();
    // A closing tween may still be running; left alone it would go on shrinking the popup and
    // switch it off at its end.
    engine::Tweens::Kill(gameObject());
    if (animate) {
        // Starts flat, with y scale 0, so that the popup unfolds vertically to full size.
        t.SetLocalScale({1.0f, 0.0f, 1.0f});
        engine::Tweens::Scale(gameObject(), engine::Vector3{1.0f, 1.0f, 1.0f}, 0.2f);
    } else {
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    gameObject().SetActive(true);
}

void MilestonePopup::Hide(bool animate) {
    // Cleared at once and not at the end of the tween, so a click on the same node while the popup
    // is closing opens it again.
    isShowing = false;
    engine::Tweens::Kill(gameObject());
    if (!animate) {
        gameObject().SetActive(false);
        return;
    }
    // The object is switched off only when the tween is done, or the closing would not be seen.
    // The handle covers a popup destroyed in the meantime.
    engine::Tweens::Scale(gameObject(), engine::Vector3{1.0f, 0.0f, 1.0f}, 0.2f)
        .OnComplete([self = engine::Handle<MilestonePopup>(this)] {
            if (MilestonePopup* popup = self.Get()) popup->gameObject().SetActive(false);
        });
}

void MilestonePopup::SetHeader(const std::string& text) {
    if (engine::Label* header = headerText.Get()) header->SetText(text);
}

// --- MilestoneInfo ---------------------------------------------------------------------------

void MilestoneInfo::SetData(const race::TrackData& data, int rule) {
    trackData = data;
    static const char* const kKeys[] = {"winRace", "finishAtSecond", "finishAtThird", "finishAtFourth",
                                        "finishAtFifth"};
    // Rule 3 takes kKeys[2], "finishAtThird", with "3" as its variable. A rule outside 1 to 5
    // gives an empty text, which also keeps the index within the array.
    ruleText = rule >= 1 && rule <= 5 ? LocalizationManager::ReplaceTextVariable(
                                            tournament_texts::Localized(kKeys[rule - 1]), std::to_string(rule), "", "")
                                      : std::string();
    DisplayInfo();
}

void MilestoneInfo::DisplayInfo() {
    const auto arenas = race::ArenasHolder::instance();
    const race::Arena* arena = arenas ? arenas->GetArena(trackData.arenaID) : nullptr;
    // Each step of the lookup may fail. Without a venue the flag and name are cleared, so nothing
    // of the previous track remains, while discipline and rule are still shown.
    const race::Venue* venue = arena ? arena->GetVenue(trackData.venueID) : nullptr;
    if (!venue)
        engine::Log::Error("No venue " + std::to_string(trackData.venueID) + " in arena " +
                           std::to_string(trackData.arenaID));
    if (engine::Image* flag = trackCountry.Get())
        flag->sprite = venue ? engine::MakeSprite(venue->arenaCountryFlag) : nullptr;
    if (engine::Label* name = trackName.Get()) name->SetText(venue ? venue->venueName : std::string());
    if (engine::Label* label = discipline.Get()) label->SetText(race::DisciplineName(trackData.discipline));
    if (engine::Image* icon = disciplineImage.Get())
        icon->sprite = SpriteOf(&PreloadedAssets::DisciplineIcons, static_cast<int>(trackData.discipline));
    if (engine::Label* rule = ruleDescription.Get()) rule->SetText(ruleText);
}

// --- MilestonesHandler -----------------------------------------------------------------------

void MilestonesHandler::ClearMilestone() {
    // A handle may already be empty if its node was destroyed elsewhere, so each one is tested
    // before use.
    for (auto& node : milestoneObjects) {
        if (MilestoneObject* object = node.Get()) engine::GameObject::Destroy(&object->gameObject());
    }
    engine::Canvas::ForceUpdateCanvases();
    milestoneObjects.clear();
}

void MilestonesHandler::SetMilestones(std::shared_ptr<TournamentData> tournament,
                                      const std::vector<MilestoneData>& currentMilestones) {
    // Both handles are dropped before the nodes are destroyed, and stay empty if the method
    // returns early below.
    currentMilestone.Reset();
    selectedMilestone.Reset();
    selectedTournament = std::move(tournament);
    ClearMilestone();
    if (MilestonePopup* popup = milestonePopup.Get()) popup->Hide(false);
    milestonesData = currentMilestones;
    // Ascending order is relied on below: positions follow it, the first open milestone is the
    // current one and back() is the highest. Equal values keep their given order.
    std::stable_sort(milestonesData.begin(), milestonesData.end(),
                     [](const MilestoneData& a, const MilestoneData& b) { return a.milestone < b.milestone; });
    engine::GameObject* holder = milestoneHolder.Get();
    if (!holder || !milestonePrefab || !selectedTournament) return;
    const float count = static_cast<float>(milestonesData.size());
    for (std::size_t i = 0; i < milestonesData.size(); ++i) {
        MilestoneObject& node = milestonePrefab(holder);
        // The nodes divide the track evenly and the last one stands at its right end. With a width
        // of 400 and four milestones, x is -100, 0, 100 and 200. With no milestones the loop does
        // not run, so there is no division by zero.
        const float x = -trackWidth / 2.0f + trackWidth * (static_cast<float>(i) + 1.0f) / count;
        engine::RectTransform::Of(node.gameObject()).SetAnchoredPosition({x, 0.0f});
        node.gameObject().SetName("Milestone" + std::to_string(milestonesData[i].milestone));
        // The callback holds a handle and not a bare pointer, so a click after the handler is
        // destroyed does nothing.
        node.SetMilestone(milestonesData[i], [self = engine::Handle<MilestonesHandler>(this)](const MilestoneData& d) {
            if (MilestonesHandler* handler = self.Get()) handler->ShowMilestoneReward(d);
        });
        milestoneObjects.emplace_back(&node);
    }
    if (milestoneObjects.empty()) {
        // A tournament without milestones has nothing to stand at or to play.
        if (engine::GameObject* marker = selector.Get()) marker->SetActive(false);
        if (ProgressBar* bar = progressBar.Get()) bar->SetProgress(0.0f, false);
        return;
    }
    for (auto& node : milestoneObjects) {
        // Completed means won and claimed, so a won milestone whose reward is still waiting stays
        // the current one.
        if (!node->data.milestoneCompleted()) {
            currentMilestone = node;
            break;
        }
    }
    // With every milestone completed the last node is the current one, which leaves
    // DelayedPositionSet a node to work with.
    if (!currentMilestone) currentMilestone = milestoneObjects.back();
    selectedMilestone = currentMilestone;

    const std::int64_t now = ExtensionMethods::NowUnix();
    const TournamentData& t = *selectedTournament;
    const bool endedWithUnclaimed = t.HasEnded(now) && t.hasUnclaimedRewardCalculated();
    // The fixed panel is filled here when the tournament has not started, was not joined, or ended
    // with a reward still to claim. In other cases no node is enlarged at this point.
    if (!t.HasStarted(now) || !t.isJoined || endedWithUnclaimed) {
        // The scale is reset before Select changes the selection, because SetSelectedScale reaches
        // only the node selected at that moment.
        SetSelectedScale(1.0f);
        if (endedWithUnclaimed) {
            // If no unclaimed reward is returned, the current milestone stays selected and is the
            // one enlarged below.
            if (const MilestoneData* unclaimed = t.GetUnclaimedReward()) {
                const MilestoneData shown = *unclaimed;
                Select(shown.milestone);
                ShowStaticMilestoneReward(shown);
            }
        } else {
            // The list is sorted, so this is the top milestone: someone who cannot play yet sees
            // the final reward.
            const MilestoneData highest = milestonesData.back();
            ShowStaticMilestoneReward(highest);
            Select(highest.milestone);
        }
        SetSelectedScale(1.5f);
    }
    // The marker shows where the player stands, so it is hidden before joining and after the
    // tournament is ended or completed.
    if (engine::GameObject* marker = selector.Get())
        marker->SetActive(t.isJoined && !t.HasEnded(now) && !t.isCompleted());
    engine::StartCoroutine(*this, DelayedPositionSet());
}

// Second half of SetMilestones, run one frame later. The tournament may have been replaced or the
// nodes cleared during the wait, so both are tested again before use.
engine::Routine MilestonesHandler::DelayedPositionSet() {
    co_await engine::NextFrame();
    if (!selectedTournament || !currentMilestone) co_return;
    const TournamentData& t = *selectedTournament;
    engine::RectTransform& node = engine::RectTransform::Of(currentMilestone->gameObject());
    if (engine::GameObject* marker = selector.Get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(*marker);
        // Only x follows the node; the marker keeps its own height.
        rect.SetAnchoredPosition({node.anchoredPosition().x, rect.anchoredPosition().y});
    }
    // The bar runs up to the current node only once a race has been won; until then it stays at 0,
    // even though a current node exists.
    const bool anyWon =
        std::any_of(t.milestones.begin(), t.milestones.end(), [](const MilestoneData& m) { return m.won; });
    if (ProgressBar* bar = progressBar.Get()) {
        if (anyWon) bar->SetProgress(&node, true);
        else bar->SetProgress(0.0f, false);
    }
    // Opens the reward without a click when the tournament's flag or its own calculation reports
    // one waiting.
    if (t.hasUnclaimedReward || t.hasUnclaimedRewardCalculated()) {
        if (const MilestoneData* active = t.GetActiveMilestone()) {
            const MilestoneData shown = *active;
            ShowMilestoneReward(shown);
        }
    }
    if (!selectedTournament) co_return;
    if (const MilestoneData* active = selectedTournament->GetActiveMilestone()) {
        race::TrackData track{active->arenaID, active->venueID,
                              static_cast<race::DisciplineType>(active->disciplineType)};
        // `minPosition` is passed as the rule, so a required place of 2 gives the "finishAtSecond"
        // text.
        if (MilestoneInfo* info = milestoneInfo.Get()) info->SetData(track, active->minPosition);
    }
}

void MilestonesHandler::SetSelectedScale(float scale) {
    if (MilestoneObject* node = selectedMilestone.Get())
        node->gameObject().transform().SetLocalScale({scale, scale, 1.0f});
}

void MilestonesHandler::Select(int milestoneValue) {
    // Takes the first node with this value. If none matches, the selection is left as it was.
    for (auto& node : milestoneObjects) {
        if (node && node->data.milestone == milestoneValue) {
            selectedMilestone = node;
            return;
        }
    }
}

void MilestonesHandler::ShowMilestoneReward(const MilestoneData& data) {
    // The order matters: shrink the old node, change the selection, then enlarge the new one.
    // Selecting first would leave the old node enlarged.
    SetSelectedScale(1.0f);
    Select(data.milestone);
    SetSelectedScale(1.5f);
    const std::int64_t now = ExtensionMethods::NowUnix();
    // The end of the tournament is not tested, so a joined tournament that is over still opens the
    // popup on a click.
    if (selectedTournament && selectedTournament->HasStarted(now) && selectedTournament->isJoined)
        ShowDynamicMilestoneReward(data);
    else ShowStaticMilestoneReward(data);
}

const BoxPreview* MilestonesHandler::FindCorrectBox(const RewardData& data) const {
    return data.FindCorrectBox(PlayerMaxStage());
}

// Returns false only when there is no reward or no card can be found, and the caller then logs it.
// A missing box or an unknown type is logged on the way and returns true, which avoids a second
// line.
bool MilestonesHandler::ShowRewardIn(MilestonePopup& popup, const MilestoneData& data, bool animate) {
    const RewardData* reward = data.GetDisplayReward();
    if (!reward) return false;
    switch (reward->type) {
    case RewardType::Coin:
    case RewardType::Gem: popup.ShowCurrencyReward(reward->type, reward->amount, animate); return true;
    case RewardType::Card: {
        const RewardData::EquipmentLookup lookup = reward->FindCorrectEquipment();
        if (lookup.card) {
            popup.ShowEquipmentReward(*lookup.card, reward->amount, animate);
        } else if (lookup.byRarity) {
            // The rarity is read without a test here, relying on `byRarity` being reported only
            // when the reward's card has one.
            popup.ShowRarityEquipmentReward(*reward->card->rarity, reward->amount, animate);
        } else {
            return false;
        }
        return true;
    }
    case RewardType::Chest: popup.ShowChestReward(FindCorrectBox(*reward), animate); return true;
    }
    engine::Log::Error("Reward type was not found");
    return true;
}

void MilestonesHandler::BindClaim(MilestonePopup& popup, const MilestoneData& data) {
    engine::Button* button = popup.button.Get();
    if (!button) return;
    // The popup is reused from one milestone to the next. Without this, a click would also claim
    // the rewards bound earlier; for a milestone with nothing to claim the button is left without
    // a listener.
    button->onClick.RemoveAllListeners();
    if (!data.rewardUnclaimed()) return;
    // Id and rewards are copied because the click comes after `data` may be gone. The screen and
    // its status handler are looked up at the click itself.
    button->onClick.AddListener(this, [id = data.id, rewards = data.rewards] {
        TournamentsScreen* screen = TournamentsScreen::instance();
        if (StatusHandler* status = screen ? screen->statusHandler.Get() : nullptr) status->ClaimReward(id, rewards);
    });
}

void MilestonesHandler::ShowStaticMilestoneReward(const MilestoneData& data) {
    MilestonePopup* panel = rewardDetail.Get();
    if (!panel) return;
    // A won but unclaimed milestone gets the "won" header; a claimed one reads like an open one,
    // with its milestone number.
    panel->SetHeader(data.rewardUnclaimed()
                         ? tournament_texts::Localized("won")
                         : LocalizationManager::ReplaceTextVariable(tournament_texts::Localized("rewardAt"),
                                                                    std::to_string(data.milestone), "", ""));
    if (!ShowRewardIn(*panel, data, false)) engine::Log::Error("Reward were not found ");
    BindClaim(*panel, data);
    panel->gameObject().SetActive(true);
}

void MilestonesHandler::ShowDynamicMilestoneReward(const MilestoneData& data) {
    MilestonePopup* popup = milestonePopup.Get();
    if (!popup) return;
    // ShowMilestoneReward has just enlarged the node again, so closing has to set its scale back.
    // Another id falls through and refills the open popup.
    if (popup->isShowing && popup->lastShowedId == data.id) {
        // A second click on the same node closes the popup.
        SetSelectedScale(1.0f);
        popup->Hide(true);
        return;
    }
    // Claimed is tested before won, since a claimed milestone is normally won as well and would
    // otherwise show the "won" header.
    popup->SetHeader(data.rewardClaimed ? std::string("CLAIMED")
                     : data.won         ? tournament_texts::Localized("won")
                                : LocalizationManager::ReplaceTextVariable(tournament_texts::Localized("rewardAt"),
                                                                           std::to_string(data.milestone), "", ""));
    if (!ShowRewardIn(*popup, data, true)) engine::Log::Error("Reward were not found");
    BindClaim(*popup, data);
    // Remembered together with `isShowing` for the test above, so that the next click on this node
    // closes the popup.
    popup->lastShowedId = data.id;
    popup->isShowing = true;
    if (MilestoneObject* node = selectedMilestone.Get()) {
        engine::Transform& t = popup->gameObject().transform();
        engine::Vector3 position = t.position();
        // World x is used because popup and node may have different parents; y and z stay as they
        // are, so the popup only slides sideways to the node.
        position.x = node->gameObject().transform().position().x;
        t.SetPosition(position);
    }
    popup->gameObject().SetActive(true);
}
