#pragma once

#include <memory>
#include <unordered_map>

#include "engine/web_transport.h"

namespace engine {

// The real transport: libcurl's multi interface, driven from the frame loop.
// Poll() only runs the transfers as far as they can go without waiting, so the frame
// is never blocked. All requests share one cookie store; TLS peers are verified;
// redirects are followed only when the request asks; only http and https are spoken.
class CurlTransport final : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void WaitForActivity(double maxSeconds) override;
    void ClearCookies() override;

private:
    struct Transfer;

    void StartTransfer(std::shared_ptr<WebRequest> request) override;
    void PollTransfers() override;
    bool HasTransfersInFlight() const override;

    void Finish(void* easy, int curlCode);

    void* multi_ = nullptr;
    void* share_ = nullptr;
    // An idle handle on the shared store, through which the store is emptied.
    void* cookieControl_ = nullptr;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
