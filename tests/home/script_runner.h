#pragma once

// Runs a shipped script with the built program itself, as automation runs it, against a
// fake game server; the program's output lines and its exit status come back.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_server.h"
#include "support/temp_dir.h"

namespace home_test {

struct ScriptRun {
    bool started = false;
    int exitStatus = -1;
    std::vector<std::string> lines;
    std::string all;
};

inline std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "fiveshot";
}

inline ScriptRun RunShippedScript(const std::string& name, testing_support::FakeServer& server) {
    ScriptRun run;
    const std::filesystem::path program = ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) return run;
    testing_support::TempDir home;
    const std::string script = std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name;
    const std::string command = program.string() + " --headless --fast --trace --seconds 600 --script-timeout 120" +
                                " --server " + server.BaseUrl() + " --home " + home.Path().string() + " --script " +
                                script + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    run.started = true;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        run.lines.push_back(line);
        run.all += line + "\n";
    }
    const int status = ::pclose(out);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Whether `steps` appear in the output in this order.
inline std::string MissingStep(const ScriptRun& run, const std::vector<std::string>& steps) {
    size_t from = 0;
    for (const std::string& step : steps) {
        while (from < run.lines.size() && run.lines[from] != step) ++from;
        if (from == run.lines.size()) return step;
        ++from;
    }
    return "";
}

}  // namespace home_test
