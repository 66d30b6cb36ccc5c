// The stored consent file (<home>/StoredData/consent.dat) as the player object reads it at start-up,
// and what it writes of it back.

#include <fstream>
#include <iterator>

#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "profile/consent.h"
#include "profile/persistent_storage.h"

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

FIVESHOT_FUZZ_TARGET(consent) {
    // Relative to the home root, which the Scope has pointed at the scratch folder, so Load finds
    // the input there.
    const std::filesystem::path file =
        std::filesystem::path(PersistentStorage::subfolder) /
        (std::string(Consent::consentFileName) + std::string(PersistentStorage::extension));
    fuzz::WriteScratchFile(file, input);
    Consent::ResetForTests();
    Consent::Load();
    // Null means the file held no readable consent, which is an accepted outcome.
    if (const Consent* read = Consent::Current()) {
        fuzz::CheckRoundTrip(*read);
        fuzz::Check(Consent::Save(), "a consent read is written back");
        // Kept before the second round, because the next Save overwrites the file.
        const std::string written = FileText(fuzz::Scratch() / file);
        Consent::ResetForTests();
        Consent::Load();
        fuzz::Check(Consent::Current() != nullptr, "a consent written reads back");
        // Save stands first in the condition, so the file is compared only after it has been
        // rewritten.
        fuzz::Check(Consent::Save() && FileText(fuzz::Scratch() / file) == written,
                    "a consent written reads back the same");
    }
    // The Scope's cleanup does not cover Consent, so the target drops it itself before the next
    // input.
    Consent::ResetForTests();
}
