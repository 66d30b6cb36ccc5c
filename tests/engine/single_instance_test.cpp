/*
 * Makes two components of one single-instance type and checks which object survives and which
 * component holds the claim, under four duplicate policies. A component claims in Awake and
 * releases in OnDestroy, so the outcome depends on the order of these two calls between the old
 * and the new one. A shared helper builds the pair, samples the holder, runs one frame and then
 * reports who is still alive. A last test destroys the sole holder and expects the claim to be
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/single_instance.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

template <DuplicatePolicy P>
class Manager : public Component, public SingleInstance<Manager<P>> {
public:
    // The claim returns whether this component now holds the instance; the name passed here is the
    // one the warning test finds in the log text.
    void Awake() override { isInstance = this->ClaimInstance(this, P, "Manager"); }
    void OnDestroy() override { this->ReleaseInstance(this); }
    bool isInstance = false;
};

class SingleInstanceTest : public testing_support::EngineTest {};

template <DuplicatePolicy P>
struct Outcome {
    // The two alive flags are read after a frame has run, secondIsInstance before it.
    bool firstAlive, secondAlive, secondIsInstance;
};

template <DuplicatePolicy P>
Outcome<P> MakeTwo(testing_support::FrameDriver& frames) {
    GameObject& a = GameObject::Create("a");
    auto& first = a.AddComponent<Manager<P>>();
    // Objects are followed through handles, as the references a and b may dangle once the policy
    // has destroyed one of them.
    Handle<GameObject> ha(&a);
    GameObject& b = GameObject::Create("b");
    auto& second = b.AddComponent<Manager<P>>();
    Handle<GameObject> hb(&b);
    const bool secondIsInstance = Manager<P>::instance() == &second;
    (void)first;
    frames.Step();
    return {static_cast<bool>(ha), static_cast<bool>(hb), secondIsInstance};
}

}  // namespace

TEST_F(SingleInstanceTest, WarnAndDestroyNewLogsTheWarningText) {
    testing_support::LogCapture log;
    auto o = MakeTwo<DuplicatePolicy::WarnAndDestroyNew>(frames);
    EXPECT_TRUE(o.firstAlive);
    EXPECT_FALSE(o.secondAlive);
    EXPECT_FALSE(o.secondIsInstance);
    EXPECT_TRUE(log.Contains(LogType::Warning, "More than one instance of Manager found"));
}

TEST_F(SingleInstanceTest, DestroyNewSilentlyLogsNothing) {
    testing_support::LogCapture log;
    auto o = MakeTwo<DuplicatePolicy::DestroyNewSilently>(frames);
    EXPECT_TRUE(o.firstAlive);
    EXPECT_FALSE(o.secondAlive);
    EXPECT_FALSE(log.ContainsText("More than one instance"));
}

TEST_F(SingleInstanceTest, ReplaceOldHandsOverToTheNewcomer) {
    auto o = MakeTwo<DuplicatePolicy::ReplaceOld>(frames);
    EXPECT_FALSE(o.firstAlive);
    EXPECT_TRUE(o.secondAlive);
    EXPECT_TRUE(o.secondIsInstance);
    EXPECT_NE(Manager<DuplicatePolicy::ReplaceOld>::instance(), nullptr)
        << "the old one's OnDestroy must not clear the new instance";
}

TEST_F(SingleInstanceTest, StandDownKeepsBothAlive) {
    auto o = MakeTwo<DuplicatePolicy::StandDown>(frames);
    EXPECT_TRUE(o.firstAlive);
    EXPECT_TRUE(o.secondAlive);
    EXPECT_FALSE(o.secondIsInstance);
}

TEST_F(SingleInstanceTest, InstanceClearsWhenItsObjectIsDestroyed) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Manager<DuplicatePolicy::WarnAndDestroyNew>>();
    ASSERT_NE(Manager<DuplicatePolicy::WarnAndDestroyNew>::instance(), nullptr);
    // No frame runs before the next check, so the release has to happen inside Destroy itself.
    GameObject::Destroy(&a);
    EXPECT_EQ(Manager<DuplicatePolicy::WarnAndDestroyNew>::instance(), nullptr);
}
