#pragma once

// The fake game server each shipped script of data/scripts is written against, as the
// script's own test sets it up, for runs that walk the scripts' screens again.

#include <memory>
#include <string>

#include "support/fake_server.h"

namespace layout_test {

struct ScriptServer {
    const char* script;  // the file name in data/scripts
    // Routes the server; what it returns keeps the routes' state alive for the run.
    std::shared_ptr<void> (*route)(testing_support::FakeServer& server);
    bool races;  // a whole race (or two) runs in between
};

// Every shipped script, each with its server.
const std::vector<ScriptServer>& ShippedScripts();

}  // namespace layout_test
