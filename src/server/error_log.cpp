/*
 * Turns the newest error_log rows into a plain text report, one line per row. ErrorLogReport lets
 * SQL pick and order the rows, then passes each moment through Utc and each message through
 * Escaped.
 */
#include "error_log.h"

#include <cstdio>
#include <ctime>

namespace server {
namespace {

std::string Utc(std::int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (gmtime_r(&at, &parts) == nullptr) return std::to_string(seconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string Escaped(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (const char ch : message) {
        // Compared as unsigned: where plain char is signed, the bytes of UTF-8 text would be
        // negative and count as control characters.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string ErrorLogReport(Transaction& tx, int count) {
    // The inner query takes the highest ids, the outer one restores their order: of ids 1..5, a
    // count of 2 gives 4, then 5.
    const auto rows = tx.Query(
        "SELECT at, player_id, message FROM (SELECT id, at, player_id, message FROM error_log ORDER BY id DESC "
        "LIMIT ?) ORDER BY id",
        {std::int64_t{count}});
    std::string report;
    for (const Row& row : rows)
        report += Utc(row.Int(0)) + " player " + std::to_string(row.Int(1)) + ": " + Escaped(row.Text(2)) + "\n";
    return report;
}

}  // namespace server
