/*
 * Creates the home scene in code: the sound, the controller, five stacked canvases and the widgets
 * and screens on them. Build runs from top to bottom, and its helpers add their part under a
 * canvas and store handles to it in HomescreenManager or in the script that drives it. Clicks
 * reach the controller through handles tested at the tap. Two kinds of order matter: siblings
 * added later lie over earlier ones, and scripts whose references must be set before they wake are
 * added to objects that are switched off.
 */
#include "home_social/home_scene_builder.h"

#include <string>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_reveal_builder.h"
#include "boxes_shop/box_slots_builder.h"
#include "boxes_shop/challange_track_builder.h"
#include "boxes_shop/not_enough_pop_up_script.h"
#include "boxes_shop/not_enough_prompt_builder.h"
#include "cards/attribute_bar_builder.h"
#include "cards/attribute_loadouts.h"
#include "cards/card_reveal_builder.h"
#include "cards/equipment_color_script.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "cards/profile_window_builder.h"
#include "cards/xp_tooltip.h"
#include "competitions/season_recap_script.h"
#include "competitions/stage_screens_builder.h"

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "home_social/discipline_select.h"
#include "home_social/discipline_select_button_script.h"
#include "home_social/divider_manager.h"
#include "home_social/homescreen_manager.h"
#include "home_social/news_handler.h"
#include "home_social/news_message.h"
#include "home_social/notification.h"
#include "home_social/post_match_screen_script.h"
#include "home_social/pre_match_screen_script.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/localized_text.h"
#include "presentation/scrolling_text.h"
#include "presentation/settings_screen_builder.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/dev/developer_access.h"
#include "profile/error_panel_builder.h"
#include "race/home_screen_hooks.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Click actions capture this handle instead of the reference, so that a tap after the controller
// is gone finds null in Get() and does nothing.
engine::Handle<HomescreenManager> Home(HomescreenManager& home) { return engine::Handle<HomescreenManager>(&home); }

// A button with a caption, its action bound to the home screen while it lives.
// A background button that takes a tap beside a window: clear and over the whole canvas,
// above the window's backdrop.
void TapBeside(engine::Button& button) {
    // Stretch replaces the position and size the button was created with, so the 1920 by 1080 its
    // callers pass is merely a starting value. They add the window's panel after this button, so
    // that the panel lies over it and takes its own taps.
    engine::RectTransform::Of(button.gameObject()).Stretch();
    if (engine::Image* image = button.gameObject().GetComponent<engine::Image>()) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
}

// An empty caption adds no text, so the caller can put its own label or pictures on the button,
// and an empty action leaves it without a listener. The caption box is 24 units narrower than the
// button: 196 on a button 220 wide. The button is returned for callers that pin it or hang
// children on it.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void()> action, engine::Component* owner) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    // The caption keeps clear of the button's rounded edge; a long one shrinks to fit.
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, {size.x - 24.0f, size.y}, 32.0f);
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

// A canvas with a higher sortingOrder is drawn over one with a lower: Build uses -1 for the
// background, 0 for the home screen itself and 10 for the pop-ups.
GameObject& CanvasRoot(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& o = GameObject::Create(scene, name);
    // Fitted like every screen: the top bar and the menu row are anchored to the window's edges.
    F::RootCanvas(o).sortingOrder = sortingOrder;
    engine::RectTransform::Of(o).Stretch();
    return o;
}

// A holder of a screen that another subsystem fills; it starts switched off.
GameObject& Holder(GameObject* parent, const std::string& name) {
    // Scripts that a builder adds below the holder stay asleep until it is switched on, by which
    // time their references are filled.
    GameObject& o = F::FullScreen(parent, name);
    o.SetActive(false);
    return o;
}

// The name serves twice, for the object and for its sprite. The bar starts empty and keeps that
// look until DividerManager::UpdateProgress sets its share.
engine::Image& Filled(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image& image = F::Picture(parent, name, name, position, size);
    image.type = engine::ImageType::Filled;
    image.SetFillAmount(0.0f);
    return image;
}

// The Notification sits on the window's own object, so the picture and text come and go with that
// window, which starts hidden. The ids in use are 1 for the shop, 2 for the cards and 3 for the
// upgrades.
Notification& Badge(GameObject* parent, const std::string& name, int id) {
    UIWindow& window = F::Window(parent, name, {70, 40}, {60, 60}, false);
    Notification& badge = window.gameObject().AddComponent<Notification>();
    badge.NotificationID = id;
    badge.NotificationUIWindow = &window;
    F::Picture(&window.gameObject(), "Badge", "NotificationBadge", {0, 0}, {60, 60});
    badge.notificationText = &F::Text(&window.gameObject(), "BadgeText", "", {0, 0}, {60, 60}, 30.0f);
    return badge;
}

// Seven buttons, 250 apart from x = -750 to 750 and 220 wide, which leaves 30 units between
// neighbours. The shop and the cards are put together by hand because they carry badges and two
// listeners; the other five go through Action.
void BuildNavigation(GameObject& canvas, HomescreenManager& home) {
    // Along the window's bottom edge, whatever its width.
    GameObject& bar = F::EdgeBar(F::Panel(&canvas, "Navigation", {0, -480}, {1920, 120}), false);
    // Makes a click action for a scene name. The action keeps the bare pointer, so the name must
    // outlive the button, as the string literals passed here do; the text of a temporary string
    // would be gone by the tap. The reference to `home` is used while this function runs, and the
    // action itself holds a handle.
    auto scene = [&home](const char* name) {
        return [h = Home(home), name] {
            if (HomescreenManager* m = h.Get()) m->ChangeScene(name);
        };
    };
    // Opening the shop or the cards is seeing their news: the badge goes and is cleared on the server.
    engine::Button& shop = F::ButtonObject(&bar, "ShopButton", {-750, 0}, {220, 100});
    F::Text(&shop.gameObject(), "Text", "Shop", {0, 0}, {196, 100}, 32.0f);
    Notification& shopBadge = Badge(&shop.gameObject(), "ShopNotification", 1);
    home.ShopNotification = &shopBadge;
    // Added ahead of the listener that changes the scene. The IsShown test keeps a tap with no
    // badge up from calling HideNotification for nothing.
    shop.onClick.AddListener(&home, [b = engine::Handle<Notification>(&shopBadge)] {
        if (Notification* n = b.Get(); n && n->IsShown()) n->HideNotification();
    });
    shop.onClick.AddListener(&home, scene("Shop"));
    engine::Button& cards = F::ButtonObject(&bar, "LoadoutsButton", {-500, 0}, {220, 100});
    F::Text(&cards.gameObject(), "Text", "Cards", {0, 0}, {196, 100}, 32.0f);
    Notification& cardsBadge = Badge(&cards.gameObject(), "CardsNotification", 2);
    home.CardsNotification = &cardsBadge;
    cards.onClick.AddListener(&home, [b = engine::Handle<Notification>(&cardsBadge)] {
        if (Notification* n = b.Get(); n && n->IsShown()) n->HideNotification();
    });
    cards.onClick.AddListener(&home, scene("Loadouts"));
    // A second badge on the cards button. Badge places its window at x = 70, where the 60 wide
    // cards badge already covers 40 to 100, so this one moves to the other side and covers -100 to
    // -40. The click above hides badge 2 and leaves this one as it is.
    Notification& upgrades = Badge(&cards.gameObject(), "UpgradesNotification", 3);
    engine::RectTransform::Of(upgrades.gameObject()).SetAnchoredPosition({-70, 40});
    home.UpgradesNotification = &upgrades;
    Action(&bar, "TeamsButton", "Teams", {-250, 0}, {220, 100}, scene("Teams"), &home);
    Action(&bar, "RankingsButton", "Rankings", {0, 0}, {220, 100}, scene("rankings"), &home);
    Action(
        &bar, "ChampionshipsButton", "Championships", {250, 0}, {220, 100},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->ChangeChampionships();
        },
        &home);
    Action(
        &bar, "TournamentsButton", "Tournaments", {500, 0}, {220, 100},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->OpenTournaments();
        },
        &home);
    Action(
        &bar, "ProgressButton", "Trophy road", {750, 0}, {220, 100},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->ShowProgressScreen();
        },
        &home);
}

void BuildTrophyBar(GameObject& canvas) {
    // Below the news ticker, with the stage's name between the two.
    GameObject& bar = F::Panel(&canvas, "TrophyBar", {0, 250}, {1000, 90});
    // Built inactive, so that the bar wakes with every reference set.
    bar.SetActive(false);
    // The manager registers itself on waking, so nothing has to be handed to the controller.
    // NotificationUIW is set below too, which spares Awake the lookup through
    // NotificationTransform.
    DividerManager& manager = bar.AddComponent<DividerManager>();
    manager.ArenaImage = &F::Picture(&bar, "ArenaImage", "", {-560, 0}, {90, 90});
    manager.NextArenaImage = &F::Picture(&bar, "NextArenaImage", "", {560, 0}, {90, 90});
    manager.StageNameText = &F::Text(&bar, "StageNameText", "", {0, 60}, {600, 50}, 30.0f);
    // Added before ProgressFill, so that the current trophies are drawn over the best ones; the
    // other way round a longer best fill would cover them.
    manager.BestFill = &Filled(&bar, "BestFill", {0, 0}, {1000, 40});
    manager.ProgressFill = &Filled(&bar, "ProgressFill", {0, 0}, {1000, 40});
    // Index k is the milestone's index in DividerManager, so ten dividers serve milestones 0 to 9,
    // and a higher one gets none. They stand 100 apart from the bar's left end, x = -500 for k = 0
    // to x = 400 for k = 9. They start hidden, and UpdateProgress shows those from 1 on that the
    // stage has.
    for (int k = 0; k < 10; ++k) {
        GameObject& divider =
            F::Panel(&bar, "Divider" + std::to_string(k), {-500.0f + 100.0f * static_cast<float>(k), 0}, {6, 40});
        divider.SetActive(false);
        manager.Dividers.emplace_back(&divider);
    }
    // UpdateProgress moves the marker along x to a divider, so the -50 given here is the height it
    // keeps.
    UIWindow& marker = F::Window(&bar, "RewardMarker", {0, -50}, {70, 70}, false);
    manager.NotificationTransform = &engine::RectTransform::Of(marker.gameObject());
    manager.NotificationUIW = &marker;
    manager.NotificationRewardImage = &F::Picture(&marker.gameObject(), "RewardImage", "", {0, 0}, {60, 60});
    // Has to stay the last step: waking makes the manager listen for the stages and the profile,
    // and either event uses the handles set above.
    bar.SetActive(true);
}

// Makes one message of the ticker; BuildNewsTicker hands it to NewsHandler as the item template.
// The separator is centred at 290, 10 units inside the right edge of the 600 wide item, and its
// dot takes no taps.
GameObject& NewsItem(GameObject* parent) {
    GameObject& item = F::Panel(parent, "NewsItem", {0, 0}, {600, 50});
    NewsMessage& message = item.AddComponent<NewsMessage>();
    message.messageText = &F::Text(&item, "MessageText", "", {0, 0}, {560, 50}, 28.0f);
    GameObject& separator = F::Panel(&item, "Separator", {290, 0}, {20, 20});
    engine::Image& dot = separator.AddComponent<engine::Image>();
    dot.raycastTarget = false;
    dot.sprite = engine::MakeSprite("Bullet", 20, 20);
    message.separator = &separator;
    return item;
}

void BuildNewsTicker(GameObject& canvas) {
    // Just under the top bars, and with them at the window's top edge.
    GameObject& ticker = F::Pin(F::Panel(&canvas, "NewsTicker", {0, 355}, {1920, 50}), {0.5f, 1.0f});
    // The messages scroll in at its right end and out at its left one.
    ticker.AddComponent<engine::RectMask>();
    // Off before NewsHandler and ScrollingText are added and on again at the end, so that neither
    // wakes without its starting point, strip or template.
    ticker.SetActive(false);
    NewsHandler& news = ticker.AddComponent<NewsHandler>();
    engine::Image& background = F::Picture(&ticker, "NewsBackground", "NewsBackground", {0, 0}, {1920, 50});
    background.gameObject().SetActive(false);
    news.background = &background;
    // The ticker is 1920 wide and centred, so x = 960 is its right end, the point from which the
    // strip starts.
    GameObject& start = F::Panel(&ticker, "NewsStart", {960, 0}, {10, 50});
    GameObject& strip = F::Panel(&ticker, "NewsStrip", {960, 0}, {1920, 50});
    ScrollingText& scrolling = strip.AddComponent<ScrollingText>();
    scrolling.startingPoint = &engine::RectTransform::Of(start);
    news.scrollingText = &scrolling;
    news.messageholder = &strip;
    // Captures nothing, so it can still be called long after this builder has returned.
    news.itemTemplate = [](GameObject* parent) -> GameObject& { return NewsItem(parent); };
    news.newsToCreate = 3;
    news.updateTimer = 300;
    ticker.SetActive(true);
}

// The picker is returned because five of its handles point to widgets outside this window, which
// Build joins to it afterwards.
DisciplineSelect& BuildDisciplinePicker(GameObject& canvas, HomescreenManager& home) {
    UIWindow& window = F::Window(&canvas, "DisciplineSelectWindow", {0, 0}, {1920, 1080}, false);
    home.DisciplineSelectWindow = &window;
    GameObject& root = window.gameObject();
    engine::RectTransform::Of(root).Stretch();
    // Off while the buttons are put together: DisciplineSelectButtonScript::Awake reads the
    // discipline and the name and icon handles, which are set after the component has been added.
    root.SetActive(false);
    F::ModalBackdrop(root);
    TapBeside(Action(
        &root, "DisciplineSelectBackground", "", {0, 0}, {1920, 1080},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get(); m && m->DisciplineSelectWindow) m->DisciplineSelectWindow->Hide(false);
        },
        &home));
    GameObject& picker = F::Panel(&root, "DisciplineSelect", {0, 0}, {1600, 400});
    DisciplineSelect& select = picker.AddComponent<DisciplineSelect>();
    // The order matters, since SelectDiscipline takes button k of its list for discipline k + 1.
    // The centres lie at -600, -200, 200 and 600, and with 360 wide buttons 40 units stay free
    // between them.
    for (int d = 1; d <= 4; ++d) {
        engine::Button& b = F::ButtonObject(&picker, "DisciplineSelectButton" + std::to_string(d),
                                            {-600.0f + 400.0f * static_cast<float>(d - 1), 0}, {360, 360});
        GameObject& o = b.gameObject();
        DisciplineSelectButtonScript& button = o.AddComponent<DisciplineSelectButtonScript>();
        button.discipline = d;
        // ButtonObject has already given the button its face; SelectDiscipline swaps the sprite of
        // this same image, so no second one is added.
        button.buttonImage = o.GetComponent<engine::Image>();
        button.DisciplineIconImage = &F::Picture(&o, "DisciplineIcon", "", {0, 100}, {120, 120});
        button.DisciplineNameText = &F::Text(&o, "DisciplineName", "", {0, 10}, {340, 50}, 32.0f);
        button.ResortNameText = &F::Text(&o, "ResortName", "", {0, -50}, {340, 40}, 26.0f);
        button.FlagImage = &F::Picture(&o, "Flag", "", {-120, -50}, {50, 34});
        button.DisciplinePowerText = &F::Text(&o, "DisciplinePower", "", {0, -110}, {200, 40}, 28.0f);
        button.CurrencyIcon = &F::Picture(&o, "CurrencyIcon", "DiamondIcon", {130, 140}, {50, 50});
    }
    // The object is switched on although its window stays hidden, so that the picker and its
    // buttons wake without waiting for the player to open it. The handles that Build sets later
    // are not read by Awake.
    root.SetActive(true);
    return select;
}

// The picker's texts and flags that sit on the home screen itself.
struct PickerWidgets {
    // Filled by BuildPlay and BuildPerformanceDetail, which run before the picker exists, and
    // copied into it by Build. The plain pointers serve during building; the picker itself keeps
    // handles.
    engine::Image* flagImage = nullptr;
    engine::Image* PerformanceFlagImage = nullptr;
    engine::Label* PlayButtonResortText = nullptr;
    engine::Label* PerfDetailResortText = nullptr;
    engine::Label* PerfDetailPBtext = nullptr;
};

void BuildPlay(GameObject& canvas, HomescreenManager& home, PickerWidgets& picker) {
    GameObject& area = F::Panel(&canvas, "PlayArea", {0, -250}, {900, 300});
    Action(
        &area, "DisciplineButton", "", {-300, 0}, {240, 240},
        [h = Home(home)] {
            HomescreenManager* m = h.Get();
            if (!m || !m->DisciplineSelectWindow) return;
            // The object is switched on first, so that Show does not act on one that is off.
            m->DisciplineSelectWindow->gameObject().SetActive(true);
            m->DisciplineSelectWindow->Show();
        },
        &home);
    // The Button that Action returns is not kept; its object is taken as the last child of the
    // area instead. Nothing may be added to the area between the two statements, or the pictures
    // would land on another object.
    GameObject& disciplineButton = *area.children().back();
    home.DisciplineImage = &F::Picture(&disciplineButton, "DisciplineImage", "", {0, 20}, {140, 140});
    picker.flagImage = &F::Picture(&disciplineButton, "FlagImage", "", {0, -90}, {60, 40});

    // The caption stays empty because the label is added below with the localization key "play".
    // This click passes false to PM, where the developers' Sim button passes true.
    engine::Button& play = Action(
        &area, "PlayButton", "", {150, 0}, {480, 200},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->PM(false);
        },
        &home);
    home.PlayButton = &play;
    F::Localized(F::Text(&play.gameObject(), "PlayText", "PLAY", {0, 30}, {400, 80}, 56.0f), "play");
    picker.PlayButtonResortText = &F::Text(&play.gameObject(), "PlayButtonResortText", "", {0, -50}, {400, 50}, 30.0f);
    // Lies over the button's upper right corner and starts hidden. The icon and the amount hang
    // below this window, so hiding it hides both.
    UIWindow& price = F::Window(&play.gameObject(), "PlayButtonPrice", {180, 80}, {140, 60}, false);
    home.PlayButtonPrice = &price;
    home.MatchPriceCurrencyImage =
        &F::Picture(&price.gameObject(), "MatchPriceCurrencyImage", "DiamondIcon", {-40, 0}, {50, 50});
    home.MatchPriceText = &F::Text(&price.gameObject(), "MatchPriceText", "", {30, 0}, {80, 50}, 32.0f);

    engine::Label& quit = F::Text(&area, "RaceQuitText", "", {150, 130}, {600, 50}, 30.0f);
    quit.gameObject().SetActive(false);
    home.RaceQuitText = &quit;

    Action(
        &area, "PerformanceButton", "i", {400, 80}, {60, 60},
        [h = Home(home)] {
            HomescreenManager* m = h.Get();
            // The same button opens and closes the detail, which starts switched off.
            if (m && m->PerformanceDetailWindow)
                m->PerformanceDetailWindow->SetActive(!m->PerformanceDetailWindow->activeSelf());
        },
        &home);
    // Sits across the top edge of the discipline button: that edge is at y = 120 and the bubble
    // covers 110 to 170.
    GameObject& bubble = F::Panel(&area, "CanEquipCardBubble", {-300, 140}, {200, 60});
    F::Text(&bubble, "BubbleText", "Equip a card!", {0, 0}, {200, 60}, 26.0f);
    bubble.SetActive(false);
    home.CanEquipCardBubble = &bubble;
}

// The widgets go to two owners. The controller gets the window, the discipline's picture and name
// and the attribute bars; the flag, resort and personal best go to the picker, which writes them
// when a discipline is selected.
void BuildPerformanceDetail(GameObject& canvas, HomescreenManager& home, PickerWidgets& picker) {
    GameObject& window = F::Panel(&canvas, "PerformanceDetailWindow", {600, 0}, {600, 500});
    window.AddComponent<engine::Image>().sprite = engine::MakeSprite("PanelBackground");
    home.PerformanceDetailWindow = &window;
    home.PerformanceDisciplineImage = &F::Picture(&window, "PerformanceDisciplineImage", "", {-220, 190}, {80, 80});
    home.PerformanceDisciplineNameText =
        &F::Localized(F::Text(&window, "PerformanceDisciplineNameText", "", {40, 190}, {400, 60}, 36.0f), "");
    picker.PerformanceFlagImage = &F::Picture(&window, "PerformanceFlagImage", "", {-220, 100}, {60, 40});
    picker.PerfDetailResortText = &F::Text(&window, "PerfDetailResortText", "", {40, 100}, {400, 50}, 30.0f);
    picker.PerfDetailPBtext = &F::Text(&window, "PerfDetailPBtext", "", {40, 30}, {400, 50}, 30.0f);
    // The attribute bars of the selected discipline, one per attribute id.
    GameObject& rows = F::Panel(&window, "PerformanceDetailAttributes", {0, -260}, {600, 900});
    // Ids run from 1 to 11 while the enum values used count from 0, so id 1 builds attribute 0 at
    // y = 400 and id 11 builds attribute 10 at y = -400. In PerformanceDetailAttributes the bar of
    // an id is found at id - 1.
    for (int id = 1; id <= 11; ++id)
        home.PerformanceDetailAttributes.emplace_back(&AttributeBarBuilder::Build(
            &rows, "Attribute" + std::to_string(id), static_cast<AttributeLoadouts::Attribute>(id - 1),
            {0, 400.0f - 80.0f * static_cast<float>(id - 1)}));
    window.SetActive(false);
}

// Asks the player to confirm a match. A tap beside the panel and the Cancel button both end in
// CancelConfirmPlay, and Play goes on to PlayPM(false).
void BuildConfirmPlay(GameObject& canvas, HomescreenManager& home) {
    UIWindow& window = F::Window(&canvas, "ConfirmPlayWindow", {0, 0}, {1920, 1080}, false);
    home.ConfirmPlayWindow = &window;
    GameObject& root = window.gameObject();
    engine::RectTransform::Of(root).Stretch();
    F::ModalBackdrop(root);
    TapBeside(Action(
        &root, "ConfirmPlayBackground", "", {0, 0}, {1920, 1080},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->CancelConfirmPlay();
        },
        &home));
    GameObject& panel = F::Panel(&root, "ConfirmPlayPanel", {0, 0}, {800, 500});
    panel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    F::Text(&panel, "ConfirmPlayTitle", "Play this match?", {0, 170}, {700, 70}, 44.0f);
    F::Picture(&panel, "ConfirmWindowPriceIcon", "DiamondIcon", {-60, 40}, {70, 70});
    home.ConfirmWindowPriceText = &F::Text(&panel, "ConfirmWindowPriceText", "", {40, 40}, {120, 70}, 44.0f);
    Action(
        &panel, "ConfirmPlayButton", "Play", {150, -150}, {260, 100},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->PlayPM(false);
        },
        &home);
    Action(
        &panel, "CancelPlayButton", "Cancel", {-150, -150}, {260, 100},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->CancelConfirmPlay();
        },
        &home);
    // Switched off as well as hidden, which also keeps the full-screen button beside the panel
    // from covering the home screen.
    root.SetActive(false);
}

UIWindow& Slot(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, bool shown) {
    return F::Window(parent, name, position, size, shown);
}

// Row i of the pre-match list (i = the rows built so far), appended to the screen's row arrays.
void PrematchRow(PreMatchScreenScript& pre, GameObject& content) {
    // The number is read before anything is appended, so the first row gets 0. The arrays below
    // grow by one per row and share the row's index. SearchingText is the exception: BuildPrematch
    // adds two duel labels to it after the first six rows, so there row 6 sits at 8.
    const std::string n = std::to_string(pre.OpponentGO.size());
    GameObject& row = F::Panel(&content, "OpponentRow" + n, {0, 0}, {1000, 115});
    pre.OpponentGO.emplace_back(&row);
    pre.OpponentTransform.emplace_back(&engine::RectTransform::Of(row));
    // The two windows lie in the same place and start the opposite way round: the searching one
    // shown, the opponent's hidden.
    UIWindow& filled = Slot(&row, "OpponentWindow" + n, {0, 0}, {1000, 110}, false);
    UIWindow& searching = Slot(&row, "SearchingWindow" + n, {0, 0}, {1000, 110}, true);
    pre.OpponentWindow.emplace_back(&filled);
    pre.SearchingWindow.emplace_back(&searching);
    pre.SearchingText.emplace_back(
        &F::Text(&searching.gameObject(), "SearchingText", "Searching...", {0, 0}, {600, 50}, 30.0f));
    GameObject& f = filled.gameObject();
    pre.OpponentAvatars.emplace_back(&F::Picture(&f, "OpponentAvatar", "", {-440, 0}, {90, 90}));
    pre.OpponentFlags.emplace_back(&F::Picture(&f, "OpponentFlag", "", {-360, 0}, {60, 40}));
    pre.OpponentLevelText.emplace_back(&F::Text(&f, "OpponentLevelText", "", {-290, 0}, {60, 40}, 26.0f));
    pre.OpponentNames.emplace_back(&F::Text(&f, "OpponentName", "", {-100, 0}, {300, 40}, 28.0f));
    pre.OpponentTeamLogo.emplace_back(&F::Picture(&f, "OpponentTeamLogo", "", {90, 0}, {60, 60}));
    pre.OpponentTeamName.emplace_back(&F::Text(&f, "OpponentTeamName", "", {250, 0}, {240, 40}, 24.0f));
    pre.OpponentTrophiesText.emplace_back(&F::Text(&f, "OpponentTrophiesText", "", {430, 0}, {140, 40}, 26.0f));
}

void BuildPrematch(GameObject& canvas, HomescreenManager& home) {
    GameObject& screen = F::FullScreen(&canvas, "PrematchScreenGO");
    // Off before PreMatchScreenScript is added, so that it wakes when the screen is first shown,
    // with the references below already set.
    screen.SetActive(false);
    F::ModalScreenBackground(screen, "PrematchBackground");
    home.PrematchScreenGO = &screen;
    PreMatchScreenScript& pre = screen.AddComponent<PreMatchScreenScript>();
    pre.PreMatchGO = &screen;
    // Kept ready for the script to swap; the pictures further down start out with MassStartBG and
    // GreenDiff.
    pre.MassStartBG = engine::MakeSprite("MassStartBG");
    pre.SprintBG = engine::MakeSprite("SprintBG");
    pre.GreenDiff = engine::MakeSprite("GreenDiff");
    pre.RedDiff = engine::MakeSprite("RedDiff");

    // Header.
    GameObject& header = F::Pin(F::Panel(&screen, "Header", {0, 440}, {1800, 160}), {0.5f, 1.0f});
    pre.ArenaImage = &F::Picture(&header, "ArenaImage", "", {-800, 0}, {140, 140});
    pre.DisciplineNameText =
        &F::Localized(F::Text(&header, "DisciplineNameText", "", {-400, 40}, {500, 60}, 44.0f), "");
    pre.ArenaNameText = &F::Text(&header, "ArenaNameText", "", {-400, -30}, {500, 50}, 32.0f);
    pre.VenueFlag = &F::Picture(&header, "VenueFlag", "", {100, 0}, {70, 46});
    pre.VenueNameText = &F::Text(&header, "VenueNameText", "", {350, 0}, {400, 50}, 32.0f);
    pre.PersonalBestText = &F::Text(&header, "PersonalBestText", "", {750, 0}, {300, 50}, 32.0f);

    // List layout.
    GameObject& mass = F::Panel(&screen, "MassWindow", {0, -20}, {1600, 700});
    pre.MassWindow = &mass;
    pre.OpponentsBackground = &F::Picture(&mass, "OpponentsBackground", "MassStartBG", {0, 0}, {1600, 700});
    GameObject& mine = F::Panel(&mass, "MyBlock", {-600, 250}, {360, 160});
    pre.MyAvatar = &F::Picture(&mine, "MyAvatar", "", {-120, 0}, {100, 100});
    pre.MyNameText = &F::Text(&mine, "MyNameText", "", {60, 50}, {240, 40}, 28.0f);
    pre.MyTeamNameText = &F::Text(&mine, "MyTeamNameText", "", {60, 0}, {240, 40}, 24.0f);
    pre.MyTrophiesText = &F::Text(&mine, "MyTrophiesText", "", {60, -50}, {240, 40}, 24.0f);
    pre.LoadoutPowerText = &F::Text(&mine, "LoadoutPowerText", "", {60, -90}, {240, 40}, 24.0f);
    // The rows scroll in a list beside the player's block; six are built, more as a match needs.
    GameObject& viewport = F::Panel(&mass, "OpponentsList", {150, -7}, {1000, 690});
    // A faint face, so that a finger anywhere on the list can drag it.
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0.05f};
    engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
    // The rows are 115 high and the windows in them 110, which already leaves a gap of 5 between
    // neighbours.
    list.spacing = 0.0f;
    // Starts at the viewport's size. Six rows of 115 fill its 690 exactly, so from the seventh on
    // the list has to scroll.
    GameObject& content = F::Panel(&viewport, "OpponentsListContent", {0, 0}, {1000, 690});
    list.viewport = &engine::RectTransform::Of(viewport);
    list.content = &engine::RectTransform::Of(content);
    pre.OpponentsList = &list;
    // Gets the screen as an argument and reaches the content through a handle, so it keeps no
    // reference to `pre` or to a local of this function. When the content is gone no row is added.
    pre.AddListRow = [c = engine::Handle<GameObject>(&content)](PreMatchScreenScript& screen) {
        if (GameObject* parent = c.Get()) PrematchRow(screen, *parent);
    };
    for (int i = 0; i < 6; ++i) PrematchRow(pre, content);

    // Duel layout.
    GameObject& duel = F::Panel(&screen, "DuelWindow", {0, -20}, {1600, 700});
    pre.DuelWindow = &duel;
    // k = 0 is the left card at x = -450 and k = 1 the right one at 450. The card arrays are
    // filled by index, whereas SearchingText is appended to, which puts these two labels at 6 and
    // 7, behind those of the six rows.
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        const float x = k == 0 ? -450.0f : 450.0f;
        UIWindow& filled = Slot(&duel, "PlayerInfoWindow" + n, {x, 0}, {600, 600}, false);
        UIWindow& searching = Slot(&duel, "DuelSearching" + n, {x, 0}, {600, 600}, true);
        pre.PlayerInfoWindow[static_cast<size_t>(k)] = &filled;
        pre.DuelSearching[static_cast<size_t>(k)] = &searching;
        pre.SearchingText.emplace_back(
            &F::Text(&searching.gameObject(), "SearchingText", "Searching...", {0, 0}, {500, 60}, 34.0f));
        GameObject& f = filled.gameObject();
        const size_t s = static_cast<size_t>(k);
        pre.DuelAvatar[s] = &F::Picture(&f, "DuelAvatar", "", {0, 170}, {180, 180});
        pre.DuelFlag[s] = &F::Picture(&f, "DuelFlag", "", {-200, 170}, {80, 54});
        pre.DuelTeamLogo[s] = &F::Picture(&f, "DuelTeamLogo", "", {200, 170}, {80, 80});
        pre.DuelName[s] = &F::Text(&f, "DuelName", "", {0, 40}, {540, 50}, 34.0f);
        pre.DuelTeamName[s] = &F::Text(&f, "DuelTeamName", "", {0, -20}, {540, 40}, 28.0f);
        pre.DuelLevel[s] = &F::Text(&f, "DuelLevel", "", {-150, -100}, {200, 40}, 28.0f);
        pre.DuelTrophies[s] = &F::Text(&f, "DuelTrophies", "", {150, -100}, {200, 40}, 28.0f);
        pre.DuelLoadoutPower[s] = &F::Text(&f, "DuelLoadoutPower", "", {0, -180}, {300, 50}, 30.0f);
    }
    // The 600 wide cards leave the space from x = -150 to 150 free between them, which this 300
    // wide panel fills exactly.
    GameObject& diff = F::Panel(&duel, "TimeDiffWindow", {0, -250}, {300, 80});
    pre.TimeDiffWindow = &diff;
    pre.TimeDiffImage = &F::Picture(&diff, "TimeDiffImage", "GreenDiff", {0, 0}, {300, 80});
    pre.TimeDiffText = &F::Text(&diff, "TimeDiffText", "", {0, 0}, {280, 60}, 34.0f);
    // The list layout is the one left on; the script holds both layouts and can swap them.
    duel.SetActive(false);

    engine::Button& cancel = F::ButtonObject(&screen, "CancelButton", {0, -460}, {300, 100});
    F::Localized(F::Text(&cancel.gameObject(), "Text", "Cancel", {0, 0}, {300, 100}, 36.0f), "cancel");
    pre.CancelButton.emplace_back(&cancel);

    // Under the opponents and the duel cards, above Cancel: the message never hides a name.
    GameObject& message = F::Panel(&screen, "PrematchMessageWindow", {0, -350}, {900, 120});
    message.AddComponent<engine::Image>().sprite = engine::MakeSprite("MessagePanel");
    engine::Label& text = F::Text(&message, "PrematchMessage", "", {0, 0}, {850, 100}, 48.0f);
    pre.PrematchMessage = &text;
    // F::Localized gives back the label, but the script needs the LocalizedText as well, so the
    // component is added by hand here.
    LocalizedText& loc = text.gameObject().AddComponent<LocalizedText>();
    loc.textComponent = &text;
    pre.PrematchMessageLoc = &loc;
    pre.PrematchMessageWindow = &message;
    message.SetActive(false);
}

// One row of a post-match result table, `n` its suffix and number ("1" + "7": the eighth row of
// the Individual table).
PostMatchScreenScript::Row ResultRow(GameObject& content, const std::string& n, bool duel) {
    // The taller duel row makes room for the lines at y = 80 and y = -80 that are added at the
    // end.
    const float height = duel ? 300.0f : 88.0f;
    GameObject& row = F::Panel(&content, "ResultRow" + n, {0, 0}, {1300, height});
    PostMatchScreenScript::Row r;
    r.row = &row;
    // Added before the row's other pictures and texts, so that it lies behind them, and hidden
    // until the script shows it.
    r.rowMe = &F::Picture(&row, "RowMe" + n, "RowMe", {0, 0}, {1300, height}).gameObject();
    r.rowMe->SetActive(false);
    r.flag = &F::Picture(&row, "OpponentFlag" + n, "", {-520, 0}, {60, 40});
    r.country = &F::Text(&row, "CountryText" + n, "", {-440, 0}, {80, 40}, 26.0f);
    r.name = &F::Text(&row, "OpponentName" + n, "", {-180, 0}, {400, 44}, 30.0f);
    r.result = &F::Text(&row, "ResultText" + n, "", {200, 0}, {240, 44}, 30.0f);
    r.missedTargets = &F::Text(&row, "MissedTargets" + n, "", {400, 0}, {80, 44}, 30.0f);
    // In the other tables avatar, level, team and teamLogo stay unset, so code that fills a row
    // has to allow for that.
    if (duel) {
        r.avatar = &F::Picture(&row, "OpponentAvatar" + n, "", {-580, 80}, {120, 120});
        r.level = &F::Text(&row, "OpponentLevel" + n, "", {-180, 80}, {200, 40}, 26.0f);
        r.team = &F::Text(&row, "OpponentTeam" + n, "", {-180, -80}, {400, 40}, 26.0f);
        r.teamLogo = &F::Picture(&row, "OpponentTeamLogo" + n, "", {-440, -80}, {60, 60});
    }
    return r;
}

// The post-match screen inside its holder: header, the three result tables, the gains, the box
// slots with their stars, the close button and the blocker that holds input during the fly-in.
void BuildPostmatch(GameObject& screen, GameObject& popUps, AddRewardsAnimation& flyIn) {
    F::ModalScreenBackground(screen, "PostmatchBackground");
    // The screen is a holder that is already switched off, so the script does not wake before the
    // references below are set.
    PostMatchScreenScript& post = screen.AddComponent<PostMatchScreenScript>();
    post.AddRewards = &flyIn;

    GameObject& header = F::Pin(F::Panel(&screen, "PostmatchHeader", {0, 460}, {1800, 140}), {0.5f, 1.0f});
    post.ArenaImage = &F::Picture(&header, "ArenaImage", "", {-800, 0}, {120, 120});
    post.DisciplineNameText =
        &F::Localized(F::Text(&header, "DisciplineNameText", "", {-450, 30}, {500, 60}, 44.0f), "");
    post.ArenaNameText = &F::Text(&header, "ArenaNameText", "", {-450, -30}, {500, 50}, 32.0f);
    post.VenueFlag = &F::Picture(&header, "VenueFlag", "", {100, 0}, {70, 46});
    post.VenueNameText = &F::Text(&header, "VenueNameText", "", {350, 0}, {400, 50}, 32.0f);

    // One table per layout; row i shows the i-th entry in result order.
    struct Table {
        const char* name;
        const char* suffix;
        std::vector<PostMatchScreenScript::Row>* rows;
        engine::Handle<GameObject>* holder;
        bool duel;
        std::size_t index;
    };
    // The index ties a table to its entries in ResultLists and MakeRow: 0 for the plain table, 1
    // for the individual one, 2 for the duel. `rows` and `holder` point straight into the script,
    // so the loop fills its fields directly.
    for (const Table& t : {Table{"OpponentsGO", "", &post.OpponentRows, &post.OpponentsGO, false, 0},
                           Table{"OpponentsIndividualGO", "1", &post.OpponentRows1, &post.OpponentsIndividualGO, false, 1},
                           Table{"OpponentsDuelGO", "2", &post.OpponentRows2, &post.OpponentsDuelGO, true, 2}}) {
        GameObject& table = F::Panel(&screen, t.name, {-250, 20}, {1300, 720});
        *t.holder = &table;
        // The rows scroll inside the table: as many as the match has entries, the player's in sight.
        GameObject& viewport = F::Panel(&table, std::string("ResultList") + t.suffix, {0, 0}, {1300, 720});
        viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0.05f};
        engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
        list.spacing = 4.0f;
        GameObject& content = F::Panel(&viewport, std::string("ResultListContent") + t.suffix, {0, 0}, {1300, 720});
        list.viewport = &engine::RectTransform::Of(viewport);
        list.content = &engine::RectTransform::Of(content);
        post.ResultLists[t.index] = &list;
        // May be called after this function has returned, when the Table entries are gone. It
        // therefore copies the suffix and the duel flag and holds the content by handle; with the
        // content gone it returns an empty Row.
        post.MakeRow[t.index] = [c = engine::Handle<GameObject>(&content), suffix = std::string(t.suffix),
                                 duel = t.duel](int index) {
            GameObject* parent = c.Get();
            return parent ? ResultRow(*parent, suffix + std::to_string(index), duel) : PostMatchScreenScript::Row{};
        };
        // Eight rows of 88 with seven gaps of 4 come to 732, just over the table's 720, while two
        // duel rows of 300 come to 604 and fit. Further rows come from MakeRow, which builds the
        // same kind.
        const int rows = t.duel ? 2 : 8;
        for (int i = 0; i < rows; ++i) t.rows->push_back(ResultRow(content, t.suffix + std::to_string(i), t.duel));
    }

    GameObject& gains = F::Panel(&screen, "GainsPanel", {650, 150}, {500, 420});
    F::Picture(&gains, "TrophyImage", "TrophyIcon", {-150, 140}, {70, 70});
    post.TrophiesText = &F::Text(&gains, "GainedTrophiesText", "", {50, 140}, {240, 60}, 40.0f);
    GameObject& coinsWindow = F::Panel(&gains, "CoinsGainedWindow", {0, 40}, {500, 80});
    F::Picture(&coinsWindow, "CoinImage", "CoinIcon", {-150, 0}, {70, 70});
    post.CoinsText = &F::Text(&coinsWindow, "GainedCoinsText", "", {50, 0}, {240, 60}, 40.0f);
    post.CoinsGainedWindow = &coinsWindow;
    // Lies at the same height as the coins window, so the two would overlap if both were shown.
    // This one starts hidden.
    post.LimitReached =
        &F::Text(&gains, "LimitReached", "Daily coin limit reached", {0, 40}, {480, 60}, 30.0f).gameObject();
    post.LimitReached->SetActive(false);
    post.StarImage = &F::Picture(&gains, "StarImage", "StarIcon", {-150, -60}, {70, 70});
    post.StarsText = &F::Text(&gains, "GainedStarsText", "", {50, -60}, {240, 60}, 40.0f);
    post.FullSlotsText =
        &F::Text(&gains, "FullSlotsText", "Your box slots are full", {0, -160}, {480, 60}, 28.0f).gameObject();

    // The boxes are 230 wide and stand at x = 400, 650 and 900. Boxes, BoxImage and FullBoxEffect
    // are appended to, but the three star arrays are indexed by box without being grown, so they
    // must already hold at least three entries.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        GameObject& box = F::Panel(&screen, "PostBox" + n, {400.0f + 250.0f * static_cast<float>(i), -300}, {230, 260});
        post.Boxes.emplace_back(&box);
        post.BoxImage.emplace_back(&F::Picture(&box, "PostBoxImage" + n, "", {0, 30}, {180, 180}));
        GameObject& effect = F::Picture(&box, "FullBoxEffect" + n, "FullBoxEffect", {0, 30}, {220, 220}).gameObject();
        effect.SetActive(false);
        post.FullBoxEffect.emplace_back(&effect);
        // Star j lies at -88 + 44j and is 40 wide, which leaves 4 units between stars. The same
        // pair of indices finds a star in the three arrays: BoxStarImages[1][2] and
        // BoxStarParticles[1][2] belong together. The particle is a child of its star, so it
        // disappears with it.
        for (int j = 0; j < PostMatchScreenScript::kStarsPerBox; ++j) {
            const std::string m = n + "_" + std::to_string(j);
            engine::Image& star = F::Picture(&box, "BoxStar" + m, "BoxStarGrey",
                                             {-88.0f + 44.0f * static_cast<float>(j), -100}, {40, 40});
            post.BoxStars[static_cast<size_t>(i)].emplace_back(&star.gameObject());
            post.BoxStarImages[static_cast<size_t>(i)].emplace_back(&star);
            GameObject& particle =
                F::Picture(&star.gameObject(), "StarParticle" + m, "StarParticle", {0, 0}, {60, 60}).gameObject();
            particle.SetActive(false);
            post.BoxStarParticles[static_cast<size_t>(i)].emplace_back(&particle);
        }
        box.SetActive(false);
    }

    // In the window's bottom-right corner.
    engine::Button& close = F::ButtonObject(&screen, "PostmatchCloseButton", {750, -470}, {300, 100});
    F::Pin(close.gameObject(), {1.0f, 0.0f});
    F::Localized(F::Text(&close.gameObject(), "Text", "Continue", {0, 0}, {300, 100}, 36.0f), "continue");
    post.CloseButton = &close;

    // Over the home screen while the rewards fly in; it lets every tap through until then.
    GameObject& blocker = F::FullScreen(&popUps, "BlockClicksHomescreen");
    // The blocker is a child of the pop-up canvas rather than of the post-match screen, so it can
    // still hold taps once that screen is switched off.
    blocker.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    engine::CanvasGroup& group = blocker.AddComponent<engine::CanvasGroup>();
    // The clear image covers the whole screen, so with this left on it would swallow the taps
    // meant for what lies below. The post-match script and the fly-in get the same group and so
    // work the same switch.
    group.blocksRaycasts = false;
    post.BlockClicksHomescreen = &group;
    flyIn.BlockClicksHomescreen = &group;
}

void BuildReloadWindow(GameObject& canvas, HomescreenManager& home) {
    // The factory builds the window and returns its parts together; the controller takes all
    // three: window, text and reload button.
    const F::ReloadWindow built = F::InactivityWindow(canvas);
    home.InactivityWindow = built.window;
    home.InactivityText = built.text;
    home.ReloadButton = built.reload;
}

void BuildNotEnough(GameObject& canvas, HomescreenManager& home) {
    home.NotEnoughGO = &NotEnoughPromptBuilder::Build(canvas);
}

void BuildErrorPanel(GameObject& canvas) { ErrorPanelBuilder::Build(canvas); }

// Without developer access ResetAccountButton and DebugButton stay empty handles, so the
// controller has to allow for that. Those two get no action here, while Sim starts PM with true.
void BuildDebugButtons(GameObject& canvas, HomescreenManager& home) {
    // Test actions for developers; a release build has none of them.
    if (!DeveloperAccess::Allowed()) return;
    GameObject& panel = F::Panel(&canvas, "DebugButtons", {-820, 200}, {240, 400});
    home.ResetAccountButton = &F::Captioned(&panel, "ResetAccountButton", "Reset account", {0, 150}, {220, 80}, 30.0f);
    home.DebugButton = &F::Captioned(&panel, "DebugButton", "Test", {0, 50}, {220, 80}, 30.0f);
    Action(
        &panel, "SimButton", "Sim", {0, -50}, {220, 80},
        [h = Home(home)] {
            if (HomescreenManager* m = h.Get()) m->PM(true);
        },
        &home);
}

}  // namespace

// Later steps use what earlier ones made: the box detail needs the box slots, the stage screens
// need two of the holders, and the fly-in needs the first entry of TopBars. Moving one of them
// ahead of its source would leave it with an empty handle or nothing to refer to.
void HomeSceneBuilder::Build(engine::Scene& scene) {
    GameObject& sound = GameObject::Create(scene, "SoundManager");
    engine::AudioSource& music = sound.AddComponent<engine::AudioSource>();
    music.clip = engine::Audio::Clip("MenuMusic");
    music.loop = true;
    // Added last, when the audio source has its clip and its loop setting, because this object is
    // switched on and the component may wake as it is added.
    sound.AddComponent<SoundManager>();

    // The links to the stage screens and the season recap are filled before the controller
    // wakes, since it may show the recap as it does.
    GameObject& competitionScreens = GameObject::Create(scene, "StageScreens");
    competitionScreens.AddComponent<SeasonRecapService>();
    // The controller comes next, so that it wakes before the screens that call it.
    GameObject& homeObject = GameObject::Create(scene, "HomescreenManager");
    HomescreenManager& home = homeObject.AddComponent<HomescreenManager>();

    // At 10 the pop-up canvas lies over the other four, so a window built there covers the home
    // screen, the stage progress and the challenge screen alike.
    GameObject& base = CanvasRoot(scene, "BaseCanvas", -1);
    F::Background(&base, "HomeBackground", "HomeBackground");
    GameObject& updating = CanvasRoot(scene, "UpdatingCanvas", 0);
    GameObject& stageProgress = CanvasRoot(scene, "StageProgressCanvas", 1);
    GameObject& challenge = CanvasRoot(scene, "ChallengeBoxCanvas", 2);
    GameObject& popUps = CanvasRoot(scene, "PopUpCanvas", 10);

    home.BaseCanvas = &base;
    home.UpdatingCanvas = &updating;
    home.StageProgressCanvas = &stageProgress;
    home.ChallengeBoxCanvas = &challenge;
    home.PopUpCanvas = &popUps;

    // The top bars: the player frame with its level tooltip, and the athlete in the
    // colours of the player's nation.
    GameObject& topBars = F::Pin(F::Panel(&updating, "TopBars", {0, 460}, {1080, 160}), {0.5f, 1.0f});
    // The player frame has to stay the first entry, since TopBars.front() is what the reward
    // fly-in is given further down.
    home.TopBars.emplace_back(&PlayerFrameBuilder::Build(&topBars));
    home.xpTooltip = &PlayerFrameBuilder::BuildXPTooltip(&topBars);
    GameObject& athlete = F::Panel(&updating, "HomescreenPlayerModel", {-500, 0}, {300, 600});
    home.HomescreenPlayerModel = &EquipmentColorScript::AddTo(athlete);
    BuildNewsTicker(updating);
    BuildTrophyBar(updating);
    BuildNavigation(updating, home);
    // The settings and the profile in the window's top corners.
    F::Pin(Action(
               &updating, "SettingsButton", "Settings", {860, 480}, {160, 80},
               [h = Home(home)] {
                   HomescreenManager* m = h.Get();
                   if (!m || !m->PopUpCanvas) return;
                   // Looked up by name at the tap, because SettingsGO is built further down. This
                   // name and the holder's have to match, and the holder has to stay a direct
                   // child of the pop-up canvas.
                   for (const auto& child : m->PopUpCanvas->children())
                       if (child->name() == "SettingsGO") child->SetActive(true);
               },
               &home)
               .gameObject(),
           {1.0f, 1.0f});
    F::Pin(Action(
               &updating, "ProfileButton", "Profile", {-860, 480}, {160, 80},
               [h = Home(home)] {
                   if (HomescreenManager* m = h.Get()) m->ShowMyProfile();
               },
               &home)
               .gameObject(),
           {0.0f, 1.0f});

    // The box slots lie under the performance detail and the pickers.
    GameObject& boxSlots = BoxSlotsBuilder::BuildSlots(updating);
    PickerWidgets widgets;
    BuildPlay(updating, home, widgets);
    BuildPerformanceDetail(updating, home, widgets);
    // The developers' buttons lie under the windows that open over the screen.
    BuildDebugButtons(updating, home);
    // The discipline picker lies over the home screen's own controls.
    DisciplineSelect& picker = BuildDisciplinePicker(updating, home);
    // DisciplineSelect::Start makes the first selection and writes through these five handles; one
    // that is still empty by then is passed over.
    picker.flagImage = widgets.flagImage;
    picker.PerformanceFlagImage = widgets.PerformanceFlagImage;
    picker.PlayButtonResortText = widgets.PlayButtonResortText;
    picker.PerfDetailResortText = widgets.PerfDetailResortText;
    picker.PerfDetailPBtext = widgets.PerfDetailPBtext;

    UIWindow& tooltip = F::Window(&updating, "TournamentTooltipWindow1", {500, -330}, {500, 100}, false);
    tooltip.textToShow = &F::Text(&tooltip.gameObject(), "TooltipText", "", {0, 0}, {480, 90}, 28.0f);
    home.TournamentTooltipWindow1 = &tooltip;
    // Off as well as hidden, so showing the tooltip takes switching its object on besides showing
    // the window.
    tooltip.gameObject().SetActive(false);

    GameObject& welcome = F::FullScreen(&updating, "WelcomeMan");
    F::ModalBackdrop(welcome);
    GameObject& welcomePanel = F::Panel(&welcome, "WelcomePanel", {0, 0}, {900, 420});
    welcomePanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    F::Text(&welcomePanel, "WelcomeText", "Welcome!", {0, 100}, {800, 100}, 56.0f);
    // The controller is the listener's owner, but the action does not use it: the panel is closed
    // through a handle of its own.
    Action(
        &welcomePanel, "WelcomeCloseButton", "OK", {0, -100}, {260, 100},
        [w = engine::Handle<GameObject>(&welcome)] {
            if (GameObject* o = w.Get()) o->SetActive(false);
        },
        &home);
    welcome.SetActive(false);
    home.WelcomeMan = &welcome;

    // Holders of the screens other subsystems fill.
    home.ProgressScreenGO = &Holder(&stageProgress, "ProgressScreenGO");
    F::ModalBackdrop(*home.ProgressScreenGO.Get(), F::kHidden);
    F::Pin(Action(
               home.ProgressScreenGO.Get(), "ProgressCloseButton", "Back", {-820, 480}, {200, 80},
               [h = Home(home)] {
                   if (HomescreenManager* m = h.Get()) m->HideProgressScreen();
               },
               &home)
               .gameObject(),
           {0.0f, 1.0f});
    // The canvas is off and so is the holder on it, so both have to be switched on before the
    // progress screen appears.
    stageProgress.SetActive(false);
    // The order of these holders is the order in which they lie: the box opening covers the
    // profile, and the card reveal covers the box detail.
    home.PostmatchScreenGO = &Holder(&popUps, "PostmatchScreenGO");
    home.StageUpGO = &Holder(&popUps, "StageUpGO");
    home.ProfileGO = &Holder(&popUps, "ProfileGO");
    ProfileWindowBuilder::Build(*home.ProfileGO);
    home.BoxOpeningGO = &Holder(&popUps, "BoxOpeningGO");
    home.BoxDetailGO = &Holder(&popUps, "BoxDetailGO");
    home.CardRevealGO = &Holder(&popUps, "CardRevealGO");
    BoxSlotsBuilder::BuildDetail(*home.BoxDetailGO, boxSlots);
    CardRevealBuilder::Build(*home.CardRevealGO);
    // Joins the service object created near the top to the two holders, which therefore have to
    // exist by now.
    StageScreensBuilder::BuildService(competitionScreens, *home.ProgressScreenGO, *home.StageUpGO);
    ChallangeTrackBuilder::BuildButton(updating);
    ChallangeTrackBuilder::BuildScreen(challenge);
    // The challenge screen has a canvas to itself, which is switched off as a whole once filled;
    // its button lies on the home canvas and stays.
    challenge.SetActive(false);

    BuildPrematch(popUps, home);
    BuildConfirmPlay(popUps, home);
    BuildNotEnough(popUps, home);
    ConfirmationDialogBuilder::Build(&F::FullScreen(&popUps, "PopUp"));
    GameObject& settings = Holder(&popUps, "SettingsGO");
    SettingsScreenBuilder::Build(&settings);
    // Added after the settings screen has been filled, so that the close button lies over its
    // content.
    F::Pin(Action(
               &settings, "SettingsCloseButton", "Close", {820, 480}, {200, 80},
               [s = engine::Handle<GameObject>(&settings)] {
                   if (GameObject* o = s.Get()) o->SetActive(false);
               },
               &home)
               .gameObject(),
           {1.0f, 1.0f});
    // The fly-in lies over the screens that start it (the reveal, the post-match screen).
    AddRewardsAnimation& flyIn = BoxRevealBuilder::BuildFlyIn(popUps, home.TopBars.front().Get());
    // The holders of the reveal and the post-match screen were created before the fly-in and are
    // filled only now. That keeps the fly-in on top of them and still lets both builders take a
    // reference to it.
    BoxRevealBuilder::Build(*home.BoxOpeningGO.Get(), &flyIn);
    BuildPostmatch(*home.PostmatchScreenGO.Get(), popUps, flyIn);
    // These come last, so that the reload window and then the error panel lie over the rest of
    // this canvas, the tap blocker from BuildPostmatch included.
    BuildReloadWindow(popUps, home);
    BuildErrorPanel(popUps);
}
