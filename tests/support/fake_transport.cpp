/*
 * Stands in for the network by answering web requests from scripted replies. Starting a transfer
 * records the request and picks its reply at once, then holds both as pending. Each poll counts
 * the pending transfers down and completes those that are due, with a reply or a failure. Replies
 * are found by key through MatchRank, where a more specific key wins and queued replies are used
 * before the standing one.
 */
#include "support/fake_transport.h"

#include <algorithm>

#include "engine/url.h"
#include "engine/web_form.h"

namespace testing_support {

namespace {

std::string WithoutQuery(const std::string& url) {
    const std::size_t mark = url.find('?');
    return mark == std::string::npos ? url : url.substr(0, mark);
}

// 3: whole address, 2: address without query, 1: end of the path, 0: no match.
int MatchRank(const std::string& key, const std::string& url) {
    // For an address ending in "/api/shop.php?id=1", the key "shop.php" ranks 1 because a slash
    // comes before it, while "op.php" ranks 0 because an "h" does.
    if (key == url) return 3;
    const std::string path = WithoutQuery(url);
    if (key == path) return 2;
    // The path must be strictly longer than the key, so that there is a character before the match
    // to look at.
    if (!key.empty() && path.size() > key.size() && path.compare(path.size() - key.size(), key.size(), key) == 0 &&
        (key.front() == '/' || path[path.size() - key.size() - 1] == '/')) {
        return 1;
    }
    return 0;
}

}  // namespace

FakeTransport::Reply FakeTransport::Reply::Ok(std::string body) {
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

FakeTransport::Reply FakeTransport::Reply::Status(long status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

FakeTransport::Reply FakeTransport::Reply::ConnectionFailure(std::string error) {
    Reply reply;
    // The fails flag, not the zero status, is what makes PollTransfers report a failure.
    reply.status = 0;
    reply.fails = true;
    reply.failure = engine::WebRequest::Result::ConnectionError;
    reply.error = std::move(error);
    return reply;
}

FakeTransport::Reply FakeTransport::Reply::TimedOut() {
    // Differs from other connection failures by its text alone; no real time passes.
    return ConnectionFailure("Operation timed out after 30000 milliseconds with 0 bytes received");
}

FakeTransport::Reply& FakeTransport::Reply::After(int pollCount) {
    // The count includes the completing poll: 1 completes on the first poll, 3 on the third.
    // Smaller values are raised to 1.
    polls = std::max(1, pollCount);
    return *this;
}

std::string FakeTransport::Recorded::Field(const std::string& name) const {
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) return value;
    }
    return {};
}

std::vector<std::string> FakeTransport::Recorded::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

FakeTransport::FakeTransport() = default;

FakeTransport::~FakeTransport() {
    // Requests still in flight are failed, so that their holders are not left waiting for a
    // transport that is gone.
    for (auto& pending : pending_) {
        CompleteWithFailure(*pending.request, engine::WebRequest::Result::ConnectionError, std::string(kShutDownError));
    }
}

bool FakeTransport::KeyMatches(const std::string& key, const std::string& url) { return MatchRank(key, url) > 0; }

void FakeTransport::SetReply(const std::string& key, Reply reply) {
    for (auto& [scriptKey, script] : scripts_) {
        // Keys are compared as exact text here, so "shop.php" and "/shop.php" are separate
        // scripts. Replacing the standing reply leaves queued ones in place.
        if (scriptKey == key) {
            script.hasStanding = true;
            script.standing = std::move(reply);
            return;
        }
    }
    Script script;
    script.hasStanding = true;
    script.standing = std::move(reply);
    scripts_.emplace_back(key, std::move(script));
}

void FakeTransport::QueueReply(const std::string& key, Reply reply) {
    for (auto& [scriptKey, script] : scripts_) {
        if (scriptKey == key) {
            // Queued replies are used once each, in the order they were added.
            script.once.push_back(std::move(reply));
            return;
        }
    }
    Script script;
    script.once.push_back(std::move(reply));
    scripts_.emplace_back(key, std::move(script));
}

std::vector<FakeTransport::Recorded> FakeTransport::RequestsTo(const std::string& key) const {
    std::vector<Recorded> matching;
    for (const Recorded& recorded : recorded_) {
        if (KeyMatches(key, recorded.url)) matching.push_back(recorded);
    }
    return matching;
}

void FakeTransport::WaitForActivity(double /*maxSeconds*/) {
    // Nothing travels anywhere: the next Poll decides what completes.
}

FakeTransport::Reply FakeTransport::TakeReply(const std::string& url) {
    Script* best = nullptr;
    int bestRank = 0;
    for (auto& [key, script] : scripts_) {
        const int rank = MatchRank(key, url);
        // Scripts with nothing left to give are skipped, so a less specific key can take over.
        // With one reply queued for the full address and a standing one for "shop.php", the first
        // request gets the queued reply and the second the standing one. On equal rank the key
        // added first wins.
        if (rank > bestRank && (!script.once.empty() || script.hasStanding)) {
            best = &script;
            bestRank = rank;
        }
    }
    if (best == nullptr) return Reply::Status(404, "no reply scripted for " + url);
    if (!best->once.empty()) {
        Reply reply = std::move(best->once.front());
        best->once.pop_front();
        return reply;
    }
    // Returned as a copy, so it can answer any number of requests.
    return best->standing;
}

void FakeTransport::StartTransfer(std::shared_ptr<engine::WebRequest> request) {
    Recorded recorded;
    recorded.method = std::string(request->MethodName());
    recorded.url = request->Url();
    recorded.body = request->Body();
    recorded.contentType = request->ContentType();
    if (request->GetMethod() == engine::WebRequest::Method::Post &&
        request->ContentType() == engine::WebForm::kContentType) {
        recorded.fields = engine::DecodeFormFields(request->Body());
    }
    if (const std::size_t mark = recorded.url.find('?'); mark != std::string::npos) {
        recorded.queryFields = engine::DecodeFormFields(std::string_view(recorded.url).substr(mark + 1));
    }
    recorded.headers = request->RequestHeaders();
    recorded.timeoutSeconds = EffectiveTimeout(*request);
    // Notes how many cookie clears came before this request, so a test can check their order.
    recorded.cookieClearsBefore = cookieClears_;
    recorded_.push_back(std::move(recorded));

    Pending pending;
    // The reply is fixed now, so later script changes do not affect this transfer. This must come
    // before the request is moved away below.
    pending.reply = TakeReply(request->Url());
    pending.pollsLeft = std::max(1, pending.reply.polls);
    pending.request = std::move(request);
    pending_.push_back(std::move(pending));
}

void FakeTransport::PollTransfers() {
    ++pollCount_;
    // Due transfers are moved out before any is completed. A completion that starts another
    // transfer adds to pending_, which would upset a loop over it; the new transfer waits for a
    // later poll.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->pollsLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : due) {
        if (pending.reply.fails) {
            CompleteWithFailure(*pending.request, pending.reply.failure, pending.reply.error);
        } else {
            CompleteWithReply(*pending.request, pending.reply.status, pending.reply.body, pending.reply.headers);
        }
    }
}

}  // namespace testing_support
