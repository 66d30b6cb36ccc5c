/*
 * Drives tweens frame by frame and checks the values they write, the callbacks they fire and what
 * their handles say afterwards. The step counts rest on frames of about a 60th of a second, plus
 * the frame a tween is made in, which does not count: 0.2 s takes 13 steps. Handles do not keep a
 * tween alive, so several tests ask a handle about a tween that has already gone. ActiveCount
 * covers tweens in general, not those of one test, so a check for 0 also needs earlier tweens to
 * be gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "support/engine_fixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

class TweenTest : public testing_support::EngineTest {
protected:
    GameObject& Make(const char* name = "obj") { return GameObject::Create(name); }
};

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop casts plain integers back to Ease, so it relies on the enumerators from Linear to
    // InOutBounce being numbered without gaps.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(engine::EaseValue(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(engine::EaseValue(ease, 1.0f), 1.0f, 1e-5f) << e;
    }
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_GT(engine::EaseValue(engine::kDefaultEase, 0.5f), 0.5f) << "the default slows down at the end";
}

TEST_F(TweenTest, ScaleReachesItsEndAfterItsDurationAndIsDropped) {
    GameObject& o = Make();
    o.transform().SetLocalScale(Vector3(0.0f));
    bool completed = false;
    Tween t = Tweens::Scale(o, 1.0f, 0.2f).OnComplete([&] { completed = true; });
    frames.Step(1);  // the frame it was made in does not count
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.0f);
    // Six counted frames are about half of the 0.2 s. The default ease is past 0.5 at half time,
    // so the bounds of 0.4 and 1 leave room for the frame length while still proving that the
    // tween is under way.
    frames.Step(6);
    const float mid = o.transform().localScale().x;
    EXPECT_GT(mid, 0.4f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_TRUE(t.IsPlaying());
    frames.Step(6);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, RelativeTweensOfOneValueAddUp) {
    GameObject& o = Make();
    Tweens::Scale(o, Vector3(0.5f, 0.0f, 0.0f), 0.1f).SetRelative().SetEase(Ease::Linear);
    Tweens::Scale(o, Vector3(0.25f, 0.0f, 0.0f), 0.2f).SetRelative().SetEase(Ease::Linear);
    // Both tweens start at 1 and overlap, the shorter ending first. The result is 1 + 0.5 + 0.25 =
    // 1.75 only if each adds its own progress; if each wrote its start plus its progress, the
    // longer one would finish last and leave 1.25.
    frames.Step(20);
    EXPECT_NEAR(o.transform().localScale().x, 1.75f, 1e-4f);
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, SequenceWithRestartLoopsRunsItsCallbackEveryLoopAndCompletesOnce) {
    GameObject& o = Make();
    int steps = 0, completions = 0;
    std::vector<float> scaleAtCallback;
    Sequence s = Sequence::Create();
    // The callback sits after the scale in the sequence, so it sees the value at the end of each
    // loop. With Restart the three readings are 1.2, 1.2 and 1.2; a relative tween that carried on
    // from the last loop would give 1.2, 1.4 and 1.6.
    s.Append(Tweens::Scale(o, Vector3(0.2f), 0.1f).SetRelative()).AppendCallback([&] {
        ++steps;
        scaleAtCallback.push_back(o.transform().localScale().x);
    });
    s.SetLoops(3, LoopType::Restart).OnComplete([&] { ++completions; });
    frames.Step(60);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    for (float v : scaleAtCallback) EXPECT_NEAR(v, 1.2f, 1e-4f) << "each loop grows from the start again";
    EXPECT_FALSE(s.IsActive());
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, JoinRunsBesideTheLastItemAndIntervalsDelayTheNext) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    std::vector<double> callbackTimes;
    Sequence s = Sequence::Create();
    // Join starts with the item before it, so the two scales share 0 to 0.2 s, the interval runs
    // from there to 0.5 s and the callback falls at 0.5 s. Placed one after the other, the scales
    // would make the duration 0.7 s.
    s.Append(Tweens::Scale(a, 2.0f, 0.2f)).Join(Tweens::Scale(b, 3.0f, 0.2f)).AppendInterval(0.3f).AppendCallback([&] {
        callbackTimes.push_back(engine::Time::time());
    });
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
    frames.Step(13);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 3.0f);
    EXPECT_TRUE(callbackTimes.empty());
    // That makes 33 steps, of which 32 count, a little over the 30 that 0.5 s needs.
    frames.Step(20);
    ASSERT_EQ(callbackTimes.size(), 1u);
    GameObject::Destroy(&a);
    GameObject::Destroy(&b);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    GameObject& o = Make();
    bool firstDone = false, secondDone = false;
    Tween first = Tweens::Scale(o, 2.0f, 1.0f).OnComplete([&] { firstDone = true; });
    frames.Step(10);
    const float where = o.transform().localScale().x;
    first.Kill();
    // Together with the 10 frames before the kill this passes the full 1 s, so a tween still
    // running would have reached 2 and called back.
    frames.Step(60);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, where);
    EXPECT_FALSE(firstDone);

    Tween second = Tweens::Scale(o, 5.0f, 1.0f).OnComplete([&] { secondDone = true; });
    // No frame runs before the checks: the end value and the completion callback both have to come
    // from within Kill(true).
    second.Kill(true);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 5.0f);
    EXPECT_TRUE(secondDone);

    Tween none;  // a handle that never named a tween
    none.Kill();
    Sequence neverStarted;
    neverStarted.Kill(true);
    EXPECT_FALSE(none.IsActive());
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedWithoutCallbacks) {
    GameObject& o = Make();
    bool done = false;
    Tween t = Tweens::Scale(o, 2.0f, 0.2f).OnComplete([&] { done = true; });
    frames.Step(3);
    GameObject::Destroy(&o);
    // Long enough for the 0.2 s to have run out, so the missing callback is not merely a late one.
    frames.Step(30);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EveryWayOfDroppingATweenLeavesItsHandleNamingNothing) {
    struct Case {
        const char* how;
        std::function<void(Tween&, GameObject*&)> drop;  // may destroy the object and null it
    };
    // The first case does nothing, as the frames after the drop let the 0.1 s tween complete by
    // itself. The callback case captures the handle by value, since the reference t must not be
    // relied on after drop has returned; the copy names the same tween, so killing through it has
    // to empty the caller's handle too.
    const std::vector<Case> cases = {
        {"completed", [](Tween&, GameObject*&) {}},
        {"killed", [](Tween& t, GameObject*&) { t.Kill(); }},
        {"completed by a kill", [](Tween& t, GameObject*&) { t.Kill(true); }},
        {"killed from another tween's callback",
         [](Tween& t, GameObject*&) { Tweens::Value(0.0f, 1.0f, 0.0f, [](float) {}).OnComplete([t]() mutable { t.Kill(); }); }},
        {"its object destroyed",
         [](Tween&, GameObject*& o) {
             GameObject::Destroy(o);
             o = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* o = &Make();
        Tween t = Tweens::Scale(*o, 2.0f, 0.1f).SetTarget(o);
        frames.Step(2);
        // Shows that the handle names a live tween before the drop; without this, the 0 expected
        // below could come from a handle that never worked.
        ASSERT_EQ(t.Duration(), 0.1f);
        c.drop(t, o);
        frames.Step(10);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsComplete()) << "a dropped tween is forgotten, not kept as complete";
        EXPECT_EQ(t.Duration(), 0.0f);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        // Only the case that destroyed the object has nulled the pointer, so no object is
        // destroyed twice.
        if (o) GameObject::Destroy(o);
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    GameObject& scaled = Make("scaled");
    GameObject& unscaled = Make("unscaled");
    runtime().SetTimeScale(0.0f);
    Tweens::Scale(scaled, 2.0f, 0.1f);
    // SetUpdate(true) makes this tween ignore the time scale of 0, which holds the other one at
    // its start.
    Tweens::Scale(unscaled, 2.0f, 0.1f).SetUpdate(true);
    frames.Step(20);
    EXPECT_FLOAT_EQ(scaled.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(unscaled.transform().localScale().x, 2.0f);
    GameObject::Destroy(&scaled);
    GameObject::Destroy(&unscaled);
}

TEST_F(TweenTest, DelayYoyoAndLoopsBelowOne) {
    GameObject& o = Make();
    Tween t = Tweens::Scale(o, 3.0f, 0.1f).SetDelay(0.5f).SetEase(Ease::Linear);
    // 24 counted frames are about 0.4 s, inside the 0.5 s delay. The 15 that follow bring it to
    // about 0.65 s, past the delay and the 0.1 s of movement.
    frames.Step(25);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f) << "still waiting";
    frames.Step(15);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 3.0f);

    int completions = 0;
    // The first loop goes from 3 to 5 and the second back to 3; OnComplete belongs to the whole
    // run and not to a loop, hence a count of 1.
    Tweens::Scale(o, 5.0f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    frames.Step(20);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 3.0f) << "the second loop ran back";
    EXPECT_EQ(completions, 1);

    Tween once = Tweens::Scale(o, 4.0f, 0.1f).SetLoops(0);
    frames.Step(20);
    EXPECT_FALSE(once.IsActive()) << "0 loops run once";
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 4.0f);
    (void)t;
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, PunchSwingsOutAndSettlesBack) {
    GameObject& o = Make();
    float peak = 1.0f;
    // The scale ends where it began, so the swing can only be seen while it runs. A punch of 0.5
    // on a scale of 1 may reach 1.5 at most.
    Tweens::PunchScale(o, Vector3(0.5f), 0.5f, 10, 1.0f).OnUpdate([&] {
        peak = std::max(peak, o.transform().localScale().x);
    });
    frames.Step(40);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_GT(peak, 1.3f);
    EXPECT_LE(peak, 1.5f + 1e-4f);
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, ShakeEndsWhereItStartedAndPathEndsAtTheLastWaypoint) {
    GameObject& shaken = Make("shaken");
    // A start away from the origin with three different coordinates, so a shake that settled at
    // zero or mixed up its axes would show.
    shaken.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Tweens::ShakePosition(shaken, 0.3f, Vector3(5.0f), 10);
    GameObject& walker = Make("walker");
    Tweens::Path(walker, {{10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f}}, 0.5f, engine::PathType::CatmullRom, 10);
    frames.Step(40);
    const Vector3 p = shaken.transform().localPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    const Vector3 w = walker.transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, 10.0f, 1e-4f);
    GameObject::Destroy(&shaken);
    GameObject::Destroy(&walker);
}

TEST_F(TweenTest, FadeOfACanvasGroupAndAKeptTween) {
    GameObject& o = Make();
    auto& group = o.AddComponent<engine::CanvasGroup>();
    // Without auto-kill the tween outlives its completion: active then means that the handle still
    // names it, not that it moves.
    Tween t = Tweens::Fade(group, 0.0f, 0.2f).SetAutoKill(false);
    frames.Step(20);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(t.IsActive()) << "kept after completion";
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    GameObject::Destroy(&o);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    GameObject& o = Make();
    // Both handles are captured by reference and written or used when the callback runs, so they
    // have to live until the frames below are done.
    Tween second;
    Tween first = Tweens::Scale(o, 2.0f, 0.1f).OnComplete([&] {
        second = Tweens::Scale(o, 4.0f, 0.1f);
        first.Kill();  // killing itself from its own callback is harmless
    });
    frames.Step(30);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 4.0f);
    EXPECT_FALSE(second.IsActive());
    GameObject::Destroy(&o);
}

}  // namespace

namespace {

TEST_F(TweenTest, AKeptTweenRewindsAndPlaysAgain) {
    GameObject& o = Make();
    int completions = 0;
    Tween t = Tweens::Scale(o, 2.0f, 0.1f).SetAutoKill(false).OnComplete([&] { ++completions; });
    frames.Step(10);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    // Rewind puts the start value back at once, with no frame in between, and leaves the tween
    // stopped until Restart.
    t.Rewind();
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    frames.Step(10);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f) << "rewound tweens wait";
    t.Restart();
    frames.Step(10);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    EXPECT_EQ(completions, 2);
    // Completion does not drop a tween kept this way, so the test has to.
    t.Kill();
    GameObject::Destroy(&o);
}

}  // namespace
