/*
 * Numbers signal tokens from 1 upward, with no two threads sharing one.
 */
#include "engine/signal.h"

#include <atomic>

namespace engine::detail {

SignalToken NextSignalToken() {
    static std::atomic<SignalToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
