#include "engine/web_request.h"

#include <cassert>
#include <cctype>

#include "engine/web_form.h"
#include "engine/web_transport.h"

namespace engine {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    return Post(std::move(url), form.Encode(), std::string(WebForm::kContentType));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url)));
    request->body_ = std::move(body);
    request->contentType_ = std::move(contentType);
    return request;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    assert(state_ == State::Created && "a request's headers are set before it is sent");
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetNoCache(bool noCache) {
    assert(state_ == State::Created && "a request's settings are set before it is sent");
    noCache_ = noCache;
}

void WebRequest::SetTimeout(double seconds) {
    assert(state_ == State::Created && "a request's settings are set before it is sent");
    timeoutSeconds_ = seconds > 0.0 ? seconds : 0.0;
}

void WebRequest::SetFollowRedirects(bool follow) {
    assert(state_ == State::Created && "a request's settings are set before it is sent");
    followRedirects_ = follow;
}

std::vector<WebRequest::Header> WebRequest::RequestHeaders() const {
    std::vector<Header> headers = headers_;
    if (noCache_) {
        headers.emplace_back("Cache-Control", "max-age=0, no-cache, no-store");
        headers.emplace_back("Pragma", "no-cache");
    }
    return headers;
}

void WebRequest::Send() {
    assert(state_ == State::Created && "a request is sent once");
    if (state_ != State::Created) return;
    WebTransport* transport = WebTransport::Current();
    if (transport == nullptr) {
        state_ = State::InFlight;
        error = std::string(kNoTransportError);
        Complete(Result::ConnectionError);
        return;
    }
    transport->Send(shared_from_this());
}

std::string WebRequest::ResponseHeader(std::string_view name) const {
    for (const Header& header : responseHeaders) {
        if (EqualsNoCase(header.first, name)) return header.second;
    }
    return {};
}

void WebRequest::MarkInFlight() {
    assert(state_ == State::Created && "a request is sent once");
    state_ = State::InFlight;
}

void WebRequest::Complete(Result result) {
    assert(state_ == State::InFlight && "only a request in flight completes");
    assert(result != Result::InProgress);
    state_ = State::Done;
    result_ = result;
}

}  // namespace engine
