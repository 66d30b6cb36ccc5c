#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object.h"

namespace engine {

using SignalToken = uint64_t;

namespace detail {
SignalToken NextSignalToken();
}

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

  std::vector<Slot> slots_;
  int depth_ = 0;
};

}  // namespace engine
