#pragma once

// A fake game server's box slots: the boxes it sends and the box scripts that change them
// on its own clock, as the game server would.

#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "home/home_fixture.h"
#include "profile/server_date_time.h"

namespace home_test {

inline std::string UtcText(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

struct ServerBox {
    int slot = 1;
    int stars = 5;
    std::int64_t unlock = 0;  // 0: not started

    std::string Json() const {
        return R"({"Slot": )" + std::to_string(slot) + R"(, "Sport": 1, "ID": 11, "Stage": 2, "Size": 3, "Stars": )" +
               std::to_string(stars) + R"(, "Unlock_time": )" + std::to_string(unlock) + R"(, "DateTime": ")" +
               (unlock == 0 ? std::string("1000-01-01 00:00:00") : UtcText(unlock)) + R"("})";
    }
};

// One box of three hours in the catalogue; the reveal record of a collected box.
inline constexpr const char* kBoxPreviews =
    R"({"BoxPreviews": [{"ID": 11, "Stage": 2, "Size": 3, "Name": "Golden", "Coins": 100, "Amateur": 3,
        "Professional": 1, "TimeToOpen": "3h", "TimeToOpenSec": 10800}]})";
inline constexpr const char* kOpenedBox =
    R"({"Boxes": [{"box_size": 3, "box_stage": 2, "coins": 100, "diamonds": 0,
        "cards": [{"card_id": 1, "cards_gained": 2, "cards_added": 2, "coins_gained": 0, "new_card": false}]}]})";

class BoxServer {
public:
    static constexpr std::int64_t kDuration = 10800;

    // Slot 1: idle and ready to start; slot 2: its timer has run out; slot 3: two stars short.
    BoxServer() {
        const std::int64_t now = ServerDateTime::NowUnix();
        boxes_ = {ServerBox{1, 5, 0}, ServerBox{2, 5, now - 60}, ServerBox{3, 3, 0}};
    }

    void Route(testing_support::FakeServer& server) {
        server.Route("getBoxesPreviews.php", Reply::Ok(kBoxPreviews));
        server.Route("getPlayerBoxes.php", [this](const FakeServer::Request&) { return Reply::Ok(Boxes()); });
        server.Route("openSlot.php", [this](const FakeServer::Request& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ServerBox* box = Find(std::stoi(r.Field("slot")))) box->unlock = ServerDateTime::NowUnix() + kDuration;
            return Reply::Ok("");
        });
        auto collect = [this](const FakeServer::Request& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            const int slot = std::stoi(r.Field("slot"));
            std::erase_if(boxes_, [slot](const ServerBox& b) { return b.slot == slot; });
            return Reply::Ok(collectReply);
        };
        server.Route("speedUpSlot.php", collect);
        server.Route("collectSlot.php", collect);
        server.Route("queueBox.php", Reply::Ok("queued").Delayed(0.3));
        server.Route("watchVideo.php", Reply::Ok(""));
    }

    std::string Boxes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string list;
        for (const ServerBox& b : boxes_) list += (list.empty() ? "" : ", ") + b.Json();
        return R"({"boxList": [)" + list + "]}";
    }

    std::string collectReply = kOpenedBox;

private:
    ServerBox* Find(int slot) {
        for (ServerBox& b : boxes_)
            if (b.slot == slot) return &b;
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::vector<ServerBox> boxes_;
};

// The known player with five stars required per box and the Premium Pass as asked.
inline std::string BoxProfile(int diamonds, bool premium = false) {
    return Profile(diamonds,
                   std::string(R"(, "max_box_stars": 5, "PremiumPassOwner": )") + (premium ? "true" : "false"));
}

}  // namespace home_test
