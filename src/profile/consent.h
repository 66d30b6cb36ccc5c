#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/json_fields.h"

// The player's tracking-consent answer, kept as "StoredData/consent.dat" under the home
// folder. Nothing in the game reads the flags back; it is a record of the answer. A file
// that cannot be read as this record reads as no consent given.
class Consent {
public:
    static constexpr std::string_view kStoredType = "Consent";
    static constexpr int kStoredVersion = 1;
    static constexpr const char* consentFileName = "consent";

    bool doNotSellData = false;
    bool useForMarketingPurposes = false;
    bool trackAcrossApps = false;

    FIVESHOT_FIELDS(Consent, doNotSellData, useForMarketingPurposes, trackAcrossApps)

    // The record in memory, else the one on file (loaded now), else none.
    static Consent* Current();
    // Replaces the record in memory (none clears it).
    static void SetCurrent(std::unique_ptr<Consent> record);
    static bool haveConsent() { return Current() != nullptr; }
    // Reads the file; a record read becomes the current one, nothing read leaves it as it was.
    static void Load();
    // Writes the current record, when there is one. False when the write failed.
    static bool Save();
    // Flags are only ever raised here; the record is created when missing. Then saved.
    static bool GiveConsent(bool doNotSellData, bool useForMarketingPurposes, std::int64_t tosReleaseTime,
                            bool trackAcrossApps);
    // Clears `trackAcrossApps` of an existing record and saves it; creates nothing.
    static bool DisallowTracking();
    // Forgets the record in memory (the file stays), as a new process would.
    static void ResetForTests();

private:
    static std::unique_ptr<Consent>& instance();
};
