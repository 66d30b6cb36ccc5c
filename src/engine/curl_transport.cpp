/*
 * Runs web requests side by side on one libcurl multi handle, without blocking the frame.
 * StartTransfer() pairs an easy handle with a Transfer and files them in transfers_ under that
 * handle; PollTransfers() moves the data along and gives ended handles to Finish(), which reports
 * a reply or a failure. The libcurl callbacks write into the Transfer through a raw pointer, so it
 * must outlive its easy handle. Cookies live in a share handle that the transfers attach to.
 */
#include "engine/curl_transport.h"

#include <curl/curl.h>

#include <cassert>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

// libcurl needs its global setup before other calls; call_once keeps it to one run however many
// transports are made.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The end also loses CR and LF, because libcurl hands over header lines with their line ending.
std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n')) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// A callback that refuses data also ends in CURLE_WRITE_ERROR, so Finish() must test for an
// oversized reply before asking this.
bool IsDataProcessingFailure(CURLcode code) { return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING; }

}  // namespace

// Held by unique_ptr, so the address given to libcurl stays the same when ownership moves into the
// map.
struct CurlTransport::Transfer {
    std::shared_ptr<WebRequest> request;
    std::string body;  // kept alive here: libcurl reads the post body from it
    curl_slist* headers = nullptr;
    std::string received;
    std::vector<WebRequest::Header> responseHeaders;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Headers and body count against one cap; passing it stops the transfer (a short write).
    std::size_t maxBytes = 0;
    std::size_t headerBytes = 0;
    bool tooLarge = false;

    // Only checks; the callbacks do the adding. With a cap of 100, 30 header bytes and 60
    // received, 10 more fit and 11 are refused.
    bool Takes(std::size_t more) {
        if (headerBytes + received.size() + more > maxBytes) {
            tooLarge = true;
            return false;
        }
        return true;
    }

    ~Transfer() { curl_slist_free_all(headers); }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        // Returning fewer bytes than offered makes libcurl abort the transfer.
        if (!transfer->Takes(size * count)) return 0;
        transfer->received.append(data, size * count);
        return size * count;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        if (!transfer->Takes(size * count)) return 0;
        // Never reset, so the headers of redirects and interim replies use up the same cap
        // although they are not reported.
        transfer->headerBytes += size * count;
        const std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line: an interim reply or a followed redirect came before,
            // and only the final reply's headers are reported.
            transfer->responseHeaders.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // Splits at the first colon only, so "Host: a:80" gives "Host" and "a:80". The blank
            // line that ends the headers has no colon and is skipped.
            transfer->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }
};

CurlTransport::CurlTransport() {
    GlobalInitOnce();
    multi_ = curl_multi_init();
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    // This handle joins the same share as the transfers, so a cookie command given to it acts on
    // the cookies they use.
    cookieControl_ = curl_easy_init();
    curl_easy_setopt(cookieControl_, CURLOPT_SHARE, share_);
    curl_easy_setopt(cookieControl_, CURLOPT_COOKIEFILE, "");
}

CurlTransport::~CurlTransport() {
    for (auto& [easy, transfer] : transfers_) {
        // An easy handle has to leave the multi handle before it is cleaned up. Its request is
        // then failed, so it does not stay pending.
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        CompleteWithFailure(*transfer->request, WebRequest::Result::ConnectionError, std::string(kShutDownError));
    }
    transfers_.clear();
    // A share cannot be freed while an easy handle still uses it, so this one goes first.
    curl_easy_cleanup(cookieControl_);
    curl_share_cleanup(share_);
    curl_multi_cleanup(multi_);
}

void CurlTransport::StartTransfer(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    const WebRequest& req = *transfer->request;

    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        CompleteWithFailure(*transfer->request, WebRequest::Result::ConnectionError, "Could not create a transfer");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, req.Url().c_str());
    // Both limits are needed: this one covers the first address, the next one the targets of
    // redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, req.FollowRedirects() ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Checks the certificate chain; the value 2 below also requires the certificate to match the
    // host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which does not mix with a program that runs
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    transfer->maxBytes = MaxReplyBytes();
    // A reply that announces a larger body is refused before any of it arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));

    const double timeout = EffectiveTimeout(req);
    // Zero or less leaves the transfer without a total time limit; 1.5 seconds becomes 1500 ms.
    if (timeout > 0.0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::llround(timeout * 1000.0)));
    }

    if (req.GetMethod() == WebRequest::Method::Post) {
        transfer->body = req.Body();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // A post may buy something: on a kept connection that dies, libcurl would send it again
        // unasked, and a server that had carried it out would charge twice. Each post takes a
        // connection of its own, so a reset fails the request once and the caller decides.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        // The explicit size lets a body contain zero bytes; otherwise libcurl would measure it as
        // a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        if (!req.ContentType().empty()) {
            transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + req.ContentType()).c_str());
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : req.RequestHeaders()) {
        // "Name;" is libcurl's way to send a header whose value is empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // The body goes with the request, without waiting for an interim 100 reply.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    // libcurl copied each line into the list but only borrows the list itself, which ~Transfer()
    // frees after the easy handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    const CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) {
        // The handle never reached transfers_, so Finish() will not see it and it must be freed
        // here.
        curl_easy_cleanup(easy);
        CompleteWithFailure(*transfer->request, WebRequest::Result::ConnectionError, curl_multi_strerror(added));
        return;
    }
    transfers_.emplace(easy, std::move(transfer));
}

void CurlTransport::PollTransfers() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // The message becomes invalid once Finish() removes the handle, so its handle and result
        // are passed by value.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

void CurlTransport::Finish(void* easy, int curlCode) {
    const auto found = transfers_.find(easy);
    assert(found != transfers_.end());
    if (found == transfers_.end()) return;
    // Taken out of the map before the request completes, so HasTransfersInFlight() no longer
    // counts it by then.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);

    long status = 0;
    // The status belongs to the easy handle and must be read before the cleanup below.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);

    const auto code = static_cast<CURLcode>(curlCode);
    WebRequest& request = *transfer->request;
    // CURLE_OK means the exchange worked, not that the server agreed: a 404 is also completed as a
    // reply.
    if (code == CURLE_OK) {
        CompleteWithReply(request, status, std::move(transfer->received), std::move(transfer->responseHeaders));
        return;
    }
    // tooLarge covers a reply that grew past the cap, the code one that announced too large a
    // size.
    if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        CompleteWithFailure(request, WebRequest::Result::ConnectionError, ReplyTooLargeError(transfer->maxBytes));
        return;
    }
    // The buffer holds the more detailed text but may be empty, hence the fallback.
    std::string error =
        transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer) : std::string(curl_easy_strerror(code));
    CompleteWithFailure(
        request,
        IsDataProcessingFailure(code) ? WebRequest::Result::DataProcessingError : WebRequest::Result::ConnectionError,
        std::move(error));
}

bool CurlTransport::HasTransfersInFlight() const { return !transfers_.empty(); }

void CurlTransport::WaitForActivity(double maxSeconds) {
    if (transfers_.empty() || HasRefusedRequests() || maxSeconds <= 0.0) return;
    // Run what can run first, so a reply already in the socket buffers ends the wait at once.
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Fewer running than stored means one has ended and awaits PollTransfers(): with 3 stored and
    // 2 running, there is no wait.
    if (running < static_cast<int>(transfers_.size())) return;
    // Returns early on socket activity; 0.25 seconds becomes 250 ms.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::lround(maxSeconds * 1000.0)), nullptr);
}

// "ALL" is a libcurl command that erases every cookie, here in the shared store.
void CurlTransport::ClearCookies() { curl_easy_setopt(cookieControl_, CURLOPT_COOKIELIST, "ALL"); }

}  // namespace engine
