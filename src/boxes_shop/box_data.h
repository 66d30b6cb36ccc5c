#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <string>

// One box in one of the player's slots (1..4, or the free slot 99). The server owns
// every box state; these tests only read the record against the clock (UTC).
struct BoxData {
    static constexpr int FreeSlot = 99;

    int Slot = 0;
    int Sport = 0;
    int ID = 0;
    int Stage = 0;
    int Size = 0;
    int Stars = 0;
    int VideosWatched = 0;
    int Unlock_time = 0;
    std::string DateTime;

    bool IsIdle() const;
    // The opening has not started yet: now < Unlock_time - the catalogue's TimeToOpenSec.
    bool IsQueued(std::int64_t nowUnix) const;
    bool IsOpening(std::int64_t nowUnix) const;
    bool IsOpened(std::int64_t nowUnix) const;
    // Enough stars collected to be started or collected.
    bool IsUsable(int maxBoxStars) const;

    // The unlock moment of `DateTime`; unreadable text reads as not started (far past).
    std::int64_t UnlockMoment() const;
    // The catalogue's opening duration for this box's ID; 0 when the catalogue lacks it.
    int TimeToOpenSec() const;
    // Diamonds to finish now: floor(minutes / 10) + 1 of the remaining (or full) time.
    int SpeedUpPrice(std::int64_t nowUnix) const;
    // The same at a moment with its fraction of a second (`NowSeconds`): the server prices by a
    // clock that does not drop the fraction, so a whole-second clock, up to a second behind,
    // would ask one diamond more in the last second before each 10-minute boundary.
    int SpeedUpPrice(double nowSeconds) const;
    // The device clock in seconds since 1970 (UTC), fraction included.
    static double NowSeconds();

    FIVESHOT_FIELDS(BoxData, Slot, Sport, ID, Stage, Size, Stars, VideosWatched, Unlock_time, DateTime)
};
