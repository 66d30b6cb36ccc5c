// The version list of checkVersion_android.php as the start-up reads it, and the mismatch text the
// player is shown from it.

#include <algorithm>
#include <string>

#include "fuzz/fuzz_target.h"
#include "profile/player_manager.h"

// Splits the input into versions, checks the list against the raw text and then builds the
// mismatch text from that same list.
FIVESHOT_FUZZ_TARGET(versions) {
    const std::vector<std::string> versions = PlayerManager::ReadVersionList(input);
    fuzz::Check(!versions.empty(), "every reply lists at least one version");
    // Empty entries count too: "1.0;;1.1" has two separators and must give three versions, the
    // middle one empty.
    fuzz::Check(versions.size() == static_cast<std::size_t>(std::count(input.begin(), input.end(), ';')) + 1,
                "one version between each pair of ';'");
    // An empty version skips the blank check, since front() and back() need a character; the casts
    // keep high bytes from reaching isspace as negative values.
    for (const std::string& version : versions) {
        fuzz::Check(version.find(';') == std::string::npos, "a version holds no ';'");
        if (!version.empty())
            fuzz::Check(!std::isspace(static_cast<unsigned char>(version.front())) &&
                            !std::isspace(static_cast<unsigned char>(version.back())),
                        "a version has no blanks around it");
    }
    const std::string text = PlayerManager::VersionMismatchText("1.0.4", versions);
    fuzz::Check(text.rfind("Your version: 1.0.4\nSupported version(s): ", 0) == 0, "the mismatch text names the app's version");
}
