/*
 * Turns a loaded track description into a tree of game objects under one "Track" root. Build goes
 * through the asset from the ground to the finish line, making objects with Child, which places
 * them in world units, and Volume, which adds a box collider, then puts race components on them
 * and links those by pointer. Lists are filled in asset order, so an index such as a lane number
 * means the same in the asset and in the scene. Values are taken as they stand, so the asset's
 * bounds and layout have to be checked beforehand.
 */
#include "race/track_builder.h"

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "race/boost_pick_up.h"
#include "race/checkpoint.h"
#include "race/finish_line.h"
#include "race/penalty_trigger.h"
#include "race/proximity_alert.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"
#include "race/skier_template.h"
#include "race/spawner.h"
#include "race/starting_line.h"
#include "race/target.h"
#include "race/track.h"

#include <memory>
#include <vector>

namespace race {

namespace {

// The parent is set at creation and the position afterwards, in world units, so asset coordinates
// need no conversion however deep the object sits. Build places a parent before it makes children
// under it; keep that order.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, const engine::Vector3& world) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent);
    o.transform().SetPosition(world);
    return o;
}

// The object sits at the middle of the box and the collider is centred on it with the box's full
// size. A box from (10, -5, 0) to (14, 5, 2) gives an object at (12, 0, 1) and a collider of (4,
// 10, 2).
engine::GameObject& Volume(engine::GameObject& parent, const std::string& name, const TrackBox& box) {
    engine::GameObject& o = Child(parent, name, (box.min + box.max) * 0.5f);
    engine::Collider::AddBox(o, engine::Vector3(0.0f), box.max - box.min, true);
    return o;
}

// World units between the ground and a boost pick-up's sprite.
constexpr float kSpriteHeight = 1.0f;

// The ground's height at `x` along the profile's straight pieces (held flat past its ends).
float GroundHeight(const std::vector<engine::Vector2>& profile, float x) {
    if (profile.empty()) return 0.0f;
    if (x <= profile.front().x) return profile.front().y;
    // Reaching piece i means x lies beyond the points before it, so the first piece whose end is
    // not short of x is the right one. This relies on the profile's ascending x.
    for (size_t i = 1; i < profile.size(); ++i) {
        const engine::Vector2 a = profile[i - 1], b = profile[i];
        // Between (0, 2) and (10, 4), x = 5 gives 2 + 2 * 5 / 10 = 3. Where two points share an x,
        // the height of the earlier one is returned for exactly that x.
        if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    return profile.back().y;
}

}  // namespace

// Without a scene the root is created by the overload that takes just a name. The result points at
// a component of the root object, so it is valid as long as that object lives.
Track* TrackBuilder::Build(const TrackAsset& asset, const RaceSceneSettings& settings, engine::Scene* scene) {
    engine::GameObject& root =
        scene ? engine::GameObject::Create(*scene, "Track") : engine::GameObject::Create("Track");
    // This reference is used again at the end, after many more objects and components have been
    // made, so adding those must not move existing components in memory. The same holds for the
    // spawner, range and stand references below.
    Track& track = root.AddComponent<Track>();
    track.type = asset.type;
    track.isTutorialTrack = asset.component == "TutorialTrack";
    // The track keeps its own copy, so the caller may drop or change the asset after Build
    // returns.
    track.asset = std::make_shared<TrackAsset>(asset);

    engine::GameObject& ground = Child(root, "Ground", engine::Vector3(0.0f));
    ground.SetLayer(engine::Physics::NameToLayer("Path"));
    engine::Collider::AddGround(ground, asset.groundProfile, asset.zMin, asset.zMax);

    engine::GameObject& spawnerObject = Child(root, "Spawner", engine::Vector3(0.0f));
    Spawner& spawner = spawnerObject.AddComponent<Spawner>();
    // Spawn points are added in start position order; sorting or skipping entries here would put
    // skiers in the wrong lanes.
    for (size_t i = 0; i < asset.spawnPoints.size(); ++i)
        spawner.spawnPoints.emplace_back(
            &Child(spawnerObject, "SpawnPoint " + std::to_string(i), asset.spawnPoints[i]));
    spawner.mainLane = &Child(spawnerObject, "MainLane", asset.mainLane);
    // The flag separates the local skier's template from the one for computer skiers; both are
    // built from the same scene settings.
    spawner.localPlayerPrefab = SkierTemplate::Make(true, settings);
    spawner.npcPlayerPrefab = SkierTemplate::Make(false, settings);
    track.spawner = &spawner;

    Volume(root, "StartingLine", asset.startingLine).AddComponent<StartingLine>();
    for (size_t i = 0; i < asset.checkpoints.size(); ++i)
        Volume(root, "Checkpoint " + std::to_string(i), asset.checkpoints[i]).AddComponent<Checkpoint>();
    for (size_t i = 0; i < asset.boostPickUps.size(); ++i) {
        engine::GameObject& pickUp = Volume(root, "BoostPickUp " + std::to_string(i), asset.boostPickUps[i]);
        // The sprite floats on the main lane a skier's height above the ground, where the player
        // sees it pass (the trigger volume reaches far above and below the track).
        const float x = pickUp.transform().position().x;
        // With ground at height 3 under the pick-up, the sprite sits at y = 4. Its z comes from
        // the main lane, not from the middle of the volume.
        const engine::Vector3 sprite(x, GroundHeight(asset.groundProfile, x) + kSpriteHeight, asset.mainLane.z);
        pickUp.AddComponent<BoostPickUp>().spriteRenderer = &Child(pickUp, "Sprite", sprite);
    }
    for (size_t i = 0; i < asset.penaltyTriggers.size(); ++i)
        Volume(root, "PenaltyTrigger " + std::to_string(i), asset.penaltyTriggers[i]).AddComponent<PenaltyTrigger>();

    for (size_t r = 0; r < asset.shootingRanges.size(); ++r) {
        const TrackRange& data = asset.shootingRanges[r];
        engine::GameObject& rangeObject = Child(root, "ShootingRange " + std::to_string(r), data.position);
        ShootingRange& range = rangeObject.AddComponent<ShootingRange>();
        range.stageType = data.stageType;
        range.width = data.width;
        range.height = data.height;
        range.bossSpacing = data.bossSpacing;
        for (size_t p = 0; p < data.proximity.size(); ++p) {
            ProximityAlert& alert = Volume(rangeObject, "Proximity " + std::to_string(p), data.proximity[p].box)
                                        .AddComponent<ProximityAlert>();
            // The cast checks nothing: the number must already be one of the alerts the format
            // knows, which FromJson makes sure of for assets read from a file.
            alert.ObjectToAlert = static_cast<ProximityAlertsType>(data.proximity[p].alert);
        }
        for (size_t s = 0; s < data.stands.size(); ++s) {
            const TrackStand& standData = data.stands[s];
            engine::GameObject& standObject =
                Child(rangeObject, "Stand " + std::to_string(s), standData.shootingPosition);
            ShootingStage& stand = standObject.AddComponent<ShootingStage>();
            // The stage type is stored per range in the asset, so it is copied onto every stand,
            // while width, height and spacing are the stand's own.
            stand.stageType = data.stageType;
            stand.width = standData.width;
            stand.height = standData.height;
            stand.spacing = standData.spacing;
            stand.startingPoint = &Child(standObject, "StartingPoint", standData.startingPoint);
            stand.shootingPosition = &Child(standObject, "ShootingPosition", standData.shootingPosition);
            // The hint starts at the shooting position but is an object of its own, so moving it
            // leaves that position alone.
            stand.hint = &Child(standObject, "Hint", standData.shootingPosition);
            for (size_t t = 0; t < standData.targets.size(); ++t) {
                const TrackTarget& targetData = standData.targets[t];
                engine::GameObject& targetObject = Child(standObject, "Target " + std::to_string(t), targetData.origin);
                Target& target = targetObject.AddComponent<Target>();
                // Unlike its siblings the hit zone is made directly and gets no world position
                // here. Its collider is a sphere of radius 0.5 and, with false as the last
                // argument, not a trigger like the boxes from Volume.
                engine::GameObject& zone = engine::GameObject::Create("HitZone", &targetObject);
                zone.SetTag("ShootingTarget");
                engine::Collider::AddSphere(zone, engine::Vector3(0.0f), 0.5f, false);
                target.target = &zone;
                target.SetCenterTarget(&Child(targetObject, "Center", targetData.center));
                target.cap = &Child(targetObject, "Cap", targetData.origin);
                stand.targets.emplace_back(&target);
            }
            range.shootingStages.emplace_back(&stand);
        }
    }

    engine::GameObject& finishObject = Volume(root, "FinishLine", asset.finishLine);
    FinishLine& finish = finishObject.AddComponent<FinishLine>();
    for (size_t i = 0; i < asset.finishPositions.size(); ++i) {
        // The spots are children of the root rather than of the finish volume, and they take a
        // turn about the vertical axis, in degrees, as well as a position.
        engine::GameObject& spot = engine::GameObject::Create("FinishPosition " + std::to_string(i), &root);
        spot.transform().SetPosition(asset.finishPositions[i].pos);
        spot.transform().SetRotation(engine::EulerDegrees(engine::Vector3(0.0f, asset.finishPositions[i].rotY, 0.0f)));
        finish.finishPositions.emplace_back(&spot);
    }
    track.finishLine = &finish;
    return &track;
}

}  // namespace race
