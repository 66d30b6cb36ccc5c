#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/routine.h"
#include "profile/request_outcome.h"

namespace engine {
class WebRequest;
}

// Posts GraphQL queries for developer tools: the JSON object {"query": details}, with a bearer
// token when one is given. Redirects (301, 302) are followed by hand, at most
// kMaxRedirects times; the token goes only to the scheme, host and port of the first address,
// never to another host a redirect names. The token is always the caller's; none is stored.
class HttpHandler {
public:
    static constexpr int kMaxRedirects = 5;

    // The reply body of a 200; any other status fails with
    // "Request did not succeed: {code} {description}\nResponse: {body}".
    static engine::Task<RequestOutcome<std::string>> PostAsync(std::string url, std::string details,
                                                               std::string authToken);
    // The same request, blocking until the body has been read; no status test.
    static RequestOutcome<std::string> PostSync(const std::string& url, const std::string& details,
                                                const std::string& authToken);

    // "scheme://host:port" of an address, letter case of scheme and host ignored.
    static std::string Origin(std::string_view url);
    // Where a Location header leads from `from` (absolute, or a path on the same origin).
    static std::string ResolveLocation(const std::string& from, const std::string& location);

private:
    static std::shared_ptr<engine::WebRequest> MakeRequest(const std::string& address, const std::string& body,
                                                           const std::string& firstOrigin,
                                                           const std::string& authToken);
};
