/*
 * Turns date-and-time text into seconds since 1970 by walking over it once with a Cursor. Parse
 * picks the date form from the first separator, reads an optional time, requires that nothing is
 * left over and checks the ranges before FromCivil does the arithmetic. No time zone is applied,
 * so the text is taken as universal time.
 */
#include "profile/server_date_time.h"

#include <cctype>
#include <chrono>
#include <string>

namespace {

// Howard Hinnant's days-from-civil: proleptic Gregorian, valid far back in time.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January 1970 belongs to year
    // 1969.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too: -1 gives era -1, where plain division would give 0 and
    // make yoe negative.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0, so 1 January is 306 and 29 February is 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468,
    // so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The zero character at the end lets Take fail there without a bounds test of its own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Skip() { ++pos_; }
    bool Take(char c) {
        if (Peek() == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void SkipBlanks() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) {
            ++pos_;
        }
    }
    // Reads 1..maxDigits decimal digits.
    std::optional<int> Number(std::size_t maxDigits) {
        std::size_t digits = 0;
        int value = 0;
        // Digits beyond maxDigits stay unread: 20261 with a limit of 4 gives 2026, and the
        // left-over 1 then fails the separator test. The largest limit used, 9, still fits an int.
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())) && digits < maxDigits) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }
    std::string_view Rest() const { return AtEnd() ? std::string_view{} : text_.substr(pos_); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Seconds are optional and a fraction is read but dropped, so 13:45:10.5 gives second 10. The
// outputs are written only on success; their ranges are left to Parse.
bool ReadTime(Cursor& c, int& hour, int& minute, int& second) {
    const auto h = c.Number(2);
    if (!h || !c.Take(':')) {
        return false;
    }
    const auto m = c.Number(2);
    if (!m) {
        return false;
    }
    int s = 0;
    if (c.Take(':')) {
        const auto parsed = c.Number(2);
        if (!parsed) {
            return false;
        }
        s = *parsed;
        if (c.Take('.') || c.Take(',')) {
            if (!c.Number(9)) {
                return false;
            }
        }
    }
    hour = *h;
    minute = *m;
    second = s;
    return true;
}

}  // namespace

std::int64_t ServerDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
}

std::int64_t ServerDateTime::NowUnix() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> ServerDateTime::Parse(std::string_view text) {
    Cursor c(text);
    c.SkipBlanks();
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    const auto first = c.Number(4);
    if (!first) {
        return std::nullopt;
    }
    bool usForm = false;
    if (c.Take('-')) {
        year = *first;
        const auto m = c.Number(2);
        if (!m || !c.Take('-')) {
            return std::nullopt;
        }
        const auto d = c.Number(2);
        if (!d) {
            return std::nullopt;
        }
        month = *m;
        day = *d;
    } else if (c.Take('/')) {
        usForm = true;
        month = *first;
        const auto d = c.Number(2);
        if (!d || !c.Take('/')) {
            return std::nullopt;
        }
        const auto y = c.Number(4);
        if (!y) {
            return std::nullopt;
        }
        day = *d;
        year = *y;
    } else {
        return std::nullopt;
    }

    // A date alone, or one followed only by blanks, means midnight.
    if (!c.AtEnd()) {
        if (!c.Take('T')) {
            c.SkipBlanks();
        }
        if (!c.AtEnd()) {
            if (!ReadTime(c, hour, minute, second)) {
                return std::nullopt;
            }
            c.SkipBlanks();
            // In the month-first form the rest after the time must be exactly AM or PM, in any
            // letter case.
            if (usForm && !c.AtEnd()) {
                std::string marker(c.Rest());
                for (char& ch : marker) {
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                }
                if (marker == "AM" || marker == "PM") {
                    if (hour < 1 || hour > 12) {
                        return std::nullopt;
                    }
                    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
                    hour = hour % 12 + (marker == "PM" ? 12 : 0);
                    // Rest does not move the cursor, so an empty one replaces it; otherwise the
                    // end test below would refuse the marker.
                    c = Cursor(std::string_view{});
                } else {
                    return std::nullopt;
                }
            }
            c.Take('Z');
            c.SkipBlanks();
        }
    }
    if (!c.AtEnd()) {
        return std::nullopt;
    }
    // The month is tested before DaysInMonth uses it as an index, and || stops at the first
    // failure.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    return FromCivil(year, month, day, hour, minute, second);
}
