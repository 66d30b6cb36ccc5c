#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content.h"
#include "store.h"

namespace server {

// One request as the scripts see it: the script's name and its fields in the order sent (form body
// first, then the query).
struct ScriptRequest {
    std::string script;
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> fields;
};

struct ScriptReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";

    static ScriptReply Text(std::string body) { return {200, std::move(body), "text/plain; charset=utf-8"}; }
    static ScriptReply Json(std::string body) { return {200, std::move(body), "application/json"}; }
    // A refusal the client reads as text ("Error: ..."): the request reached the script, which said no.
    static ScriptReply Refused(std::string why) { return {200, "Error: " + std::move(why), "text/plain; charset=utf-8"}; }
    // A request the server cannot take at all (missing or repeated fields, an unknown player).
    static ScriptReply BadRequest(std::string why) { return {400, "Error: " + std::move(why), "text/plain; charset=utf-8"}; }
};

// A script's refusal thrown from deep inside its work; the transaction is rolled back and the
// reply goes out as it is.
struct ScriptStop {
    ScriptReply reply;
};

// Written pieces of replies, by the values each is made from: a catalogue card at one level,
// count and loadout, or one row of a ranking, is turned into JSON once and then reused. A piece is
// a pure function of its key (and of the content, fixed while the server runs), so the cache holds
// nothing the database does not say, and a server that drops it answers the same.
class FragmentCache {
public:
    template <typename Build>
    std::string Get(const std::string& key, Build&& build) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto found = pieces_.find(key);
            if (found != pieces_.end()) return found->second;
        }
        std::string piece = build();
        std::lock_guard<std::mutex> lock(mutex_);
        // Bounded: past this many bytes it starts over.
        if (bytes_ + key.size() + piece.size() > kMaxBytes) {
            pieces_.clear();
            bytes_ = 0;
        }
        if (pieces_.emplace(key, piece).second) bytes_ += key.size() + piece.size();
        return piece;
    }

private:
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> pieces_;
    std::size_t bytes_ = 0;
};

// The player a request acts for, taken from the device that sent it.
struct Player {
    std::int64_t id = 0;
    std::string firebaseId;
    std::string activeDevice;
};

class ScriptContext {
public:
    ScriptContext(Transaction& tx, const Content& content, const ScriptRequest& request, std::int64_t now,
                  std::mt19937_64& random, FragmentCache& fragments)
        : tx(tx), content(content), request(request), now(now), random(random), fragments(fragments) {}

    Transaction& tx;
    const Content& content;
    const ScriptRequest& request;
    std::int64_t now;  // the server's clock, Unix seconds
    std::mt19937_64& random;
    FragmentCache& fragments;

    // A field sent once; a repeated one stops the request, a missing one gives none.
    std::optional<std::string> Field(const std::string& name) const;
    // A field that must be there.
    std::string Required(const std::string& name) const;
    // A whole number that must be there and lie in [low, high].
    std::int64_t RequiredInt(const std::string& name, std::int64_t low, std::int64_t high) const;
    std::optional<double> OptionalNumber(const std::string& name) const;

    // The player of the sending device, checked against the `userID` field when the request
    // carries one: a device that another device took over meets "MultiLogin Detected", and a
    // request naming another player's id is refused.
    Player Session() const;
    // The player of the sending device under the same device and multi-login rule, for the
    // scripts whose `userID` names the player acted on rather than the sender.
    Player DevicePlayer() const;
    // The same, except that a device without a player yet (the tutorial before registration,
    // sending userID -1) gives none instead of a refusal.
    std::optional<Player> SessionOrNewDevice() const;

    int RandomInt(int low, int high) const;  // inclusive
};

using Script = std::function<ScriptReply(ScriptContext&)>;

struct ServerOptions {
    // Added to the real clock (tests move time on without waiting).
    std::int64_t clockOffsetSeconds = 0;
    std::uint64_t seed = 0;  // 0: from the clock
    // A clock that stands still at this moment (Unix seconds) but for AdvanceClock; 0: the real clock.
    std::int64_t fixedClock = 0;
};

// The game server: every script the client calls, each run in one transaction of the store.
class GameServer {
public:
    GameServer(std::unique_ptr<Store> store, Content content, ServerOptions options = {});
    ~GameServer();

    ScriptReply Handle(const ScriptRequest& request);

    // Serves HTTP on `address`:`port` (0: a free port) on its own threads; the bound port, or -1
    // with the reason.
    int Listen(const std::string& address, int port, std::string& error);
    void Stop();

    void AdvanceClock(std::int64_t seconds);
    std::int64_t Now() const;
    const Content& content() const { return content_; }
    Store& store() { return *store_; }

private:
    std::unique_ptr<Store> store_;
    Content content_;
    ServerOptions options_;
    std::atomic<std::int64_t> clockOffset_;
    std::map<std::string, Script> scripts_;
    std::mt19937_64 random_;
    FragmentCache fragments_;
    struct Http;
    std::unique_ptr<Http> http_;
};

// Registration of the scripts, by area.
void AddStartupScripts(std::map<std::string, Script>& scripts);
void AddMatchScripts(std::map<std::string, Script>& scripts);
void AddBoxScripts(std::map<std::string, Script>& scripts);
void AddCardScripts(std::map<std::string, Script>& scripts);
void AddShopScripts(std::map<std::string, Script>& scripts);
void AddProgressScripts(std::map<std::string, Script>& scripts);
void AddSeasonScripts(std::map<std::string, Script>& scripts);
void AddChampionshipScripts(std::map<std::string, Script>& scripts);
void AddTournamentScripts(std::map<std::string, Script>& scripts);

// The match record of a race at venue number `venue`: the player's entry and rivals drawn around
// the player's loadout power in `discipline`, the whole field moved by `rivalShift` (a share of
// that power: -0.4 draws rivals about 40 % weaker).
nlohmann::ordered_json MatchRecord(ScriptContext& c, std::int64_t player, int discipline, int venue,
                                   double rivalShift = 0);
void AddTeamScripts(std::map<std::string, Script>& scripts);
void AddAccountScripts(std::map<std::string, Script>& scripts);

// A finished race's progress on the player's current season task.
void AddTaskProgress(ScriptContext& c, std::int64_t player, int discipline, int place);

}  // namespace server
