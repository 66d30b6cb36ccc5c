#pragma once

#include "engine/object.h"
#include "engine/signal.h"

#include <functional>
#include <utility>
#include <vector>

namespace race {

// The race events one component listens to while it is enabled: each Add subscribes, Clear
// removes them all (the component calls it when disabled). The hub's events outlive every
// scene, so nothing may stay subscribed past its component.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { Clear(); }

    template <class... Args, class F>
    void Add(engine::Signal<Args...>& signal, const engine::Object* owner, F&& listener) {
        const engine::SignalToken token = signal.AddListener(owner, std::forward<F>(listener));
        removers_.emplace_back([&signal, token] { signal.RemoveListener(token); });
    }

    void Clear() {
        for (auto& remove : removers_) remove();
        removers_.clear();
    }

    bool empty() const { return removers_.empty(); }

private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace race
