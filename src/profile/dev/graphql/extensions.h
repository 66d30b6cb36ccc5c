/*
 * Carries an error's category, read and written by its field name.
 */
#pragma once

#include <string>

#include "engine/json_fields.h"

namespace Modules::GraphQL {

struct Extensions {
    std::string category;

    FIVESHOT_FIELDS(Extensions, category)
};

}  // namespace Modules::GraphQL
