/*
 * Checks that a status code gives both a name run together and an HTTP/1.1 status line, with the
 * bare number standing in where no phrase is known.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/http_status.h"

namespace {

using engine::HttpStatus;

TEST(HttpStatus, NamesStatusesInWordsRunTogetherOrByNumber) {
    struct Case {
        long code;
        const char* name;
        const char* line;
    };
    // The name is more than the phrase without spaces: 203 also loses its hyphen, and 505 turns
    // "HTTP" into "Http". For 418, 599 and 0 the line ends at the number, with no space after it.
    const Case cases[] = {
        {200, "OK", "HTTP/1.1 200 OK"},
        {203, "NonAuthoritativeInformation", "HTTP/1.1 203 Non-Authoritative Information"},
        {302, "Found", "HTTP/1.1 302 Found"},
        {400, "BadRequest", "HTTP/1.1 400 Bad Request"},
        {404, "NotFound", "HTTP/1.1 404 Not Found"},
        {414, "RequestUriTooLong", "HTTP/1.1 414 Request-URI Too Long"},
        {429, "TooManyRequests", "HTTP/1.1 429 Too Many Requests"},
        {500, "InternalServerError", "HTTP/1.1 500 Internal Server Error"},
        {503, "ServiceUnavailable", "HTTP/1.1 503 Service Unavailable"},
        {505, "HttpVersionNotSupported", "HTTP/1.1 505 HTTP Version Not Supported"},
        {418, "418", "HTTP/1.1 418"},
        {599, "599", "HTTP/1.1 599"},
        {0, "0", "HTTP/1.1 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpStatus::Name(c.code), c.name) << c.code;
        EXPECT_EQ(HttpStatus::StatusLine(c.code), c.line) << c.code;
    }
}

}  // namespace
