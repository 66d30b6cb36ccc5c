/*
 * Returns a factory that builds a skier when called: first the object with its collider, then the
 * animator, the animation and the player, each handed the part it depends on. Both kinds share
 * this path and differ in name, player type and the boost handler of the computer skier.
 */
#include "race/skier_template.h"

#include "engine/animator.h"
#include "engine/physics.h"
#include "race/boost_handler_ai.h"
#include "race/character_animation.h"
#include "race/local_player.h"
#include "race/npc_player.h"

namespace race {

engine::Prefab SkierTemplate::Make(bool local, const RaceSceneSettings& s) {
    // Keeps a copy of the settings, so the factory does not depend on the caller's object staying
    // alive.
    return [local, s](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& skier = engine::GameObject::Create(local ? "LocalPlayer" : "NpcPlayer", parent);
        skier.SetTag("Player");
        // The collider sits on the same object as the player component, where SoundTrigger looks
        // for LocalPlayer.
        engine::Collider& body = engine::Collider::AddBox(skier, engine::Vector3(0.0f), s.colliderSize, false);
        body.detectsTriggers = true;
        // The body is no ground and no target: keep it out of every ray cast.
        skier.SetLayer(engine::Physics::kIgnoreRaycastLayer);
        engine::Animator& animator = skier.AddComponent<engine::Animator>();
        CharacterAnimation::BuildStates(animator, s.enterRangeEventDelay, s.leaveRangeEventDelay);
        CharacterAnimation& animation = skier.AddComponent<CharacterAnimation>();
        animation.animator = &animator;
        animation.shootingAnimationStartDistance = s.shootingAnimationStartDistance;
        // The casts give both branches one type, so the shared fields below are set once for
        // either kind.
        Player& player = local ? static_cast<Player&>(skier.AddComponent<LocalPlayer>())
                               : static_cast<Player&>(skier.AddComponent<NpcPlayer>());
        player.animator = &animation;
        // The cast down holds because a skier that is not local was created as an NpcPlayer just
        // above.
        if (!local) static_cast<NpcPlayer&>(player).boostHandler = &skier.AddComponent<BoostHandlerAi>();
        player.distanceToGround = s.distanceToGround;
        player.rotationSpeed = s.rotationSpeed;
        return skier;
    };
}

}  // namespace race
