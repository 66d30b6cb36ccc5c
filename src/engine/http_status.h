#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names and reason phrases of HTTP status codes.
class HttpStatus {
public:
    // The status's name in words run together ("NotFound" for 404,
    // "InternalServerError" for 500), or its decimal number when it has no name.
    static std::string Name(long code);

    // The standard reason phrase ("Not Found"), or empty when the code has none.
    static std::string_view Reason(long code);

    // The status line form used as a request's error text: "HTTP/1.1 404 Not Found",
    // or "HTTP/1.1 599" when the code has no reason phrase.
    static std::string StatusLine(long code);
};

}  // namespace engine
