/*
 * Takes a web request from Send to its completion and leaves the transfer itself to the derived
 * transport. Send marks the request in flight, shows it to the observer and then either starts the
 * transfer or, for an address that is not HTTP, parks it in refused_. Poll completes the parked
 * requests first and then lets the derived class finish its own, which it reports through
 * CompleteWithReply or CompleteWithFailure.
 */
#include "engine/web_transport.h"

#include <cassert>

#include "engine/http_status.h"
#include "engine/url.h"

namespace engine {

namespace {
WebTransport* gCurrent = nullptr;
}  // namespace

WebTransport* WebTransport::Current() { return gCurrent; }

void WebTransport::SetCurrent(WebTransport* transport) { gCurrent = transport; }

WebTransport::~WebTransport() {
    if (gCurrent == this) gCurrent = nullptr;
    // The derived part is already destroyed here, so its virtual methods can no longer be reached:
    // transfers it still holds must be completed in its own destructor.
    for (const auto& request : refused_) {
        CompleteWithFailure(*request, WebRequest::Result::ConnectionError, std::string(kUnsupportedUrlError));
    }
}

void WebTransport::Send(std::shared_ptr<WebRequest> request) {
    assert(request != nullptr);
    assert(request->GetState() == WebRequest::State::Created && "a request is sent once");
    if (request == nullptr || request->GetState() != WebRequest::State::Created) return;

    request->MarkInFlight();
    if (observer_) observer_(*request);
    if (!IsHttpUrl(request->Url())) {
        // Refused here rather than by the transfer library, so the caller reads the
        // same clear reason under every transport, and still only during a Poll.
        refused_.push_back(std::move(request));
        return;
    }
    StartTransfer(std::move(request));
}

void WebTransport::Poll() {
    if (!refused_.empty()) {
        std::vector<std::shared_ptr<WebRequest>> refused;
        // Emptied before the loop, so a request refused while these complete waits for the next
        // Poll instead of growing the list being walked.
        refused.swap(refused_);
        for (const auto& request : refused) {
            CompleteWithFailure(*request, WebRequest::Result::ConnectionError, std::string(kUnsupportedUrlError));
        }
    }
    PollTransfers();
}

bool WebTransport::HasInFlight() const { return !refused_.empty() || HasTransfersInFlight(); }

double WebTransport::EffectiveTimeout(const WebRequest& request) const {
    return request.TimeoutSeconds() > 0.0 ? request.TimeoutSeconds() : defaultTimeoutSeconds_;
}

void WebTransport::CompleteWithReply(WebRequest& request, long status, std::string body,
                                     std::vector<WebRequest::Header> headers) {
    // Tested before the reply fields are filled, so an oversized reply leaves no status or body
    // behind; a body of exactly the cap passes.
    if (body.size() > maxReplyBytes_) {
        CompleteWithFailure(request, WebRequest::Result::ConnectionError, ReplyTooLargeError(maxReplyBytes_));
        return;
    }
    request.responseCode = status;
    request.text = std::move(body);
    request.responseHeaders = std::move(headers);
    // A 399 is still a Success, so a redirect that is not followed ends as one; 400 is a
    // ProtocolError.
    if (status >= 400) {
        request.error = HttpStatus::StatusLine(status);
        request.Complete(WebRequest::Result::ProtocolError);
    } else {
        request.error.clear();
        request.Complete(WebRequest::Result::Success);
    }
}

std::string WebTransport::ReplyTooLargeError(std::size_t maxBytes) {
    return "The reply is larger than " + std::to_string(maxBytes) + " bytes; the transfer was stopped";
}

void WebTransport::CompleteWithFailure(WebRequest& request, WebRequest::Result result, std::string error) {
    assert(result == WebRequest::Result::ConnectionError || result == WebRequest::Result::DataProcessingError);
    request.error = std::move(error);
    request.Complete(result);
}

}  // namespace engine
