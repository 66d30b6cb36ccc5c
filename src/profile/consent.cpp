#include "profile/consent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/paths.h"

namespace {

constexpr const char* kTypeTag = "Consent";

std::filesystem::path ConsentFile() { return engine::Paths::HomeRoot() / "StoredData" / "consent.dat"; }

}  // namespace

Consent* Consent::Current() {
    if (!instance_) {
        Load();
    }
    return instance_.get();
}

void Consent::Load() {
    std::ifstream in(ConsentFile(), std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream content;
    content << in.rdbuf();
    if (content.str().empty()) {
        return;
    }
    const nlohmann::json value = nlohmann::json::parse(content.str(), nullptr, false);
    if (!value.is_object() || value.value("type", std::string()) != kTypeTag) {
        engine::Log::Error("A format error occurred while loading data from " + ConsentFile().string() +
                           ": not a consent record");
        return;
    }
    auto record = std::make_unique<Consent>();
    record->doNotSellData = value.value("doNotSellData", false);
    record->useForMarketingPurposes = value.value("useForMarketingPurposes", false);
    record->trackAcrossApps = value.value("trackAcrossApps", false);
    instance_ = std::move(record);
}

void Consent::Save() {
    Consent* record = Current();
    if (record == nullptr) {
        return;
    }
    const std::filesystem::path file = ConsentFile();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const nlohmann::json value = {{"type", kTypeTag},
                                  {"doNotSellData", record->doNotSellData},
                                  {"useForMarketingPurposes", record->useForMarketingPurposes},
                                  {"trackAcrossApps", record->trackAcrossApps}};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << value.dump();
    if (!out) {
        engine::Log::Error("Could not write " + file.string());
    }
}

void Consent::GiveConsent(bool doNotSellData, bool useForMarketingPurposes, std::int64_t /*tosReleaseTime*/,
                          bool trackAcrossApps) {
    if (Current() == nullptr) {
        instance_ = std::make_unique<Consent>();
    }
    instance_->doNotSellData = instance_->doNotSellData || doNotSellData;
    instance_->useForMarketingPurposes = instance_->useForMarketingPurposes || useForMarketingPurposes;
    instance_->trackAcrossApps = instance_->trackAcrossApps || trackAcrossApps;
    Save();
}

void Consent::DisallowTracking() {
    Consent* record = Current();
    if (record == nullptr) {
        return;
    }
    record->trackAcrossApps = false;
    Save();
}

void Consent::ResetForTests() { instance_.reset(); }
