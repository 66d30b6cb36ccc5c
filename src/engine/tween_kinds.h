/*
 * Animates a value through a getter and a setter, in two modes. An absolute tween reads its start
 * once in Begin and sets interpolated values; a relative one adds to whatever the getter returns
 * and tracks in applied how much this loop has added. MakeValue fills a core and hands it to the
 * registry.
 */
#pragma once

// Inside the tweens: a value between a getter and a setter, the kind most
// shortcuts (here and in ui/ui_tweens.cpp) are made of.

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/tween_core.h"

namespace engine::tween_detail {

template <class T>
struct ValueCore final : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T endArg{};
    T start{};
    T end{};
    T applied{};

    void Begin() override {
        applied = T{};
        if (!relative) {
            start = get();
            end = endArg;
        }
    }
    void Apply(float e) override {
        if (relative) {
            // Adds only the difference since the last call, so changes made elsewhere to the value
            // survive: endArg 10 at e 0.3 and then 0.5 adds 3, then 2.
            const T want = endArg * e;
            set(get() + (want - applied));
            applied = want;
        } else {
            set(start + (end - start) * e);
        }
    }
    void Rewind() override {
        if (relative) {
            set(get() - applied);
            applied = T{};
        } else {
            set(start);
        }
    }
    void NextIncrement() override {
        if (relative) {
            applied = T{};
        } else {
            // The next loop covers the same distance from the old end: 10 to 30 is followed by 30
            // to 50.
            const T step = end - start;
            start = end;
            end = end + step;
        }
    }
};

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, const Object* target) {
    auto core = std::make_unique<ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->endArg = end;
    core->duration = std::max(0.0f, duration);
    if (target) core->target = target->Id();
    return Tween(Register(std::move(core)));
}

}  // namespace engine::tween_detail
