/*
 * Brings the server up in dependency order: content, store, GameServer, then the socket. `port` is
 * written only on success; when listening fails, dropping the last shared_ptr destroys the game
 * and its store.
 */
#include "local_server.h"

#include "content.h"
#include "game_server.h"
#include "store.h"

namespace server {

std::shared_ptr<GameServer> StartServer(const std::string& dbPath, const std::string& contentDir,
                                        const std::string& address, int& port, std::string& error) {
    Content content;
    if (!LoadContent(contentDir, content, error)) return nullptr;
    std::unique_ptr<Store> store = OpenSqliteStore(dbPath, error);
    if (!store) return nullptr;
    auto game = std::make_shared<GameServer>(std::move(store), std::move(content));
    const int bound = game->Listen(address, port, error);
    if (bound < 0) return nullptr;
    port = bound;
    return game;
}

}  // namespace server
