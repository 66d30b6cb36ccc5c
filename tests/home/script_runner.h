#pragma once

// Runs a shipped script of data/scripts with the built program against a fake game server,
// as automation runs it.

#include <string>
#include <vector>

#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace home_test {

// `seconds` bounds the run and `scriptTimeout` each step, in game time; a script with a whole
// race in it needs more of both than the defaults.
inline testing_support::ProgramRun RunShippedScript(const std::string& name, testing_support::FakeServer& server,
                                                    int seconds = 600, int scriptTimeout = 120) {
    testing_support::TempDir home;
    return testing_support::RunProgram("--headless --fast --trace --seconds " + std::to_string(seconds) +
                                       " --script-timeout " + std::to_string(scriptTimeout) + " --server " +
                                       server.BaseUrl() + " --home " + home.Path().string() + " --script " +
                                       std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name);
}

// The first of `steps` that the output lacks in this order; empty when every one is there.
inline std::string MissingStep(const testing_support::ProgramRun& run, const std::vector<std::string>& steps) {
    size_t from = 0;
    for (const std::string& step : steps) {
        while (from < run.lines.size() && run.lines[from] != step) ++from;
        if (from == run.lines.size()) return step;
        ++from;
    }
    return "";
}

}  // namespace home_test
