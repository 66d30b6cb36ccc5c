/*
 * Turns HTTP status codes into text from one constant table: a name without spaces, a reason
 * phrase or a whole status line. The name and the reason come from the same lookup but treat an
 * unlisted code differently: the name falls back to the digits, the reason to an empty view. The
 * status line is built on the reason and leaves it out when it is empty. Nothing here changes
 * state, so the calls need no order.
 */
#include "engine/http_status.h"

namespace engine {

namespace {

// One row of the table, filled by position: code, name, reason. The views point at string
// literals, so they stay valid for the whole run.
struct StatusEntry {
    long code;
    std::string_view name;
    // Kept beside the name because neither can be derived from the other by spacing alone: 414 is
    // "RequestUriTooLong" but "Request-URI Too Long".
    std::string_view reason;
};

// A code known by two names (302 Found or Redirect) carries the one the HTTP standard uses.
constexpr StatusEntry kStatuses[] = {
    {100, "Continue", "Continue"},
    {101, "SwitchingProtocols", "Switching Protocols"},
    {102, "Processing", "Processing"},
    {103, "EarlyHints", "Early Hints"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "NonAuthoritativeInformation", "Non-Authoritative Information"},
    {204, "NoContent", "No Content"},
    {205, "ResetContent", "Reset Content"},
    {206, "PartialContent", "Partial Content"},
    {207, "MultiStatus", "Multi-Status"},
    {208, "AlreadyReported", "Already Reported"},
    {226, "IMUsed", "IM Used"},
    {300, "MultipleChoices", "Multiple Choices"},
    {301, "MovedPermanently", "Moved Permanently"},
    {302, "Found", "Found"},
    {303, "SeeOther", "See Other"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {306, "Unused", "Unused"},
    {307, "TemporaryRedirect", "Temporary Redirect"},
    {308, "PermanentRedirect", "Permanent Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Request Entity Too Large"},
    {414, "RequestUriTooLong", "Request-URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Requested Range Not Satisfiable"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {421, "MisdirectedRequest", "Misdirected Request"},
    {422, "UnprocessableEntity", "Unprocessable Entity"},
    {423, "Locked", "Locked"},
    {424, "FailedDependency", "Failed Dependency"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {428, "PreconditionRequired", "Precondition Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large"},
    {451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
    {506, "VariantAlsoNegotiates", "Variant Also Negotiates"},
    {507, "InsufficientStorage", "Insufficient Storage"},
    {508, "LoopDetected", "Loop Detected"},
    {510, "NotExtended", "Not Extended"},
    {511, "NetworkAuthenticationRequired", "Network Authentication Required"},
};

// Scans from the top and takes the first match, so the rows need not be sorted, but a second row
// for the same code would never be reached. Null for an unlisted code such as 299.
const StatusEntry* Find(long code) {
    for (const StatusEntry& entry : kStatuses) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

}  // namespace

// Never empty: 404 gives "NotFound", the unlisted 299 gives "299".
std::string HttpStatus::Name(long code) {
    const StatusEntry* entry = Find(code);
    return entry != nullptr ? std::string(entry->name) : std::to_string(code);
}

// Every row has a reason, so an empty view means that the code is not listed.
std::string_view HttpStatus::Reason(long code) {
    const StatusEntry* entry = Find(code);
    return entry != nullptr ? entry->reason : std::string_view();
}

// 404 gives "HTTP/1.1 404 Not Found"; 299 gives "HTTP/1.1 299". No line break is added.
std::string HttpStatus::StatusLine(long code) {
    std::string line = "HTTP/1.1 " + std::to_string(code);
    const std::string_view reason = Reason(code);
    // The space belongs to the reason, so a line without one does not end in a blank.
    if (!reason.empty()) {
        line += ' ';
        line += reason;
    }
    return line;
}

}  // namespace engine
