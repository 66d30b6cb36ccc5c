#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web_transport.h"

namespace testing_support {

// A transport for tests: no network. Replies are scripted per address, every request
// sent is recorded with its fields in order, and requests complete on a later Poll()
// exactly as under the real transport.
//
// A script key matches a request when it equals the whole address, the address
// without its query, or the last part of its path ("getShopData.php" matches
// "http://host/game/getShopData.php"; "flashNews.php/" matches
// "http://host/flashNews.php/?country=NOR"). One-shot replies are used first, in the
// order queued; then the standing reply. A request with no matching script gets a 404.
class FakeTransport final : public engine::WebTransport {
public:
    struct Reply {
        long status = 200;
        std::string body;
        std::vector<engine::WebRequest::Header> headers;
        // When set, no reply arrives: the request fails with this result and error text.
        bool fails = false;
        engine::WebRequest::Result failure = engine::WebRequest::Result::ConnectionError;
        std::string error;
        // The Poll() call, counted from the send, that completes the request (at least 1).
        int polls = 1;

        static Reply Ok(std::string body);
        static Reply Status(long status, std::string body = {});
        static Reply ConnectionFailure(std::string error);
        static Reply TimedOut();
        Reply& After(int pollCount);
    };

    struct Recorded {
        std::string method;  // "GET" or "POST"
        std::string url;
        std::string body;
        std::string contentType;
        std::vector<std::pair<std::string, std::string>> fields;       // decoded form body, in order
        std::vector<std::pair<std::string, std::string>> queryFields;  // decoded query of the address, in order
        std::vector<engine::WebRequest::Header> headers;
        double timeoutSeconds = 0.0;
        int cookieClearsBefore = 0;  // ClearCookies() calls made before this request was sent

        // The first field of that name, or empty.
        std::string Field(const std::string& name) const;
        std::vector<std::string> FieldNames() const;
    };

    FakeTransport();
    ~FakeTransport() override;

    // Installs this transport as the current one until destroyed.
    void Install() { engine::WebTransport::SetCurrent(this); }

    void SetReply(const std::string& key, Reply reply);
    void QueueReply(const std::string& key, Reply reply);

    const std::vector<Recorded>& Requests() const { return recorded_; }
    // The requests whose address matches the key, in the order sent.
    std::vector<Recorded> RequestsTo(const std::string& key) const;
    void ClearRecorded() { recorded_.clear(); }
    int CookieClears() const { return cookieClears_; }
    int PollCount() const { return pollCount_; }

    void WaitForActivity(double maxSeconds) override;
    void ClearCookies() override { ++cookieClears_; }

    static bool KeyMatches(const std::string& key, const std::string& url);

private:
    struct Pending {
        std::shared_ptr<engine::WebRequest> request;
        Reply reply;
        int pollsLeft = 1;
    };
    struct Script {
        std::deque<Reply> once;
        bool hasStanding = false;
        Reply standing;
    };

    void StartTransfer(std::shared_ptr<engine::WebRequest> request) override;
    void PollTransfers() override;
    bool HasTransfersInFlight() const override { return !pending_.empty(); }

    Reply TakeReply(const std::string& url);

    std::vector<std::pair<std::string, Script>> scripts_;
    std::vector<Pending> pending_;
    std::vector<Recorded> recorded_;
    int cookieClears_ = 0;
    int pollCount_ = 0;
};

}  // namespace testing_support
