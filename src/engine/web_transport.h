#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web_request.h"

namespace engine {

// Carries web requests. The frame loop calls Poll() once a frame on the current
// transport; requests complete only there, so a routine that sends a request and
// then waits behaves the same under a fake transport and a real one.
//
// Shared rules, kept here so every transport applies them alike:
// - every request sent is shown to the request observer first;
// - only http:// and https:// addresses are requested; any other address fails as a
//   ConnectionError with kUnsupportedUrlError on the next Poll;
// - a reply larger than MaxReplyBytes() fails as a ConnectionError, like a dropped connection
//   (a transport that streams the body stops the transfer as soon as it passes the cap).
//
// A transport must outlive the requests it carries, or complete them when it goes:
// destroying a transport completes whatever it still holds as a ConnectionError.
class WebTransport {
public:
    using RequestObserver = std::function<void(const WebRequest&)>;

    static constexpr std::string_view kUnsupportedUrlError =
        "Unsupported address: only http:// and https:// addresses are requested";
    static constexpr std::string_view kShutDownError = "The web transport shut down before the request completed";
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    static constexpr std::size_t kDefaultMaxReplyBytes = 8u * 1024u * 1024u;

    static WebTransport* Current();
    // The app sets its transport once; tests set a fake one. nullptr unsets it.
    static void SetCurrent(WebTransport* transport);

    WebTransport() = default;
    WebTransport(const WebTransport&) = delete;
    WebTransport& operator=(const WebTransport&) = delete;
    virtual ~WebTransport();

    // Takes a Created request and starts it; it completes during a later Poll().
    void Send(std::shared_ptr<WebRequest> request);
    // Completes the requests that have finished. Never blocks.
    void Poll();
    bool HasInFlight() const;

    // Blocks for at most `maxSeconds` of real time, returning early when network
    // activity may have finished a request. Returns at once when nothing is in flight
    // or a request is already waiting to complete.
    virtual void WaitForActivity(double maxSeconds) = 0;
    // Empties the cookie store that every request of this transport shares.
    virtual void ClearCookies() = 0;

    // The time-out of requests that set none; 0 means none at all.
    void SetDefaultTimeout(double seconds) { defaultTimeoutSeconds_ = seconds > 0.0 ? seconds : 0.0; }
    double DefaultTimeout() const { return defaultTimeoutSeconds_; }
    // The request's own time-out, or the default when it sets none.
    double EffectiveTimeout(const WebRequest& request) const;

    // The largest reply (headers and body) that is taken in; 0 restores the default.
    void SetMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes > 0 ? bytes : kDefaultMaxReplyBytes; }
    std::size_t MaxReplyBytes() const { return maxReplyBytes_; }
    // The error text of a reply that passed the cap.
    static std::string ReplyTooLargeError(std::size_t maxBytes);

    // Called for every request sent, before it starts ("request: NAME" traces).
    void SetRequestObserver(RequestObserver observer) { observer_ = std::move(observer); }

protected:
    // A reply arrived: a status of 400 or above completes as a ProtocolError whose
    // error reads "HTTP/1.1 404 Not Found"; the body is kept either way. A body over the cap
    // completes as a ConnectionError instead, and is not kept.
    void CompleteWithReply(WebRequest& request, long status, std::string body, std::vector<WebRequest::Header> headers);
    // No usable reply: `result` is ConnectionError or DataProcessingError.
    static void CompleteWithFailure(WebRequest& request, WebRequest::Result result, std::string error);

    // The transport's own work: start a request whose address was accepted, complete
    // finished requests (from Poll), and tell whether any is still running.
    virtual void StartTransfer(std::shared_ptr<WebRequest> request) = 0;
    virtual void PollTransfers() = 0;
    virtual bool HasTransfersInFlight() const = 0;

    // True when requests refused at Send wait for the next Poll.
    bool HasRefusedRequests() const { return !refused_.empty(); }

private:
    std::vector<std::shared_ptr<WebRequest>> refused_;
    RequestObserver observer_;
    double defaultTimeoutSeconds_ = kDefaultTimeoutSeconds;
    std::size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace engine
