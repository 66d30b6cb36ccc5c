#pragma once

#include <vector>

#include "engine/json_fields.h"
#include "home_social/news.h"

// The news service's answer: whether the ticker is on, and its messages in display order.
struct FlashNews {
    int active = 0;
    std::vector<News> news;

    FIVESHOT_FIELDS(FlashNews, active, news)
};
