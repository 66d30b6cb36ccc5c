#pragma once

#include <string>

#include "engine/json_fields.h"

// One message of the news ticker.
struct News {
    std::string text;
    int highlight = 0;  // 1 = bold

    FIVESHOT_FIELDS(News, text, highlight)
};
