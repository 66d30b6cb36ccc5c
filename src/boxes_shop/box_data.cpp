/*
 * Tells which state a box is in and what finishing it early costs, judging the record by a clock
 * value that the caller passes in. The parsed DateTime decides whether an opening is running,
 * while Unlock_time tells idle and queued boxes apart. The full duration comes from the shared
 * catalogue through TimeToOpenSec, which the queue test and both price methods use.
 */
#include "boxes_shop/box_data.h"

#include <chrono>
#include <cmath>

#include "boxes_shop/box_preview_database.h"
#include "profile/server_date_time.h"

namespace {
// 1000-01-01 00:00:00, the moment the server writes for a box that has not been started.
const std::int64_t NotStartedMoment = ServerDateTime::FromCivil(1000, 1, 1, 0, 0, 0);
}  // namespace

std::int64_t BoxData::UnlockMoment() const { return ServerDateTime::Parse(DateTime).value_or(NotStartedMoment); }

int BoxData::TimeToOpenSec() const {
    const auto catalogue = BoxPreviewDatabase::instance;
    if (!catalogue) {
        return 0;
    }
    const BoxPreview* preview = catalogue->GetByID(ID);
    return preview != nullptr ? preview->TimeToOpenSec : 0;
}

bool BoxData::IsIdle() const { return Unlock_time == 0; }

bool BoxData::IsQueued(std::int64_t nowUnix) const {
    // Widened before the subtraction so that it runs in 64 bits. With Unlock_time 10000 and a
    // duration of 3600, the box counts as queued while the clock is below 6400.
    return nowUnix < static_cast<std::int64_t>(Unlock_time) - TimeToOpenSec();
}

bool BoxData::IsOpening(std::int64_t nowUnix) const { return UnlockMoment() > nowUnix && Slot != FreeSlot; }

bool BoxData::IsOpened(std::int64_t nowUnix) const { return UnlockMoment() < nowUnix && Unlock_time > 0; }

bool BoxData::IsUsable(int maxBoxStars) const { return Stars >= maxBoxStars; }

int BoxData::SpeedUpPrice(double nowSeconds) const {
    const double unlock = static_cast<double>(UnlockMoment());
    const bool opening = unlock > nowSeconds && Slot != FreeSlot;
    const double minutes = opening ? (unlock - nowSeconds) / 60.0 : static_cast<double>(TimeToOpenSec()) / 60.0;
    // With 1250 seconds left, minutes is 20.83, a tenth of it floors to 2 and the price is 3.
    return static_cast<int>(std::floor(minutes / 10.0)) + 1;
}

double BoxData::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int BoxData::SpeedUpPrice(std::int64_t nowUnix) const {
    const double minutes = IsOpening(nowUnix) ? static_cast<double>(UnlockMoment() - nowUnix) / 60.0
                                              : static_cast<double>(TimeToOpenSec()) / 60.0;
    return static_cast<int>(std::floor(minutes / 10.0)) + 1;
}
