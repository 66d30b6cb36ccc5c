/*
 * Answers script requests, either handed to Handle directly or arriving over HTTP through Listen.
 * Handle finds the script by name, opens a transaction, gives the script a ScriptContext and
 * commits only when the reply is no refusal. The context's field readers and player lookups end a
 * request early by throwing ScriptStop, which Handle turns into the reply. The scripts are
 * registered and the computer players and teams seeded in the constructor, before a request can
 * arrive, and Stop joins the serving thread before the HTTP state goes.
 */
#include "game_server.h"

#include "players.h"
#include "teams.h"

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <thread>

namespace server {
namespace {

// No field the client sends comes near this; a larger body is refused before any script runs.
constexpr std::size_t kMaxBodyBytes = 256 * 1024;

}  // namespace

std::optional<std::string> ScriptContext::Field(const std::string& name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : request.fields) {
        if (key != name) continue;
        // The client sends some fields twice with the same value (the device id of the profile
        // request and its multi-login fields); two different values are a forged request.
        if (found && *found != value) throw ScriptStop{ScriptReply::BadRequest("field " + name + " given twice")};
        found = value;
    }
    return found;
}

std::string ScriptContext::Required(const std::string& name) const {
    std::optional<std::string> value = Field(name);
    if (!value) throw ScriptStop{ScriptReply::BadRequest("missing field " + name)};
    return *value;
}

std::int64_t ScriptContext::RequiredInt(const std::string& name, std::int64_t low, std::int64_t high) const {
    const std::string text = Required(name);
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be the number: "12x" converts to 12 but uses 2 of 3 characters and is
    // refused. Empty or overflowing text makes stoll throw, which leaves `used` at 0.
    if (used == 0 || used != text.size() || value < low || value > high)
        throw ScriptStop{ScriptReply::BadRequest("field " + name + " must be a whole number in " +
                                                 std::to_string(low) + ".." + std::to_string(high))};
    return value;
}

std::optional<double> ScriptContext::OptionalNumber(const std::string& name) const {
    const std::optional<std::string> text = Field(name);
    if (!text) return std::nullopt;
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(*text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod also reads "nan" and "inf" as numbers, so the finite check is what keeps them from the
    // scripts.
    if (used == 0 || used != text->size() || !std::isfinite(value))
        throw ScriptStop{ScriptReply::BadRequest("field " + name + " must be a number")};
    return value;
}

Player ScriptContext::DevicePlayer() const {
    const std::string device = Required("deviceID");
    const auto rows = tx.Query(
        "SELECT p.id, p.firebase_id, p.active_device FROM devices d JOIN players p ON p.id = d.player_id "
        "WHERE d.device_id = ?",
        {device});
    if (rows.empty()) throw ScriptStop{{403, "Error: this device has no player", "text/plain; charset=utf-8"}};
    Player player{rows[0].Int(0), rows[0].Text(1), rows[0].Text(2)};
    // The device row still exists after a takeover, so finding the player is not enough: the
    // device must also be the player's active one. This reply has status 200, and because it is
    // thrown, Handle skips the commit.
    if (player.activeDevice != device) throw ScriptStop{ScriptReply::Text("MultiLogin Detected")};
    return player;
}

Player ScriptContext::Session() const {
    const Player player = DevicePlayer();
    // Without a `userID` the device alone decides. The ids are compared as text, so "07" does not
    // match player 7.
    if (const auto claimed = Field("userID"); claimed && *claimed != std::to_string(player.id))
        throw ScriptStop{{403, "Error: the request names another player", "text/plain; charset=utf-8"}};
    return player;
}

std::optional<Player> ScriptContext::SessionOrNewDevice() const {
    const std::string device = Required("deviceID");
    const auto claimed = Field("userID");
    // None is returned only when both hold: no id is claimed and the device is not registered.
    // Every other case goes through Session and its checks, so an unknown device that claims an id
    // gets a refusal.
    if ((!claimed || *claimed == "-1") &&
        tx.Query("SELECT player_id FROM devices WHERE device_id = ?", {device}).empty())
        return std::nullopt;
    return Session();
}

int ScriptContext::RandomInt(int low, int high) const {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// `ended` lets Listen's wait finish even if the loop returns before it was ever seen running.
struct GameServer::Http {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> ended{false};  // the loop has returned
};

GameServer::GameServer(std::unique_ptr<Store> store, Content content, ServerOptions options)
    : store_(std::move(store)), content_(std::move(content)), options_(options),
      clockOffset_(options.clockOffsetSeconds) {
    // A nonzero seed makes the sequence of draws repeatable; 0 takes one from the steady clock.
    random_.seed(options_.seed ? options_.seed
                               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    AddStartupScripts(scripts_);
    AddMatchScripts(scripts_);
    AddBoxScripts(scripts_);
    AddCardScripts(scripts_);
    AddShopScripts(scripts_);
    AddProgressScripts(scripts_);
    AddSeasonScripts(scripts_);
    AddChampionshipScripts(scripts_);
    AddTournamentScripts(scripts_);
    AddTeamScripts(scripts_);
    AddAccountScripts(scripts_);
    // Players and teams are seeded in separate transactions, so a storage failure in one does not
    // undo or prevent the other. Now() is usable here because the options and the clock offset are
    // already initialised.
    try {
        auto tx = store_->Begin();
        SeedComputerPlayers(*tx, content_, Now());
        tx->Commit();
    } catch (const StoreError& failed) {
        // The rankings stay without computer players; every script still works.
        std::fprintf(stderr, "the computer players could not be seeded: %s\n", failed.what());
    }
    try {
        auto tx = store_->Begin();
        SeedComputerTeams(*tx, content_, Now());
        tx->Commit();
    } catch (const StoreError& failed) {
        std::fprintf(stderr, "the computer teams could not be seeded: %s\n", failed.what());
    }
}

// Stopping in the destructor's body ends the serving thread while the store, content and scripts
// its handlers use still exist.
GameServer::~GameServer() { Stop(); }

std::int64_t GameServer::Now() const {
    // The offset applies to either clock: fixed at 1000 with an offset of 60, AdvanceClock(30)
    // makes this 1090.
    const std::int64_t base = options_.fixedClock > 0 ? options_.fixedClock : static_cast<std::int64_t>(std::time(nullptr));
    return base + clockOffset_.load();
}

void GameServer::AdvanceClock(std::int64_t seconds) {
    clockOffset_.fetch_add(seconds);
}

ScriptReply GameServer::Handle(const ScriptRequest& request) {
    const auto script = scripts_.find(request.script);
    if (script == scripts_.end()) return {404, "Not Found", "text/plain; charset=utf-8"};
    try {
        // The transaction lives inside the try block, so a throw destroys it uncommitted before
        // the catch clauses build their reply. The commit also comes before the return: a
        // StoreError raised there replaces the script's reply with a 500.
        auto tx = store_->Begin();
        ScriptContext context(*tx, content_, request, Now(), random_, fragments_);
        ScriptReply reply = script->second(context);
        // A refusal changes nothing, whatever the script wrote before it said no.
        if (reply.status < 400 && reply.body.rfind("Error: ", 0) != 0) tx->Commit();
        return reply;
    } catch (const ScriptStop& stop) {
        return stop.reply;
    } catch (const StoreError& failed) {
        return {500, std::string("Error: storage failed: ") + failed.what(), "text/plain; charset=utf-8"};
    } catch (const std::exception& failed) {
        return {500, std::string("Error: ") + failed.what(), "text/plain; charset=utf-8"};
    }
}

int GameServer::Listen(const std::string& address, int port, std::string& error) {
    // A second Listen replaces the first; its old thread must be joined before `http_` is
    // overwritten.
    Stop();
    http_ = std::make_unique<Http>();
    httplib::Server& http = http_->server;
    http.set_payload_max_length(kMaxBodyBytes);
    // A reply goes out in several writes: without this, each waits on the peer's delayed ACK.
    http.set_tcp_nodelay(true);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    auto serve = [this](const httplib::Request& in, httplib::Response& out) {
        ScriptRequest request;
        request.method = in.method;
        // The leading slash goes too, so "/flashNews.php/" looks up "flashNews.php".
        request.script = in.path.size() > 1 ? in.path.substr(1) : std::string();
        // "flashNews.php/" and "tournamentReset.php/" are asked for with a trailing slash.
        while (!request.script.empty() && request.script.back() == '/') request.script.pop_back();
        // The parameters are a multimap, so a field sent twice arrives twice and Field can compare
        // the values.
        for (const auto& [key, value] : in.params) request.fields.emplace_back(key, value);
        const ScriptReply reply = Handle(request);
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType);
        out.set_header("Cache-Control", "no-store");
    };
    // Both routes match every path; unknown names get their 404 from Handle.
    http.Get(R"(/.*)", serve);
    http.Post(R"(/.*)", serve);
    // bind_to_port only tells success or failure, while bind_to_any_port returns the port it
    // chose, or a negative value. Both end up as a port or -1.
    const int bound = port == 0 ? http.bind_to_any_port(address) : (http.bind_to_port(address, port) ? port : -1);
    if (bound < 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port);
        http_.reset();
        return -1;
    }
    // The socket already listens: connections wait in its backlog until the loop takes them.
    http_->thread = std::thread([this] {
        http_->server.listen_after_bind();
        http_->ended = true;
    });
    // A stop that came before the loop runs would find nothing to stop, and the loop would then
    // run on for ever: the server counts as started once its loop runs.
    while (!http_->server.is_running() && !http_->ended) std::this_thread::sleep_for(std::chrono::microseconds(50));
    return bound;
}

// Does nothing when not serving, so it can be called repeatedly. The order matters: stop() makes
// the loop return, join() waits for that, and only then may the server object go, since the thread
// still uses it and destroying a joinable std::thread terminates the process.
void GameServer::Stop() {
    if (!http_) return;
    http_->server.stop();
    if (http_->thread.joinable()) http_->thread.join();
    http_.reset();
}

}  // namespace server
