#pragma once

#include <string>
#include <vector>

#include "engine/json_fields.h"
#include "profile/dev/graphql/extensions.h"
#include "profile/dev/graphql/trace.h"

namespace Modules::GraphQL {

// One error of a GraphQL reply.
struct Error {
    std::string message;
    std::vector<Trace> trace;
    std::string debugMessage;
    Extensions extensions;

    FIVESHOT_FIELDS(Error, message, trace, debugMessage, extensions)

    // Indented JSON without its empty members.
    std::string ToString() const;
};

}  // namespace Modules::GraphQL
