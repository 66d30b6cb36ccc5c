#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/background_work.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace testing_support {

// Steps the frame loop over a manual clock.
class FrameDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void Step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Get().Frame(dt);
    }
    // Steps until `done` holds, at most `maxFrames` frames. Returns whether it held. While work
    // of the engine's worker thread (a large reply being read) is pending, each frame waits up to
    // `dt` of real time for it, as a real frame lasts.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, double dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::BackgroundWork::WaitForActivity(dt);
            engine::Runtime::Get().Frame(dt);
        }
        return done();
    }
    // Steps frames until `seconds` of unscaled game time have passed.
    void StepSeconds(double seconds, double dt = kFrame) {
        const double end = engine::Runtime::Get().unscaledTime() + seconds - 1e-9;
        while (engine::Runtime::Get().unscaledTime() < end) engine::Runtime::Get().Frame(dt);
    }
};

// A fresh engine runtime per test, with a check at tear-down that every object
// the test made is gone again.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Runtime& runtime() { return *runtime_; }
    FrameDriver frames;

private:
    std::unique_ptr<engine::Runtime> runtime_;
    size_t liveBefore_ = 0;
};

}  // namespace testing_support
