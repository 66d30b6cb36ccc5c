#pragma once

#include <string>

namespace tournament_texts {

// The localised text of `key`; the key itself while the text store has none.
std::string Localized(const std::string& key);

}  // namespace tournament_texts
