/*
 * Fills a pool of message items from the last news answer and downloads a new answer while polling
 * is on. Update clears repeatDownload when it starts a download, and DownloadLoop sets it again
 * only after a success, so one request runs at a time. The answer and its start time are static
 * and outlive the component, which lets Start show held news while Update still waits out the
 * interval. Both ways of showing news keep the same order: clear the old items, populate, restart
 * the strip.
 */
#include "home_social/news_handler.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "home_social/news_message.h"
#include "presentation/preloaded_assets.h"
#include "presentation/scrolling_text.h"
#include "profile/player_manager.h"
#include "profile/remote_logger.h"
#include "profile/server_api.h"

void NewsHandler::ResetForTests() {
    newsToDisplay.reset();
    lastUpdate.reset();
}

// The new item starts inactive and joins the pool only if it carries a NewsMessage; the result is
// null without one, or when the template or holder is not set.
NewsMessage* NewsHandler::MakeItem() {
    if (!itemTemplate || !messageholder) return nullptr;
    engine::GameObject& item = engine::GameObject::Instantiate(itemTemplate, messageholder.Get());
    item.SetActive(false);
    NewsMessage* message = item.GetComponent<NewsMessage>();
    if (message) currentNews.emplace_back(message);
    return message;
}

void NewsHandler::Start() {
    repeatDownload = true;
    for (int i = 0; i < newsToCreate; ++i) MakeItem();
    if (!PlayerManager::Instance()) {
        RemoteLogger::LogEngineError("Can't get news because PlayerManager.instance is null. Disabling news");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // Set only once a player manager was found; until then Update does nothing.
    started_ = true;
    // A home screen made anew shows only a ticker that is plainly on.
    if (newsToDisplay && newsToDisplay->active == 1 && !newsToDisplay->news.empty()) {
        if (background) background->gameObject().SetActive(true);
        ClearOldNews();
        PopulateNews();
        Restart();
    }
}

void NewsHandler::Update() {
    if (!started_ || !repeatDownload) return;
    // With a timer of 300, a download started at second 1000 is followed by the next at 1300 or
    // later. When no answer is held yet, there is no wait.
    if (newsToDisplay && lastUpdate && engine::Time::realtimeSinceStartup() - *lastUpdate < updateTimer) return;
    repeatDownload = false;
    engine::StartCoroutine(*this, DownloadLoop());
}

engine::Routine NewsHandler::DownloadLoop() {
    auto result = engine::RunTask(GetNews(), this);
    co_await engine::WaitFor(result);
    if (!result->Failed() && result->value.value_or(false)) repeatDownload = true;
}

engine::Task<bool> NewsHandler::GetNews() {
    // Taken before the request goes out, so the interval runs from start to start, however long
    // the reply takes.
    lastUpdate = engine::Time::realtimeSinceStartup();
    const PlayerManager* player = PlayerManager::Instance();
    const std::string country = player ? PreloadedAssets::CountriesShort.At(player->nationality) : std::string();
    RequestOutcome<FlashNews> outcome = co_await ServerApi::GetNews(country, ServerApi::NewsPlatform());
    if (outcome.Failed() || !outcome.HasValue()) {
        engine::Log::Warning("News could not be downloaded: " + outcome.error);
        co_return false;
    }
    newsToDisplay = *outcome.value;
    if (ScrollingText* strip = scrollingText.Get()) strip->StopScrolling();
    // Frees the items in use first, so that PopulateNews can fill them again instead of making
    // more.
    ClearOldNews();
    if (!newsToDisplay->news.empty() && newsToDisplay->active != 0) {
        if (background) background->gameObject().SetActive(true);
        PopulateNews();
        Restart();
    } else if (background) {
        background->gameObject().SetActive(false);
    }
    co_return true;
}

void NewsHandler::ClearOldNews() {
    for (const auto& item : currentNews)
        if (NewsMessage* message = item.Get()) message->DiscardMessage();
}

void NewsHandler::PopulateNews() {
    if (!newsToDisplay) return;
    const auto& news = newsToDisplay->news;
    // The messages follow one another along the strip, the first where the strip starts; the
    // strip is as long as the window's width and all of them, so it starts again only once the
    // last one has passed.
    float along = 0.0f;
    for (size_t i = 0; i < news.size(); ++i) {
        NewsMessage* item = GetFreeNews();
        if (!item) continue;
        // This also marks the item as used, so the next GetFreeNews call passes it over. The last
        // message gets no separator.
        item->DisplayMessage(news[i], i + 1 < news.size());
        engine::RectTransform& rect = engine::RectTransform::Of(item->gameObject());
        rect.SetAnchoredPosition({along, rect.anchoredPosition().y});
        along += rect.width();
    }
    if (engine::GameObject* strip = messageholder.Get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(*strip);
        engine::GameObject* ticker = strip->parent();
        const float window = ticker ? engine::RectTransform::Of(*ticker).width() : 0.0f;
        // For a window 800 wide and messages 200 and 150 wide, the items stand at 0 and 200 and
        // the strip's size becomes 1150.
        rect.SetSizeDelta({std::max(window, 0.0f) + along, rect.sizeDelta.y});
    }
}

// The pool grows when each item is in use, so newsToCreate is a starting size and not a limit on
// the messages shown.
NewsMessage* NewsHandler::GetFreeNews() {
    for (const auto& item : currentNews)
        if (NewsMessage* message = item.Get(); message && !message->isActive) return message;
    return MakeItem();
}

void NewsHandler::Restart() {
    ScrollingText* strip = scrollingText.Get();
    if (!strip) return;
    strip->gameObject().SetActive(false);
    strip->gameObject().SetActive(true);
    strip->StarScrolling();
}
