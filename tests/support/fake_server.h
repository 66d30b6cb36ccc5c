#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A scripted game server on loopback for end-to-end runs of the real transport.
// It binds 127.0.0.1 on a free port and serves on its own threads; routes are set per
// test; every request is recorded (method, path, query and form fields in order,
// headers). Every method is safe from any thread. Handlers run on a server thread,
// so they must only touch what they capture by value or guard themselves.
class FakeServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string path;   // decoded, with its leading "/"
        std::string query;  // raw text after "?", empty without one
        Fields queryFields;
        Fields fields;  // decoded form body (application/x-www-form-urlencoded), in order
        std::string body;
        Fields headers;

        std::string Field(const std::string& name) const;
        std::vector<std::string> FieldNames() const;
        // The first header of that name (letter case ignored), or empty.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain; charset=utf-8";
        Fields headers;
        double delaySeconds = 0.0;  // wait before answering (or before dropping)
        bool drop = false;          // close the connection without any reply
        // When set, the body is this many bytes of `streamFill`, sent in chunks without a length.
        std::size_t streamedBytes = 0;
        char streamFill = ' ';

        static Reply Ok(std::string body);
        static Reply Status(int status, std::string body = {});
        static Reply Dropped();
        // A chunked body of `bytes` bytes (`fill` repeated), for replies too large to hold.
        static Reply Streamed(std::size_t bytes, char fill);
        Reply& Delayed(double seconds);
        Reply& WithHeader(std::string name, std::string value);
    };

    using Handler = std::function<Reply(const Request&)>;

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;
    int Port() const { return port_; }

    // Paths are given with or without the leading "/" ("getShopData.php"). A request
    // to a path without a route gets 404 "Not Found".
    void Route(const std::string& path, Handler handler);
    void Route(const std::string& path, Reply reply);

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    std::size_t RequestCount() const;
    // Bytes of streamed bodies written so far (a client that stops the transfer stops it early).
    std::size_t StreamedBytesSent() const;
    void ClearRequests();

private:
    class Impl;

    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace testing_support
