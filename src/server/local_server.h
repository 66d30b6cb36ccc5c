#pragma once

#include <memory>
#include <string>

namespace server {

class GameServer;

// Opens the database at `dbPath` and the content of `contentDir`, and serves on `address`:`port`
// (0: a free port). Null, with the reason, when any of it fails; `port` then holds the bound port.
std::shared_ptr<GameServer> StartServer(const std::string& dbPath, const std::string& contentDir,
                                        const std::string& address, int& port, std::string& error);

}  // namespace server
