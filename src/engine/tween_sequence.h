/*
 * Plays a list of tweens and callbacks as one tween. Evaluate gets the time within the current
 * loop, passes each child its local time and marks items finished so that they run once per loop.
 * Between loops, Rewind or NextIncrement clears those marks and prepares the children that have
 * begun. The sequence owns its children, and they point back to it through parent.
 */
#pragma once

// Inside the tweens: the core of a sequence (see Sequence in tween.h).

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween_core.h"

namespace engine {

struct SequenceItem {
    std::unique_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    float at = 0.0f;
    // Stays set across loops: Begin runs once, and later loops start from what Rewind or
    // NextIncrement left.
    bool begun = false;
    bool finished = false;  // reached its end in this loop
};

struct SequenceCore final : TweenCore {
    std::vector<SequenceItem> items;
    float lastStart = 0.0f;  // where the last appended item started

    bool IsSequence() const override { return true; }
    bool UsesEase() const override { return false; }

    void Evaluate(float loopTime, bool /*forward*/) override {
        // Items are visited in the order added, not by time, so of two that write the same value
        // the later added wins. A callback that kills the sequence stops the rest.
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            SequenceItem& item = items[i];
            if (loopTime < item.at || item.finished) continue;
            if (!item.tween) {
                item.finished = true;
                if (item.callback) {
                    auto cb = item.callback;  // the callback may change the sequence
                    cb();
                }
                continue;
            }
            TweenCore& t = *item.tween;
            if (t.killed || t.TargetGone()) {
                item.finished = true;
                continue;
            }
            if (!item.begun) {
                item.begun = true;
                t.started = true;
                t.Begin();
            }
            const float local = loopTime - item.at;
            // The clamp lands a child exactly on its end: with at 2 and duration 1, a loopTime of
            // 3.4 gives local 1.4 and evaluates it at 1.
            t.Evaluate(std::min(local, t.duration), true);
            if (local >= t.duration) {
                item.finished = true;
                t.complete = true;
                if (t.onComplete) {
                    auto cb = t.onComplete;
                    cb();
                }
            }
        }
    }

    void Rewind() override {
        // Goes backwards so that the earliest change is undone last. For one value moved 0 to 5
        // and then 5 to 9, this sets 5, then 0; forwards it would end at 5.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween && it->begun && !it->tween->TargetGone()) it->tween->Rewind();
            it->finished = false;
            if (it->tween) it->tween->complete = false;
        }
    }

    void NextIncrement() override {
        for (auto& item : items) {
            if (item.tween && item.begun && !item.tween->TargetGone()) item.tween->NextIncrement();
            item.finished = false;
            if (item.tween) item.tween->complete = false;
        }
    }

    void Add(std::unique_ptr<TweenCore> core, float at) {
        core->parent = this;
        core->fresh = false;
        // A child's own delay becomes part of its position: at 2 with delay 0.5 and duration 1, it
        // starts at 2.5 and the sequence lasts at least 3.5.
        at += core->delay;
        duration = std::max(duration, at + core->duration);
        items.push_back(SequenceItem{std::move(core), {}, at});
    }
};

}  // namespace engine
