#pragma once

#include <string>

namespace server {

class Store;

// Brings the store's schema to the newest version, one migration a transaction, in order; a
// store written by a newer server is refused rather than misread.
bool Migrate(Store& store, std::string& error);

}  // namespace server
