/*
 * Serves canned HTTP replies from a background thread, so a benchmark can drive the real client
 * without an outside server. The constructor opens the socket and starts the thread, which takes
 * one connection at a time, reads the request, looks its path up in the table and closes. The
 * destructor stops the thread and waits for it. The table is filled before the thread starts and
 * not changed afterwards, so it needs no lock.
 */
#pragma once

// A game server for the benchmarks: answers every script at once from a fixed table.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "fiveshot_version.h"

namespace bench_support {

// A minimal HTTP/1.1 server on loopback: one fixed body per path, connection closed after each reply.
class LoopbackGameServer {
public:
    explicit LoopbackGameServer(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below for BaseUrl.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the other members are set, as Serve uses
        // them at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackGameServer() {
        // Set before the shutdown: that wakes the blocked accept with an error, and Serve must
        // then find the flag up to leave its loop.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve() {
        while (!stopping_) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            std::string request;
            char buffer[4096];
            // Read the head and as much body as Content-Length says.
            while (true) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
                const auto headEnd = request.find("\r\n\r\n");
                if (headEnd == std::string::npos) {
                    continue;
                }
                std::size_t bodyLength = 0;
                const auto lengthAt = request.find("Content-Length: ");
                // A match past the head belongs to the body and is ignored. The name and its blank
                // take 16 characters, so "Content-Length: 27" yields 27.
                if (lengthAt != std::string::npos && lengthAt < headEnd) {
                    bodyLength = std::stoul(request.substr(lengthAt + 16));
                }
                // The 4 is the blank line that ends the head. Without a length header the request
                // is complete right there.
                if (request.size() >= headEnd + 4 + bodyLength) {
                    break;
                }
            }
            // Skips the blank and the leading slash, so table keys have no slash in front: "POST
            // /what.php?x=1" gives 6 and 14, hence "what.php".
            const auto pathStart = request.find(' ') + 2;
            const auto pathEnd = request.find_first_of(" ?", pathStart);
            const std::string path = request.substr(pathStart, pathEnd - pathStart);
            const auto it = replies_.find(path);
            // A path not in the table gets a 404 with an empty body, while a key with an empty
            // value still answers 200.
            const std::string body = it != replies_.end() ? it->second : std::string();
            std::ostringstream reply;
            reply << "HTTP/1.1 " << (it != replies_.end() ? "200 OK" : "404 Not Found")
                  << "\r\nContent-Length: " << body.size() << "\r\nConnection: close\r\n\r\n"
                  << body;
            const std::string text = reply.str();
            ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    std::map<std::string, std::string> replies_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor's thread writes it while Serve reads it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

inline std::map<std::string, std::string> KnownPlayerReplies() {
    return {
        {"checkVersion_android.php", std::string("0;") + FIVESHOT_VERSION},
        {"what.php", "Norway;12"},
        {"getBoxesPreviews.php", R"({"BoxPreviews": []})"},
        {"getPlayerProfile.php", R"({"userID": 42, "language": "en", "nationality": 12})"},
        {"getEquipment.php", R"({"equipList": []})"},
        {"getCurrentChallange.php", R"({"Challange": []})"},
        {"getShopData.php", R"({"DailyDeals": [], "ResetTime": "2030-01-01 00:00:00"})"},
        {"getPlayerBoxes.php", R"({"boxList": []})"},
        {"getStageRewards.php", R"({"StageInfo": []})"},
        {"getSeasonRecap.php", ""},
        {"getNationRanking.php", R"({"MyPosition": 1, "PlayerInfo": []})"},
        {"CountryColors.JSON", R"({"items": []})"},
        {"logError.php", ""},
    };
}

}  // namespace bench_support
