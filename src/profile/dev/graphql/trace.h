#pragma once

#include <string>

#include "engine/json_fields.h"

namespace Modules::GraphQL {

// One frame of a GraphQL error's server-side trace.
struct Trace {
    std::string file;
    int line = 0;
    std::string function;
    std::string call;

    FIVESHOT_FIELDS(Trace, file, line, function, call)
};

}  // namespace Modules::GraphQL
