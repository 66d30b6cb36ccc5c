#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/single_instance.h"
#include "race/attribute_parser.h"
#include "race/discipline_data.h"
#include "race/player_attributes.h"
#include "race/player_data.h"
#include "race/race_scene_settings.h"
#include "race/time_data.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace race {

class AimController;
class GameTimer;
class LocalPlayer;
class PenaltyController;
class StagesController;
class Track;
class TrackController;
class UiController;
struct ArenaData;
struct MatchInfo;
struct Venue;

// The race manager of a race scene: turns the match record into participants, places the track
// and is the registry through which the race's components find each other.
//
// Start-up order. The manager does its set-up in its Start, which runs before any other race
// component's first frame because the scene creates the manager first, and it runs these steps
// in this order, so that nothing reads a list before it is complete:
//   1. the data check and the participants (one PlayerData per entry, local first);
//   2. the track is placed (its objects are created: ground, ranges, volumes, spawner);
//   3. the range controller collects the ranges, orders them by x, sets up their hit zones and
//      enables the local lane's stands (each enabled stand picks its first target);
//   4. the track's ordered lists (checkpoints by x) are built by `TrackReady` listeners;
//   5. the spawner creates the skiers (each skier's route is read from step 3's list);
//   6. `Track.Init` starts the intro and countdown.
// Components created by these steps run their own Start hooks afterwards; those do nothing
// that another component's set-up depends on.
class GameplayManager : public engine::Component, public engine::SingleInstance<GameplayManager> {
public:
    static constexpr int kTargetFrameRate = 60;

    bool useCurrentTrack = false;
    bool debugMode = false;
    bool useRawAttributes = false;
    bool isTutorial = false;
    std::shared_ptr<PlayerAttributes> attributesToReset;
    std::shared_ptr<TimeData> timeDataToReset;
    int arenaID = 0;
    int venueId = 0;
    DisciplineType disciplineType = DisciplineType::Individual;
    // Developer set-up: the computer skiers and the local skier, set on the scene.
    std::vector<std::shared_ptr<PlayerData>> npcPlayersData;
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<PlayerAttributes> templateAttributes = std::make_shared<PlayerAttributes>();
    AttributeParser parserConfig;
    std::shared_ptr<TimeData> timeData = std::make_shared<TimeData>();
    DisciplineData disciplineData;
    bool hasDisciplineData = false;
    std::shared_ptr<PlayerAttributes> localPlayerAttributes;
    std::shared_ptr<PlayerData> localPlayerData;
    std::vector<std::shared_ptr<PlayerData>> playersData;
    RaceSceneSettings sceneSettings;

    engine::Handle<LocalPlayer> localPlayer;
    engine::Handle<engine::Component> aimControl;
    engine::Handle<StagesController> stagesControl;
    engine::Handle<engine::Component> uiController;
    engine::Handle<TrackController> trackController;
    engine::Handle<engine::Component> penaltyController;
    engine::Handle<GameTimer> timeControl;
    engine::Handle<Track> track;

    // The match record of this race (the process-wide instance unless the scene was given one).
    std::shared_ptr<MatchInfo> matchInfo;

    static GameplayManager* instance() { return SingleInstance<GameplayManager>::instance(); }

    // Every main race component asks for the local skier's attributes when it is created; the
    // manager remembers the caller by its exact type.
    std::shared_ptr<PlayerAttributes> GetPlayerData(engine::Component* caller);
    std::shared_ptr<TimeData> GetTimeData() const { return timeData; }
    std::shared_ptr<TimeData> GetTimeData(GameTimer* timer);

    // Offered to the race scene's controls: leave the race for the home screen without its
    // end-of-race request, or race the same record again from the start.
    void BackToMenu();
    void RestartTrack();

    // Writes `object` as indented JSON to the engine's information log (diagnostics only).
    static void DumpToConsole(const nlohmann::ordered_json& object);
    // A participant as DumpToConsole writes it: its entry, its race attributes and its ranges.
    static nlohmann::ordered_json ParticipantJson(const PlayerData& data);

    // Race seconds of the clock, 0 before it exists.
    float CurrentRaceTime() const;

    // Set when the race passed its time limit (`sceneSettings.raceTimeLimit` game seconds since
    // the set-up) without its return to the menus: the race is given up with a report and goes
    // back to the home screen without its end-of-race request. Such a race never counts as finished.
    bool raceAbandoned = false;
    // Set when the local entry could not be spawned (no `isUser` entry, or no spawn point or
    // stand for its start position): the race does not start; the report names why, and the
    // race goes back to the home screen. Such a race never counts as finished.
    bool raceRefused = false;
    std::string refusal;
    void RefuseRace(const std::string& why);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The set-up of Start, callable once (tests drive it directly).
    void SetUpRace();

    // Listeners run after the track is placed and the ranges are ordered, before the skiers
    // are spawned (step 4 above).
    std::vector<std::function<void(Track&)>> trackReadyListeners;

private:
    void CheckData(bool recordTrackUsable);
    // Brings the record's counts, amounts and times inside what the placed track can hold.
    void BoundRecord();
    void PrepareParticipants();
    void PlaceTrack();
    void DeveloperSetUp();
    // Steps 3 to 6 of the start-up order on a placed track.
    void StartOnTrack(Track& placed);
    void Report(const std::string& text);
    // The set-up's diagnostics of the participants: name and speeds, then each one's dump.
    void LogParticipants() const;
    // The track to place: the record's when it is usable, else the backup track.
    std::shared_ptr<const struct TrackAsset> trackAsset_;
    double raceSeconds_ = 0.0;
    bool setUpDone_ = false;
};

}  // namespace race
