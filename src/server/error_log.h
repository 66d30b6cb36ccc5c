#pragma once

#include <string>

#include "store.h"

namespace server {

// The newest `count` entries of the error log the clients sent (logError.php), oldest first, one
// a line: the moment in UTC, the player (-1: none known) and the message. A message is the
// client's text: control characters and backslashes are written as escapes, so that a message
// can neither break the lines nor reach the terminal as a control sequence.
std::string ErrorLogReport(Transaction& tx, int count);

}  // namespace server
