/*
 * Holds one consent record per process and mirrors it to a file. Reads go through Current(), which
 * turns to the file while memory is empty; GiveConsent and DisallowTracking edit the record in
 * memory and then write it with Save().
 */
#include "profile/consent.h"

#include <string>

#include "engine/log.h"
#include "profile/persistent_storage.h"

std::unique_ptr<Consent>& Consent::instance() {
    static std::unique_ptr<Consent> record;
    return record;
}

Consent* Consent::Current() {
    // A failed read is not remembered, so each call tries the file again until a record exists.
    if (!instance()) {
        Load();
    }
    return instance().get();
}

void Consent::SetCurrent(std::unique_ptr<Consent> record) { instance() = std::move(record); }

void Consent::Load() {
    std::optional<Consent> read = PersistentStorage::Load<Consent>(consentFileName);
    if (read) {
        instance() = std::make_unique<Consent>(*read);
    }
}

bool Consent::Save() {
    const Consent* record = Current();
    // Nothing to write counts as success, so false always means a failed write.
    if (record == nullptr) {
        return true;
    }
    const std::string error = PersistentStorage::Save(record, consentFileName);
    if (!error.empty()) {
        engine::Log::Error("The consent record could not be saved: " + error);
        return false;
    }
    return true;
}

bool Consent::GiveConsent(bool doNotSellData, bool useForMarketingPurposes, std::int64_t /*tosReleaseTime*/,
                          bool trackAcrossApps) {
    // Current() loads a stored record first, so the new answers merge into it instead of replacing
    // it.
    if (Current() == nullptr) {
        instance() = std::make_unique<Consent>();
    }
    Consent& record = *instance();
    record.doNotSellData = record.doNotSellData || doNotSellData;
    record.useForMarketingPurposes = record.useForMarketingPurposes || useForMarketingPurposes;
    record.trackAcrossApps = record.trackAcrossApps || trackAcrossApps;
    return Save();
}

bool Consent::DisallowTracking() {
    Consent* record = Current();
    if (record == nullptr) {
        return true;
    }
    record->trackAcrossApps = false;
    return Save();
}

void Consent::ResetForTests() { instance().reset(); }
