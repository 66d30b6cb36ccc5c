/*
 * Posts a query as JSON and walks redirects itself, in a coroutine form and a blocking form. Both
 * fix the body and the first address's origin before the loop, then build a new request for each
 * hop through MakeRequest, which decides afresh whether the token may go along. ResolveLocation
 * turns a Location header into the next address. The two forms differ in how they end: PostAsync
 * turns a status it does not accept into a failure, while PostSync hands back the body whatever
 * the status.
 */
#include "profile/dev/http_handler.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/http_status.h"
#include "engine/web_request.h"
#include "engine/web_transport.h"
#include "profile/server_settings.h"

namespace {

// The JSON writer escapes quotes and line breaks, so details comes in unescaped. It must be valid
// UTF-8, or dump throws.
std::string QueryBody(const std::string& details) { return nlohmann::json{{"query", details}}.dump(); }

bool IsRedirect(long code) { return code == 301 || code == 302; }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string HttpHandler::Origin(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    const std::string scheme = Lower(std::string(url.substr(0, schemeEnd)));
    std::string_view rest = url.substr(schemeEnd + 3);
    // Cut before the search for '@', so an '@' in the path or query is not taken for the end of
    // credentials. With no delimiter, min turns npos into the full length.
    rest = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    // Credentials written into the address are no part of the host.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    std::string host = Lower(std::string(rest));
    // Adds the default port, so that an address naming it and one leaving it out compare equal. A
    // bracketed IPv6 host such as "[::1]" has colons but no port; "[::1]:8080" ends in a digit and
    // is left alone.
    if (host.find(':') == std::string::npos || (host.front() == '[' && host.back() == ']')) {
        host += scheme == "https" ? ":443" : ":80";
    }
    return scheme + "://" + host;
}

std::string HttpHandler::ResolveLocation(const std::string& from, const std::string& location) {
    if (location.find("://") != std::string::npos) {
        return location;
    }
    const auto schemeEnd = from.find("://");
    if (schemeEnd == std::string::npos) {
        return location;
    }
    const auto pathStart = from.find('/', schemeEnd + 3);
    const std::string root = pathStart == std::string::npos ? from : from.substr(0, pathStart);
    if (!location.empty() && location.front() == '/') {
        return root + location;
    }
    const auto lastSlash = from.rfind('/');
    return (lastSlash != std::string::npos && lastSlash > schemeEnd + 2 ? from.substr(0, lastSlash + 1) : root + "/") +
           location;
}

std::shared_ptr<engine::WebRequest> HttpHandler::MakeRequest(const std::string& address, const std::string& body,
                                                             const std::string& firstOrigin,
                                                             const std::string& authToken) {
    auto request = engine::WebRequest::Post(address, body, "application/json; charset=utf-8");
    // The scheme and port are part of the origin, so a redirect from https to http on the same
    // host also loses the token.
    if (!authToken.empty() && Origin(address) == firstOrigin) {
        request->SetHeader("Authorization", "Bearer " + authToken);
    }
    // The transport must not follow redirects itself, or the next hop would go out without the
    // origin test above.
    request->SetFollowRedirects(false);
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    return request;
}

// Takes its strings by value because the coroutine can outlive the caller's arguments.
engine::Task<RequestOutcome<std::string>> HttpHandler::PostAsync(std::string url, std::string details,
                                                                 std::string authToken) {
    using Outcome = RequestOutcome<std::string>;
    const std::string body = QueryBody(details);
    const std::string firstOrigin = Origin(url);
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        auto request = MakeRequest(address, body, firstOrigin, authToken);
        request->Send();
        co_await engine::WaitFor(request);
        // Tested before the status codes: with no reply, or a protocol error, the request's own
        // error text is the result.
        if (request->responseCode == 0 || request->GetResult() == engine::WebRequest::Result::ProtocolError) {
            co_return Outcome::Failure(request->error);
        }
        if (request->responseCode == 200) {
            co_return Outcome::Record(request->text);
        }
        if (IsRedirect(request->responseCode)) {
            const std::string location = request->ResponseHeader("Location");
            if (location.empty()) {
                co_return Outcome::Failure("Redirect without a Location header");
            }
            // With a limit of 5, the sixth request may still succeed, but a redirect in its reply
            // ends the loop here.
            if (redirects >= kMaxRedirects) {
                co_return Outcome::Failure("Too many redirects");
            }
            address = ResolveLocation(address, location);
            continue;
        }
        co_return Outcome::Failure("Request did not succeed: " + std::to_string(request->responseCode) + " " +
                                   std::string(engine::HttpStatus::Reason(request->responseCode)) +
                                   "\nResponse: " + request->text);
    }
}

RequestOutcome<std::string> HttpHandler::PostSync(const std::string& url, const std::string& details,
                                                  const std::string& authToken) {
    using Outcome = RequestOutcome<std::string>;
    // Needed here because the loop below drives the transport by hand; without one the request
    // could not finish.
    engine::WebTransport* transport = engine::WebTransport::Current();
    if (transport == nullptr) {
        return Outcome::Failure(std::string(engine::WebRequest::kNoTransportError));
    }
    const std::string body = QueryBody(details);
    const std::string firstOrigin = Origin(url);
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        auto request = MakeRequest(address, body, firstOrigin, authToken);
        request->Send();
        // Blocks this thread; bounded by the request's own time-out, which the transport applies.
        while (!request->IsDone()) {
            transport->WaitForActivity(0.05);
            transport->Poll();
        }
        if (request->responseCode == 0) {
            return Outcome::Failure(request->error);
        }
        // Once the limit is reached, or when Location is empty, control falls through and the
        // redirect's own body is returned as the record.
        if (IsRedirect(request->responseCode) && redirects < kMaxRedirects) {
            const std::string location = request->ResponseHeader("Location");
            if (!location.empty()) {
                address = ResolveLocation(address, location);
                continue;
            }
        }
        return Outcome::Record(request->text);
    }
}
