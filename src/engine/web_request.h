#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebForm;
class WebTransport;

// One HTTP exchange. Created through Get/Post, configured while Created, handed to
// the current transport by Send, and completed by that transport during a Poll of the
// frame loop (never inside Send). Code that waits for it tests IsDone() once a frame.
//
// State rules: the request's settings may only change while Created; only the
// transport moves it to InFlight and Done, and a request is sent once.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Method { Get, Post };
    enum class State { Created, InFlight, Done };
    enum class Result {
        InProgress,           // not done yet
        Success,              // a reply with a status below 400
        ConnectionError,      // no reply: refused, unreachable, DNS, time-out, broken transfer, bad address
        ProtocolError,        // a reply with a status of 400 or above; its body is kept in `text`
        DataProcessingError,  // a reply arrived but could not be read (bad content encoding and the like)
    };
    using Header = std::pair<std::string, std::string>;

    static constexpr std::string_view kNoTransportError = "No web transport is set";

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // --- settings, while Created ------------------------------------------------
    void SetHeader(std::string name, std::string value);
    // Adds "Cache-Control: max-age=0, no-cache, no-store" and "Pragma: no-cache".
    void SetNoCache(bool noCache);
    // Seconds for the whole exchange; 0 uses the transport's default time-out.
    void SetTimeout(double seconds);
    // Redirects are not followed unless asked for; a 3xx reply is then the result.
    void SetFollowRedirects(bool follow);

    // Hands the request to WebTransport::Current(). With no transport set the request
    // completes at once as a ConnectionError with kNoTransportError, so a caller that
    // waits for it is never left hanging.
    void Send();

    // --- what the transport reads ----------------------------------------------
    Method GetMethod() const { return method_; }
    std::string_view MethodName() const { return method_ == Method::Get ? "GET" : "POST"; }
    const std::string& Url() const { return url_; }
    const std::string& Body() const { return body_; }
    const std::string& ContentType() const { return contentType_; }
    // The extra headers in the order set, followed by the cache headers when asked for.
    std::vector<Header> RequestHeaders() const;
    bool NoCache() const { return noCache_; }
    double TimeoutSeconds() const { return timeoutSeconds_; }
    bool FollowRedirects() const { return followRedirects_; }

    // --- state and result ----------------------------------------------------
    State GetState() const { return state_; }
    Result GetResult() const { return result_; }
    bool IsDone() const { return state_ == State::Done; }
    // Done with any result but Success.
    bool Failed() const { return IsDone() && result_ != Result::Success; }
    // The first response header of that name (letter case ignored), or empty.
    std::string ResponseHeader(std::string_view name) const;

    // The reply, filled when the request is done.
    long responseCode = 0;                // HTTP status; 0 when no reply arrived
    std::string error;                    // the transport's error text, or "HTTP/1.1 404 Not Found"; empty on success
    std::string text;                     // the reply body as received, also on an error status
    std::vector<Header> responseHeaders;  // in the order received

private:
    friend class WebTransport;

    WebRequest(Method method, std::string url);

    void MarkInFlight();
    void Complete(Result result);

    Method method_;
    std::string url_;
    std::string body_;
    std::string contentType_;
    std::vector<Header> headers_;
    bool noCache_ = false;
    double timeoutSeconds_ = 0.0;
    bool followRedirects_ = false;

    State state_ = State::Created;
    Result result_ = Result::InProgress;
};

}  // namespace engine
