#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "competitions/milestone_data.h"
#include "competitions/tournament_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/sprite.h"
#include "race/track_data.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class ProgressBar;
class TournamentEquipmentSlot;
struct BoxPreview;

// A template: makes its object under the parent and gives it back.
using ObjectTemplate = std::function<engine::GameObject&(engine::GameObject* parent)>;

// One node of the milestone track: the reward's icon, a claimed mark once claimed.
class MilestoneObject : public engine::Component {
public:
    ObjectTemplate coinPrefab, gemPrefab, cardPrefab, chestPrefab, claimedPrefab;
    engine::Handle<engine::GameObject> displayingReward;
    MilestoneData data;
    std::function<void(const MilestoneData&)> callBack;

    void SetMilestone(const MilestoneData& milestoneDataData,
                      std::function<void(const MilestoneData&)> onClickCallback);
    void DisplayMilestone();
    // The node's button.
    void ShowReward();
};

// The fixed reward panel and the floating popup over the track: a card, a currency or a box.
class MilestonePopup : public engine::Component {
public:
    engine::SpriteRef coinImage, gemImage;
    engine::Handle<engine::Label> rewardName, headerText;
    engine::Handle<TournamentEquipmentSlot> card;
    engine::Handle<engine::Image> currencyReward, chestReward;
    // The claim button of the panel.
    engine::Handle<engine::Button> button;
    bool isShowing = false;
    int lastShowedId = -1;

    void ShowEquipmentReward(const EquipmentInfo& equipment, int amount, bool animate);
    void ShowRarityEquipmentReward(int rarity, int amount, bool animate);
    void ShowCurrencyReward(RewardType type, int amount, bool animate);
    void ShowChestReward(const BoxPreview* box, bool animate);
    void Show(bool animate);
    void Hide(bool animate);
    void SetHeader(const std::string& text);

private:
    // Shows one of the three reward parts and hides the other two.
    void ShowPart(engine::GameObject* shown);
};

// The race of the active milestone: its track, discipline and the place it asks for.
class MilestoneInfo : public engine::Component {
public:
    engine::Handle<engine::Label> trackName;
    engine::Handle<engine::Image> trackCountry;
    engine::Handle<engine::Label> discipline;
    engine::Handle<engine::Image> disciplineImage;
    engine::Handle<engine::Label> ruleDescription;
    std::string ruleText;
    race::TrackData trackData;

    void SetData(const race::TrackData& data, int rule);
    void DisplayInfo();
};

// The milestone track of the selected tournament: one node per milestone in the order of
// milestone value, the progress bar and selector at the milestone the player is at, and the
// reward of a node in the fixed panel or the floating popup.
class MilestonesHandler : public engine::Component {
public:
    std::vector<engine::Handle<MilestoneObject>> milestoneObjects;
    std::vector<MilestoneData> milestonesData;
    std::shared_ptr<TournamentData> selectedTournament;
    engine::Handle<MilestoneObject> currentMilestone;
    engine::Handle<MilestoneObject> selectedMilestone;
    engine::Handle<MilestonePopup> rewardDetail;
    engine::Handle<MilestonePopup> milestonePopup;
    engine::Handle<ProgressBar> progressBar;
    engine::Handle<MilestoneInfo> milestoneInfo;
    engine::Handle<engine::GameObject> selector;
    engine::Handle<engine::GameObject> milestoneHolder;
    std::function<MilestoneObject&(engine::GameObject* parent)> milestonePrefab;
    // The width over which the nodes are spread in the holder.
    float trackWidth = 1400.0f;

    void SetMilestones(std::shared_ptr<TournamentData> tournament, const std::vector<MilestoneData>& currentMilestones);
    void ShowMilestoneReward(const MilestoneData& data);
    void ShowStaticMilestoneReward(const MilestoneData& data);
    void ShowDynamicMilestoneReward(const MilestoneData& data);
    void ClearMilestone();
    engine::Routine DelayedPositionSet();
    const BoxPreview* FindCorrectBox(const RewardData& data) const;

private:
    // Fills a panel or popup with the reward, as its type says; false when it could not.
    bool ShowRewardIn(MilestonePopup& popup, const MilestoneData& data, bool animate);
    // Makes the popup's button claim the milestone when it is won and not claimed.
    void BindClaim(MilestonePopup& popup, const MilestoneData& data);
    void Select(int milestoneValue);
    void SetSelectedScale(float scale);
};
