#pragma once

#include <cstdint>
#include <memory>

// The player's tracking-consent answer, kept as "StoredData/consent.dat" under the
// home folder. Nothing in the game reads the flags back; it is a record of the answer.
// The file is a small tagged JSON object; anything else in it reads as no record.
class Consent {
public:
    bool doNotSellData = false;
    bool useForMarketingPurposes = false;
    bool trackAcrossApps = false;

    // The record in memory, else the one on file, else none.
    static Consent* Current();
    static bool haveConsent() { return Current() != nullptr; }
    // Flags are only ever raised here; the record is created when missing. Then saved.
    static void GiveConsent(bool doNotSellData, bool useForMarketingPurposes, std::int64_t tosReleaseTime,
                            bool trackAcrossApps);
    // Clears `trackAcrossApps` of an existing record and saves it; creates nothing.
    static void DisallowTracking();
    static void Save();
    // Forgets the record in memory (the file stays).
    static void ResetForTests();

private:
    static void Load();
    static inline std::unique_ptr<Consent> instance_;
};
