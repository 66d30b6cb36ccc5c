// The news of flashNews.php as the ticker shows it: the reply read as the news layer's client reads it, each
// message on a ticker item (bold added as markup, the server's own markup kept) and its label's runs.

#include <string>

#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "home_social/flash_news.h"
#include "home_social/news_message.h"

FIVESHOT_FUZZ_TARGET(news) {
    engine::JsonResult<FlashNews> read = engine::JsonFields::Read<FlashNews>(input, engine::KeyMatch::IgnoreCase);
    if (read.Failed() || !read.HasValue()) return;
    const FlashNews& news = *read.value;
    fuzz::CheckRoundTrip(news, engine::KeyMatch::IgnoreCase);

    engine::GameObject& item = engine::GameObject::Create("NewsItem");
    NewsMessage& message = item.AddComponent<NewsMessage>();
    engine::Label& label = engine::GameObject::Create("Text", &item).AddComponent<engine::Label>();
    message.messageText = &label;
    message.separator = &engine::GameObject::Create("Separator", &item);
    for (std::size_t i = 0; i < news.news.size() && i < 64; ++i) {
        message.DisplayMessage(news.news[i], i + 1 < news.news.size());
        fuzz::Check(message.isActive, "a shown message is in use");
        std::string runs;
        for (const engine::RichText::Run& run : engine::RichText::Parse(label.text())) runs += run.text;
        fuzz::Check(runs == label.PlainText(), "the runs of the ticker's text hold its text without markup");
        message.DiscardMessage();
    }
    engine::GameObject::Destroy(&item);
}
