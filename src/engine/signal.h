#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

using SignalToken = uint64_t;

namespace detail {
SignalToken NextSignalToken();

// Expires when its signal goes, so that a subscription that outlives the signal
// (a control's click signal freed before the panel listening to it) never
// reaches into freed memory. A copied or moved-to signal is a new signal.
class SignalLife {
public:
    SignalLife() = default;
    SignalLife(const SignalLife&) {}
    SignalLife& operator=(const SignalLife&) { return *this; }
    std::weak_ptr<const void> Watch() {
        if (!alive_) alive_ = std::make_shared<char>(0);
        return alive_;
    }

private:
    std::shared_ptr<const void> alive_;
};
}  // namespace detail

class ScopedSubscriptions;

// A list of listeners called in the order they were added. The same listener
// added twice runs twice. Adding or removing listeners while the signal is being
// raised is safe: listeners added during a raise wait for the next one, removed
// ones are not called again. A listener tied to an owner object is dropped once
// that object is destroyed.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    SignalToken AddListener(Fn fn) { return Add(std::move(fn), ObjectId{}); }
    SignalToken AddListener(const Object* owner, Fn fn) { return Add(std::move(fn), owner ? owner->Id() : ObjectId{}); }

    void RemoveListener(SignalToken token) {
        for (auto& s : slots_)
            if (s.token == token) s.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& s : slots_) s.removed = true;
        Compact();
    }
    // Listeners that would run now.
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& s : slots_)
            if (Live(s)) ++n;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

    void Invoke(Args... args) {
        // Many signals fire with nobody listening (a bar's change on the race screen, every
        // frame); with no slot there is nothing to run and nothing to compact.
        if (slots_.empty()) return;
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Live(slots_[i])) continue;
            Fn fn = slots_[i].fn;  // the vector may grow while the listener runs
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Slot {
        SignalToken token;
        Fn fn;
        ObjectId owner;
        bool removed = false;
    };

    SignalToken Add(Fn fn, ObjectId owner) {
        const SignalToken t = detail::NextSignalToken();
        slots_.push_back(Slot{t, std::move(fn), owner});
        return t;
    }
    static bool Live(const Slot& s) {
        return !s.removed && (s.owner.IsNone() || ObjectRegistry::Find(s.owner) != nullptr);
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return !Live(s); });
    }

    friend class ScopedSubscriptions;

    std::vector<Slot> slots_;
    int depth_ = 0;
    detail::SignalLife life_;
};

// The listeners one component holds on signals that outlive it, removed together
// when it goes: keep one as a member, Add in OnEnable (or Awake), and Clear in
// OnDisable when the listening stops with the component's activity; whatever is
// left is removed when the member is destroyed. A signal that is gone first is
// skipped. Prefer it to keeping tokens by hand.
class ScopedSubscriptions {
public:
    ScopedSubscriptions() = default;
    ScopedSubscriptions(const ScopedSubscriptions&) = delete;
    ScopedSubscriptions& operator=(const ScopedSubscriptions&) = delete;
    ~ScopedSubscriptions() { Clear(); }

    // With an owner, the listener also vanishes with that object (see Signal).
    template <class... Args, class F>
    SignalToken Add(Signal<Args...>& signal, const Object* owner, F&& listener) {
        const SignalToken token = signal.AddListener(owner, std::forward<F>(listener));
        removers_.push_back({signal.life_.Watch(), [&signal, token] { signal.RemoveListener(token); }});
        return token;
    }
    template <class... Args, class F>
    SignalToken Add(Signal<Args...>& signal, F&& listener) {
        return Add(signal, nullptr, std::forward<F>(listener));
    }

    void Clear() {
        auto removers = std::move(removers_);
        removers_.clear();
        for (auto& r : removers)
            if (!r.signal.expired()) r.remove();
    }
    bool empty() const { return removers_.empty(); }
    size_t size() const { return removers_.size(); }

private:
    struct Remover {
        std::weak_ptr<const void> signal;
        std::function<void()> remove;
    };
    std::vector<Remover> removers_;
};

}  // namespace engine
