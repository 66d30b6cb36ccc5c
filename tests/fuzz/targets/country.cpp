// The country reply of what.php as the tutorial reads it: the country's name, and the index that picks
// the player's nationality and flag.

#include <string>

#include "fuzz/fuzz_target.h"
#include "presentation/preloaded_assets.h"
#include "profile/location_reply.h"

FIVESHOT_FUZZ_TARGET(country) {
    const LocationReply reply = LocationReply::Read(input);
    fuzz::Check(input.rfind(reply.country, 0) == 0, "the name is the reply's beginning");
    fuzz::Check(reply.country.find(';') == std::string::npos, "the name ends at the first ';'");
    fuzz::Check(reply.hasIndex == (input.find(';') != std::string::npos), "an index part follows a ';'");
    if (reply.nationality) {
        fuzz::Check(reply.hasIndex, "an index comes from its part");
        // The flag and the country code of any index, in range or not.
        (void)PreloadedAssets::CountriesShort.At(*reply.nationality);
    }
}
