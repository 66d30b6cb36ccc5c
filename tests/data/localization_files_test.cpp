/*
 * Compares the shipped localization files with one another so that gaps show up in tests. The
 * English file is read first and its keys become the reference; each listed language is then
 * parsed and its keys compared in both directions, for missing and for surplus ones. Faults within
 * a file are gathered into one string, so a single run reports them together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/paths.h"

namespace {

// Every language the settings screen offers must carry every key the code uses,
// translated, or a player who picks it reads raw keys.
const char* const kLanguages[] = {"EN", "DE", "NO", "SK", "CZ", "FR", "RUS", "UKR", "ITA"};

// Parses without exceptions: a missing file gives empty text, which, like broken JSON, comes back
// as a discarded value for the caller to test.
nlohmann::json ReadShipped(const std::string& code) {
    std::ifstream in(engine::Paths::DataRoot() / ("localization-" + code + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Adds faults to problems instead of stopping at the first. The set would hide a repeated key, so
// the result of insert is checked.
std::set<std::string> Keys(const nlohmann::json& file, std::string& problems) {
    std::set<std::string> keys;
    for (const auto& item : file.at("items")) {
        const std::string key = item.value("key", "");
        if (key.empty()) problems += "an item without a key; ";
        if (!keys.insert(key).second) problems += "repeated key " + key + "; ";
        if (item.value("value", "").empty()) problems += "empty text for " + key + "; ";
    }
    return keys;
}

TEST(ShippedLocalization, EveryLanguageCarriesEveryKey) {
    const nlohmann::json english = ReadShipped("EN");
    ASSERT_FALSE(english.is_discarded());
    std::string problems;
    const std::set<std::string> reference = Keys(english, problems);
    EXPECT_TRUE(problems.empty()) << problems;
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const nlohmann::json file = ReadShipped(code);
        ASSERT_FALSE(file.is_discarded()) << "not JSON";
        std::string fileProblems;
        const std::set<std::string> keys = Keys(file, fileProblems);
        EXPECT_TRUE(fileProblems.empty()) << fileProblems;
        for (const auto& k : reference) EXPECT_TRUE(keys.count(k)) << "missing " << k;
        for (const auto& k : keys) EXPECT_TRUE(reference.count(k)) << "not in English: " << k;
    }
}

}  // namespace
