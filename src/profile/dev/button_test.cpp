#include "profile/dev/button_test.h"

#include "engine/runtime.h"
#include "engine/tween.h"
#include "profile/dev/developer_access.h"

void ButtonTest::Awake() { DeveloperAccess::Admit(*this, "ButtonTest"); }

void ButtonTest::SlowDown(int i) {
    const float target = static_cast<float>(i);
    // Unscaled, so that the tween is not slowed by the time scale it changes.
    engine::Tweens::To([] { return engine::Runtime::Get().timeScale(); },
                       [](float scale) { engine::Runtime::Get().SetTimeScale(scale); }, target, 1.0f)
        .SetUpdate(true)
        .OnComplete([target] { engine::Runtime::Get().SetTimeScale(target); });
}
