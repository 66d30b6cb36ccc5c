/*
 * Plays the fly-in as a coroutine with two phases: icons are spawned below the origin of their
 * kind, growing from nothing at random offsets, and then each object found there is sent to the
 * destination. The three Add methods differ just in the Kind they pass to FlyIn. Origins,
 * destinations and icons are held by handles and looked up again after a wait, because they can be
 * destroyed while the coroutine sleeps.
 */
#include "boxes_shop/add_rewards_animation.h"

#include <algorithm>
#include <vector>

#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "presentation/sound_manager.h"

namespace {

engine::Routine RemoveAfter(engine::Handle<engine::GameObject> icon, double seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* o = icon.Get()) engine::GameObject::Destroy(o);
}

void Play(Sound sound) {
    if (SoundManager* manager = SoundManager::instance.Get()) manager->PlaySound(sound);
}

// Every object below `root`, in hierarchy order, `root` itself left out.
void Below(engine::GameObject& root, std::vector<engine::Handle<engine::GameObject>>& out) {
    // Depth first: a child is listed before its own children, and those before its next sibling.
    // Collecting handles instead of pointers lets the caller wait between icons and notice those
    // destroyed meanwhile.
    for (const auto& child : root.children()) {
        out.emplace_back(child.get());
        Below(*child, out);
    }
}

}  // namespace

void AddRewardsAnimation::Awake() { instance_ = this; }

void AddRewardsAnimation::OnDestroy() {
    // A newer component may have registered itself in its Awake, so only the current holder clears
    // the handle.
    if (instance_.Get() == this) instance_.Reset();
}

int AddRewardsAnimation::IconCount(int amount) { return std::clamp(amount, 1, kMaxIcons); }

void AddRewardsAnimation::AddCoins(int amount) { engine::StartCoroutine(*this, FlyIn(Kind::Coins, amount)); }
void AddRewardsAnimation::AddDiamonds(int amount) { engine::StartCoroutine(*this, FlyIn(Kind::Diamonds, amount)); }
void AddRewardsAnimation::AddTrophies(int amount) { engine::StartCoroutine(*this, FlyIn(Kind::Trophies, amount)); }

engine::Routine AddRewardsAnimation::FlyIn(Kind kind, int amount) {
    const engine::Handle<engine::GameObject> origin = kind == Kind::Coins      ? CoinOrigin
                                                      : kind == Kind::Diamonds ? DiamondsOrigin
                                                                               : TrophiesOrigin;
    const engine::Prefab& prefab = kind == Kind::Coins      ? coinPrefab
                                   : kind == Kind::Diamonds ? diamondsPrefab
                                                            : trophiesPrefab;
    const engine::Handle<engine::GameObject> destination = kind == Kind::Coins      ? coinDestination
                                                           : kind == Kind::Diamonds ? diamondsDestination
                                                                                    : trophiesDestination;
    const int count = IconCount(amount);
    // IconCount never gives 0, so the division is sound. Three icons come 0.2 s apart and fifteen
    // come 0.04 s apart, which keeps the spawn phase at about 0.6 s.
    const float interval = kSpawnPhase / static_cast<float>(count);

    // Diamonds sound once, at the start of the fly-in; coins sound again for each icon that takes
    // off, and trophies make no sound.
    if (kind == Kind::Diamonds) Play(Sound::DiamondsReceived);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* from = origin.Get();
        // With no origin or no prefab nothing is spawned, yet the wait below still runs, so the
        // timing stays the same.
        if (from && prefab) {
            engine::GameObject& icon = engine::GameObject::Instantiate(prefab, from);
            const engine::Vector3 offset(engine::Random::Range(20.0f, 100.0f), engine::Random::Range(20.0f, 100.0f),
                                         engine::Random::Range(20.0f, 100.0f));
            icon.transform().SetPosition(from->transform().position() + offset);
            icon.transform().SetLocalScale(engine::Vector3(0.0f));
            engine::Tweens::Scale(icon, 1.0f, kGrowTime);
        }
        co_await engine::WaitSeconds{interval};
    }

    // Everything below the origin flies, also icons of a fly-in of the same kind still there.
    std::vector<engine::Handle<engine::GameObject>> icons;
    if (engine::GameObject* from = origin.Get()) Below(*from, icons);
    for (const auto& handle : icons) {
        if (engine::GameObject* icon = handle.Get()) {
            const engine::GameObject* to = destination.Get();
            // Without a destination the icon is tweened to where it already is and stays there
            // until RemoveAfter destroys it, 1.3 s after this move starts.
            const engine::Vector3 target = to ? to->transform().position() : icon->transform().position();
            engine::Tweens::Move(*icon, target, kFlightTime).SetEase(easeType);
            // Not bound to this component: an icon in flight is cleaned up even when the fly-in's
            // object goes first.
            engine::StartRoutine(RemoveAfter(handle, kFlightTime + 1.0));
            if (kind == Kind::Coins) Play(Sound::CoinsReceived);
        }
        co_await engine::WaitSeconds{interval};
    }
    if (engine::CanvasGroup* blocker = BlockClicksHomescreen.Get()) blocker->blocksRaycasts = false;
}
