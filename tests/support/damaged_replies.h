#pragma once

// The kinds of damage a hostile or broken game server can do to a reply, made once from a
// good reply of the script under test, for table tests that send every kind to every request
// of a screen.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_server.h"

namespace testing_support {

struct Damage {
    enum class Kind {
        Truncated,    // the good body cut in the middle
        Empty,        // status 200, no body
        Html,         // status 200 with an error page
        ServerError,  // status 500 carrying the good body
        Reset,        // the connection closed without a reply
        DeepNesting,  // arrays nested 100,000 deep
        WrongTypes,   // every value of the good body of another type
        AllNull,      // every value of the good body null
        HugeArray,    // an array of about 6 MB
        MinusOne,     // every number of the good body -1
        IntMax,       // every number of the good body 2^31-1
        MarkupNames,  // every text of the good body full of markup
        NeverEnds,    // no reply within the request time-out
    };

    Kind kind;
    const char* name;

    // The reply of this kind cannot be used whatever the script, so the request must fail
    // with the panel. A reply of plain words cut short may still read as words ("77" as "7"),
    // so truncation counts only for JSON.
    bool Unusable(const std::string& good) const;

    // The reply of this kind made from `good` (JSON, or a reply of plain words whose numbers
    // and texts are damaged the same way).
    FakeServer::Reply Make(const std::string& good) const;
};

// Every kind, in a fixed order.
const std::vector<Damage>& AllDamage();

// The request time-out of the table tests (a reply that never ends fails after it), and how
// long the server holds that reply back.
constexpr double kDamageTimeoutSeconds = 1.5;
constexpr double kNeverEndsSeconds = 20.0;

// A route of `script` that answers `good` until a damage is set (from the test's thread; the
// server answers on its own).
class DamagedRoute {
public:
    DamagedRoute(FakeServer& server, const std::string& script, std::string good);
    void Set(const Damage* damage) { current_->store(damage); }
    const std::string& good() const { return *good_; }

private:
    std::shared_ptr<std::atomic<const Damage*>> current_ = std::make_shared<std::atomic<const Damage*>>(nullptr);
    std::shared_ptr<const std::string> good_;
};

// The markup that MarkupNames writes into every text.
constexpr const char* kMarkup = "<color=#FF0000><size=300><b>X</b></size></color><sprite=0>";

}  // namespace testing_support
