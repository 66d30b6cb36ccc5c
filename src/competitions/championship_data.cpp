/*
 * Looks up a participant's figures by discipline, turns a round's date texts into times and picks
 * the round to show. ReadTimes has to run on the rounds after a download, because ShownRound
 * compares the parsed times and not the texts.
 */
#include "competitions/championship_data.h"

#include <algorithm>
#include <limits>

#include "profile/server_date_time.h"

float ParticipantInfo::DisciplineTime(int discipline) const {
    switch (discipline) {
    case 1: return discipline1Time;
    case 2: return discipline2Time;
    case 3: return discipline3Time;
    case 4: return discipline4Time;
    default: return 0.0f;
    }
}

int ParticipantInfo::DisciplineAttempts(int discipline) const {
    switch (discipline) {
    case 1: return discipline1Attempts;
    case 2: return discipline2Attempts;
    case 3: return discipline3Attempts;
    case 4: return discipline4Attempts;
    default: return 0;
    }
}

void RoundInfo::ReadTimes() {
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    const std::optional<std::int64_t> start = ServerDateTime::Parse(startTimeString);
    const std::optional<std::int64_t> end = ServerDateTime::Parse(endTimeString);
    // One unreadable text is enough to keep the round from ever counting as open.
    startTime = start && end ? *start : kEarliest;
    endTime = start && end ? *end : kEarliest;
}

int ChampionshipData::ShownRound(std::int64_t nowUnix) const {
    // Further rounds are ignored, so the result fits the four round buttons.
    const int count = static_cast<int>(std::min<std::size_t>(round.size(), 4));
    if (count == 0) return 0;
    if (count == 4 && nowUnix > round[3].endTime) return 3;
    if (nowUnix < round[0].startTime) return 0;
    int running = -1;
    for (int r = 0; r < count; ++r) {
        // Both bounds are exclusive, and when rounds overlap the later one wins: with rounds 1 and
        // 2 both running, the result is position 1.
        if (nowUnix > round[r].startTime && nowUnix < round[r].endTime) running = r;
    }
    return running >= 0 ? running : 0;
}
