/*
 * Runs a race scene from the match record to the start of the intro, then watches the time limit.
 * The normal path picks a track, checks and clamps the record, builds the participants and places
 * the track; the debug path takes its skiers from the scene instead. Both end in StartOnTrack,
 * which sets up the ranges, spawns the skiers and starts the track. Components register themselves
 * when they ask for attributes or time data, and the handles kept then are what the later steps
 * use. On destruction the shared time data gets back its values from before the race.
 */
#include "race/gameplay_manager.h"

#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "race/arenas_holder.h"
#include "race/finish_line.h"
#include "race/game_data_holder.h"
#include "race/game_timer.h"
#include "race/local_player.h"
#include "race/match_info.h"
#include "race/race_services.h"
#include "race/record_bounds.h"
#include "race/spawner.h"
#include "race/stages_controller.h"
#include "race/track.h"
#include "race/track_asset.h"
#include "race/track_builder.h"
#include "race/track_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <typeinfo>

namespace race {

namespace {
// A usable track template: it reads as a track and carries a track component. `error` gets the
// reason a given template is refused.
std::shared_ptr<const TrackAsset> UsableTrack(const std::shared_ptr<const nlohmann::json>& json,
                                              std::string* error = nullptr) {
    // A missing template leaves `error` untouched, so the caller reports a refusal only for a
    // track that was given and rejected; CheckData reports the missing one.
    if (!json) return nullptr;
    auto asset = TrackAsset::FromJson(*json, error);
    if (asset && asset->component != "Track" && asset->component != "TutorialTrack") {
        if (error) *error = "track component \"" + asset->component + "\" is neither Track nor TutorialTrack";
        return nullptr;
    }
    return asset;
}

// At most this many of the record's clamped values are named in the report; the rest are counted.
constexpr size_t kBoundLinesReported = 24;
}  // namespace

void GameplayManager::Report(const std::string& text) { RaceServices::Current().LogEngineError(text); }

void GameplayManager::Awake() {
    // A duplicate leaves before it touches the frame rate or the record. Start, Update and
    // OnDestroy repeat the instance check for the same reason.
    if (!ClaimInstance(this, engine::DuplicatePolicy::DestroyNewSilently, "GameplayManager")) return;
    // The skiers' smoothing, stamina ticks and aim sway are tuned at this rate.
    if (engine::Runtime* rt = engine::Runtime::Current()) rt->SetTargetFrameRate(kTargetFrameRate);
    if (!matchInfo) matchInfo = MatchInfo::instance;
}

void GameplayManager::Start() {
    if (instance() != this) return;
    SetUpRace();
}

void GameplayManager::OnDestroy() {
    if (instance() != this) return;
    // The attributes pointer is switched to the saved copy, while the time data is overwritten in
    // place, so a clock sharing that object sees the old values too. Both copies were taken after
    // parsing, so only changes made during the race are undone.
    if (attributesToReset) localPlayerAttributes = attributesToReset;
    if (timeDataToReset && timeData) *timeData = *timeDataToReset;
    ReleaseInstance(this);
}

std::shared_ptr<PlayerAttributes> GameplayManager::GetPlayerData(engine::Component* caller) {
    if (caller) {
        // The dynamic type must match exactly: a class derived from LocalPlayer would get the
        // attributes but not be registered. A later caller of the same type replaces the earlier
        // one.
        const std::type_info& type = typeid(*caller);
        if (type == typeid(LocalPlayer)) localPlayer = static_cast<LocalPlayer*>(caller);
        else if (type == typeid(StagesController)) stagesControl = static_cast<StagesController*>(caller);
        else if (type == typeid(TrackController)) trackController = static_cast<TrackController*>(caller);
    }
    // Stays null until the set-up has chosen the local skier, unless the scene supplied
    // attributes.
    return localPlayerAttributes;
}

// GameTimer calls this from its Awake, which is how CurrentRaceTime later finds the clock. The
// time data is shared and not copied, so both sides see a change.
std::shared_ptr<TimeData> GameplayManager::GetTimeData(GameTimer* timer) {
    if (timer) timeControl = timer;
    return timeData;
}

void GameplayManager::BackToMenu() { RaceServices::Current().ShowScene("Homescreen"); }

// Reloads the scene by its build index, so a new manager does the set-up afresh. Changes this
// set-up made to a process-wide record, such as clamped values, are still in it.
void GameplayManager::RestartTrack() {
    engine::Scene* scene = gameObject().scene();
    if (engine::Runtime* rt = engine::Runtime::Current(); rt && scene)
        rt->scenes().LoadSceneAsync(scene->buildIndex(), engine::LoadSceneMode::Single);
}

float GameplayManager::CurrentRaceTime() const {
    GameTimer* timer = timeControl.Get();
    return timer ? timer->currentTime : 0.0f;
}

void GameplayManager::SetUpRace() {
    if (setUpDone_) return;
    // Set before the work begins, so a set-up that ends early is not tried again by a second call.
    setUpDone_ = true;
    if (debugMode) {
        DeveloperSetUp();
        return;
    }
    std::string refused;
    trackAsset_ = matchInfo ? UsableTrack(matchInfo->trackToSpawn, &refused) : nullptr;
    // A track that breaks the format is named before the race falls back on the backup track.
    if (!refused.empty()) Report("Track refused: " + refused);
    // Taken before the backup can fill trackAsset_, since CheckData must still know whether the
    // record's own track was usable.
    const bool recordTrackUsable = trackAsset_ != nullptr;
    if (!trackAsset_) {
        std::string backupRefused;
        trackAsset_ = UsableTrack(RaceServices::Current().BackupTrack(), &backupRefused);
        if (!backupRefused.empty()) Report("Backup track refused: " + backupRefused);
    }
    // The order matters: the check counts the entries before empty ones are filled in, the
    // clamping needs the chosen track's limits, and the participants must be parsed from clamped
    // values.
    CheckData(recordTrackUsable);
    BoundRecord();
    PrepareParticipants();
    PlaceTrack();
}

void GameplayManager::Update() {
    if (instance() != this || raceAbandoned || raceRefused || !setUpDone_) return;
    raceSeconds_ += static_cast<double>(engine::Time::deltaTime());
    // The limit itself is still allowed: with a limit of 600, a sum of exactly 600 goes on and the
    // next frame that adds time ends the race.
    if (raceSeconds_ <= static_cast<double>(sceneSettings.raceTimeLimit)) return;
    // Without a placed track there is no finish line, so a set-up that failed to place one is also
    // given up when the limit passes.
    const FinishLine* finish = track ? track->finishLine.Get() : nullptr;
    // A race already on its way back to the menus has ended; only one that cannot end is given up.
    if (finish && finish->returnStarted) return;
    // Stops the checks above on later frames, so the report and the scene change happen once. In
    // debug mode the scene stays open.
    raceAbandoned = true;
    Report("Race abandoned: it did not end within its time limit of " +
           std::to_string(static_cast<long long>(sceneSettings.raceTimeLimit)) + " s of game time");
    if (!debugMode) BackToMenu();
}

// Only reports; the set-up goes on whatever is found. A record with no user at all is reported
// later, by PrepareParticipants.
void GameplayManager::CheckData(bool recordTrackUsable) {
    if (!RaceServices::Current().HasPlayerManager()) Report("PlayerManager is NULL");
    if (!matchInfo) {
        Report("MatchInfo is NULL");
        return;
    }
    if (!recordTrackUsable) {
        Report("TRACK in MatchInfo is NULL. Trying to get from playerManager");
        if (!trackAsset_) Report("Backup TRACK in PlayerManager is NULL");
    }
    if (matchInfo->Opponents.empty()) {
        Report("0 Players or Opponents is NULL in MatchInfo");
        return;
    }
    // Nine entries pass without a report, ten are reported, and none are removed here.
    if (matchInfo->Opponents.size() > 9)
        Report("Too many player in MatchInfo. Count is: " + std::to_string(matchInfo->Opponents.size()));
    const auto users = std::count_if(matchInfo->Opponents.begin(), matchInfo->Opponents.end(),
                                     [](const auto& o) { return o && o->isUser; });
    if (users > 1) Report("Too many isUsers. Count is: " + std::to_string(users));
}

void GameplayManager::BoundRecord() {
    if (!matchInfo) return;
    // With no track at hand the default limits apply.
    const std::vector<std::string> lines =
        BoundMatchRecord(*matchInfo, trackAsset_ ? RecordLimits::Of(*trackAsset_) : RecordLimits{});
    if (lines.empty()) return;
    // One report for the whole record: the remote log posts each report at once.
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kBoundLinesReported; ++i) text += (i ? "\n" : "") + lines[i];
    // With 30 clamped values, 24 are named and the text ends in "and 6 more values clamped".
    if (lines.size() > kBoundLinesReported)
        text += "\nand " + std::to_string(lines.size() - kBoundLinesReported) + " more values clamped";
    Report(text);
}

void GameplayManager::PrepareParticipants() {
    if (!matchInfo) return;
    arenaID = matchInfo->trackInfo.arenaID;
    venueId = matchInfo->trackInfo.venueID;
    auto catalogue = GameDataHolder::instance();
    // The lookup can fall back to the Individual entry, so the type stored below comes from the
    // entry found and may differ from the record's.
    const DisciplineData* found = catalogue ? catalogue->GetDisciplineData(matchInfo->Discipline) : nullptr;
    if (found) {
        disciplineData = *found;
        hasDisciplineData = true;
        disciplineType = found->disciplineType;
    } else {
        Report("Discipline data couldn't be grabbed from MatchInfo=> GameplayManager: 138");
        // With no entry the record's type is kept, the other settings stay as they were, and
        // hasDisciplineData remains false.
        disciplineType = matchInfo->Discipline;
        disciplineData.disciplineType = disciplineType;
    }

    std::shared_ptr<OpponentInfo> local = matchInfo->LocalEntry();
    if (!local) Report("'IsUser' player doesn't exist in MatchInfo.");
    // Without a local entry the computer skiers are parsed against empty attributes.
    const BaseAttributes userAttributes = local ? local->attributes : BaseAttributes{};

    std::vector<std::string> findings;
    for (size_t i = 0; i < matchInfo->Opponents.size(); ++i) {
        auto& entry = matchInfo->Opponents[i];
        // An empty entry is replaced in the record itself instead of being skipped, so list
        // indices and start positions stay in step.
        if (!entry) entry = std::make_shared<OpponentInfo>();
        auto data = std::make_shared<PlayerData>();
        data->opponentInfo = entry;
        data->attributes = std::make_shared<PlayerAttributes>();
        data->parser = parserConfig;
        PlayerAttributes::Populate(*templateAttributes, *data->attributes);
        if (entry == local)
            data->attributes->ParsePlayerAttributes(entry->attributes, *timeData, parserConfig, *matchInfo, &findings);
        else
            data->attributes->ParseNpcAttributes(entry->attributes, userAttributes, parserConfig, *matchInfo,
                                                 &findings);
        // Fixed before the reordering below. A local skier at index 2 keeps position 2, which
        // selects its lane in StartOnTrack, although it moves to the front of playersData.
        entry->position = static_cast<int>(i);
        playersData.push_back(data);
        // The first entry marked as user wins; a later one remains an ordinary participant.
        if (!localPlayerData && entry->isUser) {
            localPlayerData = data;
            localPlayerAttributes = data->attributes;
        }
        engine::Log::Error("OPPONENT ID: " + std::to_string(entry->opponentID) +
                           " \nOPPONENT POWER: " + std::to_string(entry->attributes.AttributePower) +
                           "\nOPPONENT SPEED: " + std::to_string(entry->attributes.Speed) +
                           "\nOPPONENT AeroDynamics: " + std::to_string(entry->attributes.Aerodynamics));
    }
    // One report per kind of finding, not one per participant.
    std::sort(findings.begin(), findings.end());
    // unique removes only neighbouring duplicates, hence the sort: b, a, b becomes a, b, b and
    // then a, b.
    findings.erase(std::unique(findings.begin(), findings.end()), findings.end());
    for (const auto& f : findings) Report(f);

    // Moves the local skier to the front and keeps the others in order: 0, 1, 2 with local 2
    // becomes 2, 0, 1. With no local skier nothing moves.
    std::stable_partition(playersData.begin(), playersData.end(),
                          [this](const auto& d) { return d == localPlayerData; });
    LogParticipants();
}

// Needs an entry and attributes on each participant; both set-ups make sure of that before
// calling.
void GameplayManager::LogParticipants() const {
    for (const auto& data : playersData)
        engine::Log::Error("Racer name: " + data->opponentInfo->name + "\nPlain Speed--> " +
                           std::to_string(data->attributes->plainSpeed) + "\nPower Speed--> " +
                           std::to_string(data->opponentInfo->attributes.Speed));
    for (const auto& data : playersData) DumpToConsole(ParticipantJson(*data));
}

void GameplayManager::DumpToConsole(const nlohmann::ordered_json& object) {
    engine::Log::Info(engine::JsonFields::DumpIndented(object));
}

nlohmann::ordered_json GameplayManager::ParticipantJson(const PlayerData& data) {
    // The ordered type keeps keys as inserted, so the entry comes first in the dump; a missing
    // part is written as null.
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    dump["opponentInfo"] = data.opponentInfo ? engine::JsonFields::ToJson(*data.opponentInfo) : nullptr;
    dump["attributes"] = data.attributes ? engine::JsonFields::ToJson(*data.attributes) : nullptr;
    dump["parser"] = engine::JsonFields::ToJson(data.parser);
    return dump;
}

void GameplayManager::PlaceTrack() {
    // Deep copies, taken before the track's objects exist, for OnDestroy to put back.
    attributesToReset = localPlayerAttributes ? std::make_shared<PlayerAttributes>(*localPlayerAttributes) : nullptr;
    timeDataToReset = std::make_shared<TimeData>(*timeData);
    Track* placed = trackAsset_ ? TrackBuilder::Build(*trackAsset_, sceneSettings, gameObject().scene()) : nullptr;
    if (!placed) {
        Report("Track was no initialized correctly in GameplayManager: 125 && 126");
        return;
    }
    track = placed;
    // An unknown arena or venue is no error: the track then keeps its own defaults. This data, the
    // id and the tutorial flag are set before StartOnTrack, because listeners, spawner and Init
    // run inside it.
    if (auto arenas = ArenasHolder::instance()) {
        if (const Arena* arena = arenas->GetArena(arenaID)) {
            placed->arenaData = arena->data;
            if (const Venue* venue = arena->GetVenue(venueId)) placed->venueData = *venue;
        }
    }
    placed->id = venueId;
    isTutorial = matchInfo && matchInfo->isTutorial;
    StartOnTrack(*placed);
}

void GameplayManager::StartOnTrack(Track& track) {
    Track* placed = &track;
    if (StagesController* stages = stagesControl.Get()) {
        // The ranges must be collected before the local lane can be chosen among them. The lane
        // comes from the start position, not from the index in playersData.
        stages->FindRanges();
        if (localPlayerData) stages->SetLocalStages(localPlayerData->opponentInfo->position);
    }
    for (auto& listener : trackReadyListeners) listener(*placed);
    // Spawning can itself refuse the race, so the flag is tested afterwards for both branches.
    if (Spawner* spawner = placed->spawner.Get()) spawner->Spawn();
    else RefuseRace("the track has no spawner");
    if (raceRefused) return;  // no intro, no countdown: the race never starts
    placed->Init(true);
}

void GameplayManager::RefuseRace(const std::string& why) {
    // Keeps the first reason: a second refusal would otherwise report again and request the home
    // screen twice.
    if (raceRefused) return;
    raceRefused = true;
    refusal = "Race refused: " + why;
    Report(refusal);
    if (!debugMode) BackToMenu();
}

}  // namespace race

namespace race {

// Builds the race from the skiers set on the scene. Start positions are not assigned here, so each
// entry keeps the one it was given.
void GameplayManager::DeveloperSetUp() {
    if (auto catalogue = GameDataHolder::instance())
        if (const DisciplineData* found = catalogue->GetDisciplineData(disciplineType)) {
            disciplineData = *found;
            hasDisciplineData = true;
        }
    playersData.clear();
    // One place is kept for the local skier: a count of 4 gives 3 computer skiers, and arena 0
    // gives none. The max comes before the cast, as -1 would turn into a huge unsigned number.
    const size_t computers = arenaID == 0 ? 0 : static_cast<size_t>(std::max(0, disciplineData.playersCount - 1));
    // A skipped empty slot still uses up a place: with 3 allowed and slot 1 empty, two skiers
    // join.
    for (size_t i = 0; i < npcPlayersData.size() && i < computers; ++i)
        if (npcPlayersData[i] && npcPlayersData[i]->opponentInfo) playersData.push_back(npcPlayersData[i]);
    if (playerData && playerData->opponentInfo) playersData.push_back(playerData);

    // Stands in when there is no record, so that parsing has ranges to read.
    const MatchInfo fallback;
    const MatchInfo& ranges = matchInfo ? *matchInfo : fallback;
    for (auto& data : playersData) {
        if (!data->attributes) {
            data->attributes = std::make_shared<PlayerAttributes>();
            PlayerAttributes::Populate(*templateAttributes, *data->attributes);
        }
        // Raw mode leaves attributes and missed targets as set on the scene. Otherwise the
        // computer skiers take the same parse as the local one, each with its own parser.
        if (!useRawAttributes) {
            data->opponentInfo->missedTargets = 0;
            data->attributes->ParsePlayerAttributes(data->opponentInfo->attributes, *timeData, data->parser, ranges);
        }
        if (!localPlayerData && data->opponentInfo->isUser) {
            localPlayerData = data;
            localPlayerAttributes = data->attributes;
        }
    }
    std::stable_partition(playersData.begin(), playersData.end(),
                          [this](const auto& d) { return d == localPlayerData; });
    LogParticipants();

    // Taken after parsing and before either track path, so OnDestroy can restore both.
    attributesToReset = localPlayerAttributes ? std::make_shared<PlayerAttributes>(*localPlayerAttributes) : nullptr;
    timeDataToReset = std::make_shared<TimeData>(*timeData);
    engine::Scene* scene = gameObject().scene();
    Track* existing = scene ? scene->FindObjectOfType<Track>(true) : nullptr;
    // A track already in the scene is used as it stands, without arena, venue or id being written
    // to it.
    if (useCurrentTrack && existing) {
        track = existing;
        StartOnTrack(*existing);
        return;
    }
    // Removed so that the scene does not hold two tracks once the new one is built.
    if (existing) engine::GameObject::Destroy(&existing->gameObject());
    // The track of the arena, venue and discipline: the developer set-up places the record's
    // loaded track (or the backup track) in its place, as it cannot wait for a load here.
    std::shared_ptr<const TrackAsset> asset = matchInfo ? UsableTrack(matchInfo->trackToSpawn) : nullptr;
    // Refusal reasons are not collected on this path; only the failure to place a track is
    // reported.
    if (!asset) asset = UsableTrack(RaceServices::Current().BackupTrack());
    Track* placed = asset ? TrackBuilder::Build(*asset, sceneSettings, scene) : nullptr;
    if (!placed) {
        Report("Track was no initialized correctly in GameplayManager: 125 && 126");
        return;
    }
    track = placed;
    if (auto arenas = ArenasHolder::instance())
        if (const Arena* arena = arenas->GetArena(arenaID)) {
            placed->arenaData = arena->data;
            if (const Venue* venue = arena->GetVenue(venueId)) placed->venueData = *venue;
        }
    placed->id = venueId;
    // Derived from the ids and not from the record's flag: arena 0 with venue 0 is the tutorial,
    // arena 0 with venue 1 is not.
    isTutorial = arenaID == 0 && venueId == 0;
    StartOnTrack(*placed);
}

}  // namespace race
