#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Resets every shared record at once (a fresh start of the game, or a test).
class SharedRecords {
public:
    static void ResetAll() {
        for (auto& reset : resetters()) reset();
    }
    static void AddResetter(std::function<void()> reset) { resetters().push_back(std::move(reset)); }

private:
    static std::vector<std::function<void()>>& resetters() {
        static std::vector<std::function<void()>> list;
        return list;
    }
};

// A process-wide record that each download replaces whole. Readers take the
// current instance; a replaced record stays valid for whoever still holds it.
template <class R>
class SharedRecord {
public:
    static R* Get() { return slot().get(); }
    static std::shared_ptr<R> GetShared() { return slot(); }
    static R& Set(R record) {
        slot() = std::make_shared<R>(std::move(record));
        return *slot();
    }
    static void Reset() { slot().reset(); }

private:
    static std::shared_ptr<R>& slot() {
        static std::shared_ptr<R> instance;
        static const bool registered = (SharedRecords::AddResetter([] { instance.reset(); }), true);
        (void)registered;
        return instance;
    }
};

}  // namespace engine
