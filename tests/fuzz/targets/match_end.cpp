// The reply of endPMduel.php, "{box stars};trophies;coins;stars" or "trophies;coins;stars", as the match
// end reads it: the fields, the box-star record and the gains that the post-match screen counts.

#include <algorithm>
#include <cstring>

#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "home_social/match_end_reply.h"

FIVESHOT_FUZZ_TARGET(match_end) {
    const std::optional<MatchEndReply> reply = MatchEndReply::Read(input);
    if (!reply) {
        // Only an empty reply or one with too few fields goes unread.
        const std::size_t fields = static_cast<std::size_t>(std::count(input.begin(), input.end(), ';')) + 1;
        fuzz::Check(input.empty() || fields < (input.front() == '{' ? 4u : 3u), "a reply with its fields reads");
        return;
    }
    fuzz::Check(!input.empty(), "an empty reply reads as none");
    for (const std::string* field : {&reply->trophies, &reply->coins, &reply->stars}) {
        fuzz::Check(field->find(';') == std::string::npos, "a gain is one field");
        (void)GainAmount(*field);
    }
    if (input.front() != '{') fuzz::Check(!reply->boxes && !reply->boxRecordDamaged, "no box record without a '{'");
    fuzz::Check(!(reply->boxes && reply->boxRecordDamaged), "a box record is either read or damaged");
    if (reply->boxes) fuzz::CheckRoundTrip(*reply->boxes);

    // The race results the client sends back in the general number format, whatever bytes they hold.
    if (input.size() >= sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, input.data(), sizeof value);
        const std::string number = GeneralNumber(value);
        fuzz::Check(!number.empty() && number.find(',') == std::string::npos, "a number has no locale's comma");
    }
}
