#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class ScrollList;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The pre-match screen between the match request and the race: venue, discipline, the
// player's personal best and power, and the entries of the match, revealed one by one in
// a short "search"; then a start message counts down and the match starts. In a normal
// match the player may cancel until the start message begins.
class PreMatchScreenScript : public engine::Component {
public:
    static PreMatchScreenScript* instance() { return instance_.Get(); }

    static constexpr const char* kStartFailedText = "The race could not be started: its track did not load.";
    static constexpr double kStartFailedSeconds = 3.0;

    int start_index = 0;
    int localI = 0;
    float duration = 1.0f;

    // List layout (Individual and Mass start), one row per entry.
    engine::Handle<engine::GameObject> MassWindow;
    std::vector<engine::Handle<engine::GameObject>> OpponentGO;
    std::vector<engine::Handle<engine::RectTransform>> OpponentTransform;
    std::vector<engine::Handle<engine::Image>> OpponentAvatars, OpponentFlags, OpponentTeamLogo;
    std::vector<engine::Handle<engine::Label>> OpponentNames, OpponentTeamName, OpponentTrophiesText, OpponentLevelText;
    std::vector<engine::Handle<UIWindow>> OpponentWindow, SearchingWindow;
    engine::Handle<engine::Image> OpponentsBackground;
    // The rows scroll inside this list; a match with more entries than rows gets one more row
    // from AddListRow for each entry, appended to the row arrays above.
    engine::Handle<engine::ScrollList> OpponentsList;
    std::function<void(PreMatchScreenScript&)> AddListRow;
    engine::SpriteRef MassStartBG, SprintBG;
    engine::Handle<engine::Label> MyNameText, MyTeamNameText, MyTrophiesText, LoadoutPowerText;
    engine::Handle<engine::Image> MyAvatar;

    // Duel layout (Sprint and Pursuit), two slots.
    engine::Handle<engine::GameObject> DuelWindow;
    std::array<engine::Handle<engine::Label>, 2> DuelLoadoutPower, DuelTrophies, DuelLevel, DuelName, DuelTeamName;
    std::array<engine::Handle<engine::Image>, 2> DuelAvatar, DuelFlag, DuelTeamLogo;
    std::array<engine::Handle<UIWindow>, 2> PlayerInfoWindow, DuelSearching;
    engine::Handle<engine::GameObject> TimeDiffWindow;
    engine::Handle<engine::Label> TimeDiffText;
    engine::Handle<engine::Image> TimeDiffImage;
    engine::SpriteRef GreenDiff, RedDiff;

    // Header.
    engine::Handle<engine::Image> ArenaImage, VenueFlag;
    engine::Handle<engine::Label> DisciplineNameText, ArenaNameText, VenueNameText, PersonalBestText;

    std::vector<engine::Handle<engine::Label>> SearchingText;
    std::vector<engine::Handle<engine::Button>> CancelButton;
    engine::Handle<engine::GameObject> PrematchMessageWindow;
    engine::Handle<engine::Label> PrematchMessage;
    engine::Handle<LocalizedText> PrematchMessageLoc;
    engine::Handle<engine::GameObject> PreMatchGO;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPrematchScreen();
    engine::Routine FindOpponents(int index);
    engine::Routine DisplayPrematchMessage(bool cancel);
    engine::Routine DisplayStartFailure();
    void CancelMatchmaking();
    void CancelMatch();
    // The race could not start (its track did not load): says so, ends the match as a
    // cancelled one and leaves the screen.
    void StartFailed();
    void ToggleCancelButtons(bool isOn);

    // Whether the start message runs (from then on the match can no longer be cancelled).
    bool starting() const { return starting_; }

private:
    bool DuelLayout() const;
    void ShowDuelSlot(int k, bool filled);
    void PulseSearchingText(engine::Label& text) const;

    static inline engine::Handle<PreMatchScreenScript> instance_;
    engine::Handle<LocalizedText> disciplineNameLoc_;
    engine::RoutineHandle reveal_;
    engine::RoutineHandle message_;
    bool registered_ = false;
    bool starting_ = false;
    bool cancelled_ = false;
    // How many searching texts pulse already (0 until the screen has started).
    size_t pulsing_ = 0;
};
