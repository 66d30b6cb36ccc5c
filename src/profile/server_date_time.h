#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the date-and-time texts the server sends (shop reset, box unlock moments,
// season task times). They carry universal time without a zone suffix. Accepted forms:
//   2026-12-26 13:45:00, 2026-12-26T13:45:00 (optional fraction, optional trailing Z),
//   2026-12-26, 12/26/2026 13:45:00, 12/26/2026 1:45:00 PM.
// Years from 1 to 9999 are read, so the "not started" marker 1000-01-01 00:00:00 parses.
class ServerDateTime {
public:
    // Seconds since 1970-01-01 00:00:00 UTC (negative before), or nothing when unreadable.
    static std::optional<std::int64_t> Parse(std::string_view text);

    static std::int64_t FromCivil(int year, int month, int day, int hour, int minute, int second);

    // The device clock as whole seconds since 1970 (UTC).
    static std::int64_t NowUnix();
};
