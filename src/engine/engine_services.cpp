/*
 * Registers the services' per-frame steps and their shutdown resets as hooks on the runtime it is
 * given.
 */
#include "engine/assets.h"
#include "engine/background_work.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/web_transport.h"

namespace engine::detail {

// The per-frame work of the engine's services, in the frame phases of runtime.h.
void InstallEngineServices(Runtime& runtime) {
    runtime.AddPhaseHook(FramePhase::Poll, [] {
        // There may be no current transport; the step is then skipped.
        if (WebTransport* web = WebTransport::Current()) web->Poll();
        Assets::Poll();
        BackgroundWork::Poll();
    });
    runtime.AddPhaseHook(FramePhase::AfterFixedStep, [] { Physics::Step(); });
    // Holds a reference, so the runtime must outlive the hook; both times are read at each run.
    runtime.AddPhaseHook(FramePhase::Tweens,
                         [&runtime] { Tweens::Update(runtime.deltaTime(), runtime.unscaledDeltaTime()); });
    runtime.AddShutdownHook([] {
        Tweens::Reset();
        Physics::Reset();
        Assets::Reset();
        BackgroundWork::Reset();
    });
}

}  // namespace engine::detail
