#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "home_social/flash_news.h"

namespace engine {
class Image;
}

class NewsMessage;
class ScrollingText;

// The news ticker of the home screen: asks the news service for the messages of the
// player's country and platform, scrolls them across the screen and asks again every
// `updateTimer` seconds. The last answer is kept for the whole run, so a home screen made
// after a race shows it at once. A failed download stops the polling until the home
// scene is loaded again.
class NewsHandler : public engine::Component {
public:
    static inline std::optional<FlashNews> newsToDisplay;
    // The engine's real clock when the last download started.
    static inline std::optional<double> lastUpdate;

    bool repeatDownload = false;
    std::vector<engine::Handle<NewsMessage>> currentNews;
    int newsToCreate = 3;
    int updateTimer = 300;
    engine::Handle<engine::Image> background;
    engine::Handle<ScrollingText> scrollingText;
    engine::Prefab itemTemplate;
    engine::Handle<engine::GameObject> messageholder;

    void Start() override;
    void Update() override;

    engine::Task<bool> GetNews();
    void ClearOldNews();
    void PopulateNews();
    NewsMessage* GetFreeNews();

    // Forgets the answer kept across home screens (tests, reload).
    static void ResetForTests();

private:
    engine::Routine DownloadLoop();
    void ShowHeld();
    void Restart();
    NewsMessage* MakeItem();

    bool started_ = false;
};
