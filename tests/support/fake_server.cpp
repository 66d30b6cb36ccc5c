/*
 * Runs a real HTTP server on a loopback port and answers it from a table of routes. Get and Post
 * requests go through Impl::Serve, which records the request, looks up and runs the handler, waits
 * out any delay, and then replies, streams or cuts the connection. The test's thread and the
 * server's threads share the routes and the record under one mutex, while the stop flag and the
 * streamed byte count are atomics. Construction returns after waiting for the listener to run, and
 * destruction stops and joins it.
 */
#include "support/fake_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// The server's own decoder, deliberately apart from the client's encoder so that a
// fault in one is not hidden by the same fault in the other.
std::string Decode(std::string_view text) {
    // Gives the value of a hex digit, or -1 for another character, which makes Decode keep the
    // percent sign as plain text.
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For example "a%2Bb+c%" becomes "a+b c%": the escape gives a plus, the bare plus a space,
        // and the last percent sign has no two digits after it, so it is copied.
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits on "&" before decoding, so an escaped "&" or "=" stays inside its name or value. Order
// and repeated names are kept.
FakeServer::Fields DecodeFields(std::string_view encoded) {
    FakeServer::Fields fields;
    std::size_t start = 0;
    // In "a=1&&b" the pieces are "a=1", an empty one that is skipped, and "b", which gets an empty
    // value. The last piece ends at size 6, so start becomes 7 and the loop ends.
    while (start <= encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string_view::npos) end = encoded.size();
        const std::string_view piece = encoded.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t eq = piece.find('=');
            fields.emplace_back(Decode(piece.substr(0, eq)),
                                eq == std::string_view::npos ? std::string() : Decode(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Makes "getShopData.php" and "/getShopData.php" the same route key; an empty path becomes "/".
std::string NormalisePath(const std::string& path) { return !path.empty() && path[0] == '/' ? path : "/" + path; }

// Returns the IPv4 port of the socket's own end, or of the far end when peer is set. Descriptors
// that are not connected IPv4 sockets yield -1 for the far end, which matches no real port.
int LocalPort(int fd, bool peer) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    const int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                        : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (rc != 0 || address.ss_family != AF_INET) return -1;
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// The HTTP library hands a handler no socket, so the connection of a request is found
// among this process's descriptors by its two ports, and shut down without a reply.
void DropConnection(int serverPort, int clientPort) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        // A client in this same process holds a socket with the two ports the other way round, so
        // only the server's end matches.
        if (LocalPort(fd, false) == serverPort && LocalPort(fd, true) == clientPort) {
            // Shutting down ends the traffic but leaves the descriptor open, since the HTTP
            // library still owns it and will close it.
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

}  // namespace

// Returns the first value of that name. A missing field and an empty one look the same here;
// FieldNames tells them apart.
std::string FakeServer::Request::Field(const std::string& name) const {
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) return value;
    }
    return {};
}

std::vector<std::string> FakeServer::Request::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

std::string FakeServer::Request::Header(const std::string& name) const {
    for (const auto& [headerName, value] : headers) {
        if (EqualsNoCase(headerName, name)) return value;
    }
    return {};
}

// Tells a header sent with an empty value from one that was not sent, which Header cannot.
bool FakeServer::Request::HasHeader(const std::string& name) const {
    for (const auto& header : headers) {
        if (EqualsNoCase(header.first, name)) return true;
    }
    return false;
}

FakeServer::Reply FakeServer::Reply::Ok(std::string body) {
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

FakeServer::Reply FakeServer::Reply::Status(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

FakeServer::Reply FakeServer::Reply::Dropped() {
    Reply reply;
    reply.drop = true;
    return reply;
}

// With zero bytes the reply counts as an ordinary one, and Serve sends its empty body.
FakeServer::Reply FakeServer::Reply::Streamed(std::size_t bytes, char fill) {
    Reply reply;
    reply.streamedBytes = bytes;
    reply.streamFill = fill;
    return reply;
}

// Returns the reply itself so that calls can be chained. On a temporary, the result must be passed
// on or copied within the same statement.
FakeServer::Reply& FakeServer::Reply::Delayed(double seconds) {
    delaySeconds = seconds;
    return *this;
}

FakeServer::Reply& FakeServer::Reply::WithHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

// State shared by the test's thread and the server's threads. The mutex guards routes and
// requests; the two atomics are read without it. It lives on the heap, so references held by the
// server's callbacks stay valid.
class FakeServer::Impl {
public:
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> streamedBytesSent{0};
    int port = 0;

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, Handler>> routes;
    std::vector<Request> requests;

    // Handles one request on a server thread. The body comes as a parameter because the Post route
    // reads it through a content reader instead of finding it in the request.
    void Serve(const httplib::Request& in, const std::string& body, httplib::Response& out) {
        Request request;
        request.method = in.method;
        request.path = in.path;
        // Taken from the raw target, so the query is still encoded and passes through this file's
        // own decoder.
        if (const std::size_t mark = in.target.find('?'); mark != std::string::npos) {
            request.query = in.target.substr(mark + 1);
            request.queryFields = DecodeFields(request.query);
        }
        request.body = body;
        for (const auto& [name, value] : in.headers) request.headers.emplace_back(name, value);
        // A prefix test, so that a content type followed by "; charset=utf-8" still counts as a
        // form.
        if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            request.fields = DecodeFields(body);
        }

        Handler handler;
        {
            // The handler is copied out and run after the lock is released, so it may call Route
            // or Requests on this server without deadlocking. The request is recorded first, so
            // even one that is dropped or has no route shows up.
            std::lock_guard lock(mutex);
            requests.push_back(request);
            for (const auto& [path, routeHandler] : routes) {
                if (path == request.path) handler = routeHandler;
            }
        }
        const Reply reply = handler ? handler(request) : Reply::Status(404, "Not Found");

        // Waited in short steps so that stopping the server never waits out a long delay.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
        while (!stopping && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Stopping during the delay is treated as a drop, so the client gets a cut connection and
        // not the scripted reply.
        if (reply.drop || stopping) {
            DropConnection(port, in.remote_port);
            return;
        }
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        if (reply.streamedBytes == 0) {
            out.set_content(reply.body, reply.contentType);
            return;
        }
        const std::size_t total = reply.streamedBytes;
        const std::string chunk(64 * 1024, reply.streamFill);
        // The provider runs after Serve has returned, so it holds its own copies of the total and
        // the chunk. A body of 150000 bytes goes out as 65536, 65536 and 18928 bytes, and the next
        // call finds the offset at the total and ends the body.
        out.set_chunked_content_provider(reply.contentType,
                                         [this, total, chunk](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset >= total || stopping) {
                                                 sink.done();
                                                 return true;
                                             }
                                             const std::size_t length = std::min(chunk.size(), total - offset);
                                             // A false write means the client went away: stop sending.
                                             if (!sink.write(chunk.data(), length)) return false;
                                             // Counted after a successful write, so a refused
                                             // chunk is not included.
                                             streamedBytesSent += length;
                                             return true;
                                         });
    }
};

FakeServer::FakeServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.server.Get(".*",
                    [&impl](const httplib::Request& in, httplib::Response& out) { impl.Serve(in, in.body, out); });
    // Posts read their body themselves: the library would refuse form bodies past 8 KB.
    impl.server.Post(".*",
                     [&impl](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& reader) {
                         std::string body;
                         reader([&body](const char* data, std::size_t length) {
                             body.append(data, length);
                             return true;
                         });
                         impl.Serve(in, body, out);
                     });
    // Idle keep-alive connections are closed soon, so stopping never waits long for them.
    impl.server.set_keep_alive_timeout(1);
    // Binding happens before the thread starts, so the port is known and a failure can be thrown
    // while there is no thread to join.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) throw std::runtime_error("the fake server could not bind a loopback port");
    port_ = impl.port;
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() only takes effect once the server runs, so wait for that before going on.
    for (int i = 0; i < 2000 && !impl.server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeServer::~FakeServer() {
    // Set before stop() so that delayed handlers and streams leave their loops and the join does
    // not wait for them. The join must come before Impl is destroyed, because the server thread
    // uses it.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string FakeServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Setting a path again replaces its handler, so each key appears once. A request already being
// served keeps the handler it copied.
void FakeServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    const std::string key = NormalisePath(path);
    for (auto& [routePath, routeHandler] : impl_->routes) {
        if (routePath == key) {
            routeHandler = std::move(handler);
            return;
        }
    }
    impl_->routes.emplace_back(key, std::move(handler));
}

void FakeServer::Route(const std::string& path, Reply reply) {
    // The handler owns a copy of the reply and returns a fresh copy for each request.
    Route(path, Handler([reply](const Request&) { return reply; }));
}

std::size_t FakeServer::StreamedBytesSent() const { return impl_->streamedBytesSent; }

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<FakeServer::Request> FakeServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<FakeServer::Request> FakeServer::RequestsTo(const std::string& path) const {
    const std::string key = NormalisePath(path);
    std::lock_guard lock(impl_->mutex);
    std::vector<Request> matching;
    for (const Request& request : impl_->requests) {
        // The recorded path has no query, so a path given here must not have one either.
        if (request.path == key) matching.push_back(request);
    }
    return matching;
}

std::size_t FakeServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

void FakeServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

}  // namespace testing_support
