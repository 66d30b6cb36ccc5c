/*
 * Builds the profile window's object tree in code and wires each part into the ProfileScript it
 * adds to the given holder. The static parts, meaning the tabs, the profile page with its team
 * blocks, and the empty card and personal-best lists, are made at once. Card and best-time rows
 * are left as two functions stored on the script, which calls them when it fills those pages.
 * Texts start empty where ShowProfile supplies them, and the object names serve as labels, since
 * the wiring goes through handles.
 */
#include "cards/profile_window_builder.h"

#include <string>

#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/profile_script.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Makes a captioned button that runs `action` on the profile. The listener holds a handle instead
// of the reference, so a tap that arrives after the profile is gone finds null and does nothing.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void(ProfileScript&)> action, ProfileScript& owner) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 30.0f);
    button.onClick.AddListener(&owner, [h = engine::Handle<ProfileScript>(&owner), action] {
        if (ProfileScript* p = h.Get()) action(*p);
    });
    return button;
}

// Makes a scrolling list: a viewport carrying the ScrollList, with a content panel inside it. The
// content is what is returned, because rows have to be parented to it to scroll; rows put under
// the viewport would stay outside the list's content.
GameObject& ListContent(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& viewport = F::Panel(parent, name, position, size);
    engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
    list.spacing = 8.0f;
    GameObject& content = F::Panel(&viewport, name + "Content", {0, 0}, size);
    list.viewport = &engine::RectTransform::Of(viewport);
    list.content = &engine::RectTransform::Of(content);
    return content;
}

// Adds the LocalizedText that ProfileScript::ShowCards looks for on the name and rarity labels.
// Without it the card keeps the plain text and is given no key.
engine::Label& Localized(engine::Label& label) {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.textComponent = &label;
    return label;
}

}  // namespace

ProfileScript& ProfileWindowBuilder::Build(GameObject& profileGO) {
    // ProfileScript::Awake skips any tab whose handle is empty, so the handles wired below must be
    // in place before it runs for the tabs to respond.
    ProfileScript& profile = profileGO.AddComponent<ProfileScript>();
    // The holder carries the script and is also the object that ShowProfile switches on and
    // CloseButton may switch off, with the window as its child.
    profile.ProfileGO = &profileGO;

    UIWindow& window = F::Window(&profileGO, "ProfileWindow", {0, 0}, {1700, 1000}, true);
    GameObject& w = window.gameObject();
    // The window covers most of the screen: the screen beneath is hidden rather than dimmed, by a
    // backdrop that shows and hides with the window (the team screen hides the window alone).
    engine::RectTransform::Of(w).Stretch();
    F::ModalBackdrop(w, F::kHidden);
    // The window object is stretched to its parent, so the visible dialog is a separate panel that
    // keeps its fixed size.
    F::Panel(&w, "ProfilePanel", {0, 0}, {1700, 1000}).AddComponent<engine::Image>().sprite =
        engine::MakeSprite("DialogPanel");
    profile.Window = &window;
    Action(
        &w, "ProfileCloseButton", "X", {800, 450}, {80, 80}, [](ProfileScript& p) { p.CloseButton(); }, profile);

    GameObject& tabs = F::Panel(&w, "ProfileTabs", {0, 420}, {900, 90});
    engine::ToggleGroup& group = tabs.AddComponent<engine::ToggleGroup>();
    // Makes one tab and writes its toggle and its underline into the two handles passed by
    // reference. All three tabs join the same group, and each underline starts off until the
    // script's tab handler sees its toggle on.
    auto tab = [&](const char* name, const char* caption, float x, engine::Handle<engine::Toggle>& slot,
                   engine::Handle<GameObject>& on) {
        engine::Toggle& toggle = F::Tab(&tabs, name, {x, 0}, {280, 80});
        toggle.SetGroup(&group);
        F::Text(&toggle.gameObject(), "Text", caption, {0, 0}, {280, 80}, 28.0f);
        slot = &toggle;
        GameObject& mark = F::Panel(&toggle.gameObject(), "TabOn", {0, -45}, {260, 8});
        // The underline is decoration and must not take taps meant for the tab.
        mark.AddComponent<engine::Image>().raycastTarget = false;
        mark.SetActive(false);
        on = &mark;
    };
    tab("ProfileTab", "Profile", -300, profile.ProfileTab, profile.ProfileTabOn);
    tab("CardsTab", "Cards", 0, profile.CardsTab, profile.CardsTabOn);
    tab("PBTab", "Personal bests", 300, profile.PBTab, profile.PBTabOn);

    // The profile page.
    GameObject& page = F::Panel(&w, "ProfilePage", {0, -50}, {1600, 800});
    profile.ProfilePage = &page;
    profile.AvatarImage = &F::Picture(&page, "ProfileAvatar", "", {-650, 250}, {180, 180});
    profile.FlagImage = &F::Picture(&page, "ProfileFlag", "", {-480, 300}, {80, 54});
    profile.StageLogo = &F::Picture(&page, "ProfileStageLogo", "", {-480, 200}, {90, 90});
    profile.NameText = &F::Text(&page, "ProfileNameText", "", {-100, 320}, {600, 60}, 44.0f);
    profile.LevelText = &F::Text(&page, "ProfileLevelText", "", {-100, 250}, {300, 50}, 30.0f);
    profile.IdText = &F::Text(&page, "ProfileIdText", "", {200, 250}, {300, 50}, 30.0f);
    profile.TrophiesText = &F::Text(&page, "ProfileTrophiesText", "", {500, 320}, {300, 50}, 34.0f);
    profile.CurrentSeasonText = &F::Text(&page, "CurrentSeasonText", "", {-400, 80}, {400, 50}, 30.0f);
    profile.CurrentSeasonTrophies = &F::Text(&page, "CurrentSeasonTrophies", "", {-400, 20}, {300, 50}, 30.0f);
    profile.SeasonEndText = &Localized(F::Text(&page, "SeasonEndText", "", {-400, -40}, {400, 50}, 26.0f));
    profile.BestSeasonText = &F::Text(&page, "BestSeasonText", "", {300, 80}, {400, 50}, 30.0f);
    profile.BestSeasonTrophies = &F::Text(&page, "BestSeasonTrophies", "", {300, 20}, {300, 50}, 30.0f);
    GameObject& team = F::Panel(&page, "TeamBlock", {0, -250}, {1400, 200});
    profile.TeamBlock = &team;
    profile.TeamLogoImage = &F::Picture(&team, "ProfileTeamLogo", "", {-600, 0}, {140, 140});
    profile.TeamNameText = &F::Text(&team, "ProfileTeamName", "", {-250, 40}, {500, 50}, 34.0f);
    profile.TeamTrophiesText = &F::Text(&team, "ProfileTeamTrophies", "", {-250, -30}, {400, 50}, 28.0f);
    profile.TeamLastBoxText = &F::Text(&team, "ProfileTeamLastBox", "", {200, -30}, {300, 50}, 28.0f);
    Action(
        &team, "TeamCompetitionButton", "Team competition", {500, 0}, {360, 90},
        [](ProfileScript& p) { p.GoToTeamCompetition(); }, profile);
    GameObject& noTeam = F::Panel(&page, "NoTeamBlock", {0, -250}, {1400, 200});
    profile.NoTeamBlock = &noTeam;
    F::Text(&noTeam, "NoTeamText", "No team", {-400, 0}, {400, 60}, 34.0f);
    // The search part is an object of its own inside the block, so it can be hidden on another
    // player's profile while the "No team" text stays.
    GameObject& searchPart = F::Panel(&noTeam, "TeamSearchPart", {300, 0}, {600, 200});
    profile.TeamSearchPart = &searchPart;
    Action(
        &searchPart, "FindTeamsButton", "Find teams", {0, 0}, {360, 90}, [](ProfileScript& p) { p.FindTeams(); },
        profile);

    // The cards page: a widget per catalogue card, made when the own profile is shown.
    GameObject& cards = F::Panel(&w, "CardsPage", {0, -50}, {1600, 800});
    // Matches the Cards tab, which is not the one switched on at the end; the personal-best page
    // starts hidden for the same reason.
    cards.SetActive(false);
    profile.CardsPage = &cards;
    profile.CardsParent = &ListContent(&cards, "ProfileCards", {0, 0}, {1600, 800});
    // The function captures nothing and works from its arguments alone, so it stays usable after
    // Build has returned. The index goes only into the row's name; which card the row shows is
    // decided by ShowCards.
    profile.CardTemplate = [](GameObject* parent, int index) {
        ProfileCardWidget widget;
        GameObject& row = F::Panel(parent, "ProfileCard" + std::to_string(index), {0, 0}, {1500, 160});
        widget.card = &EquipmentSlotBuilder::Build(&row, "ProfileCardSlot", {-650, 0});
        widget.name = &Localized(F::Text(&row, "ProfileCardName", "", {-250, 40}, {500, 50}, 30.0f));
        widget.rarity = &Localized(F::Text(&row, "ProfileCardRarity", "", {-250, -20}, {500, 40}, 26.0f));
        // ShowLevel takes its step from this track's width: 650 over 13 levels makes 50 per level.
        // A new width here changes the bar's scale without any change there.
        GameObject& track = F::Panel(&row, "LevelsParent", {400, 0}, {650, 30});
        track.AddComponent<engine::Image>().color = {0.2f, 0.2f, 0.2f, 1.0f};
        // The bar starts with no width and gets one from ShowLevel, which keeps the height of 30
        // set here.
        GameObject& bar = F::Panel(&track, "ProgressBar", {0, 0.5f}, {0, 0}, {0, 30});
        // With the pivot on the left edge, a wider bar grows to the right from the start of the
        // track instead of in both directions from its middle.
        engine::RectTransform::Of(bar).SetPivot({0, 0.5f});
        bar.AddComponent<engine::Image>().color = {0.9f, 0.8f, 0.2f, 1.0f};
        widget.LevelsParent = &track;
        widget.ProgressBar = &bar;
        return widget;
    };

    // The personal bests: a table per venue, a row per stage, a column per discipline.
    GameObject& bests = F::Panel(&w, "PBPage", {0, -50}, {1600, 800});
    bests.SetActive(false);
    profile.PBPage = &bests;
    profile.FirstVenueTable = &ListContent(&bests, "FirstVenueTable", {-400, 0}, {780, 760});
    profile.SecondVenueTable = &ListContent(&bests, "SecondVenueTable", {400, 0}, {780, 760});
    // The handles are returned in column order, which ShowPersonalBests relies on when it matches
    // column d to a time.
    profile.BestsRow = [](GameObject* parent, int row) {
        GameObject& line = F::Panel(parent, "BestsRow" + std::to_string(row), {0, 0}, {760, 50});
        std::vector<engine::Handle<engine::Label>> columns;
        // The centres fall at -285, -95, 95 and 285. Columns 180 wide leave gaps of 10 and reach
        // from -375 to 375, inside the row's 760.
        for (int d = 0; d < 4; ++d)
            columns.emplace_back(&F::Text(&line, "Best" + std::to_string(d + 1), "",
                                          {-285.0f + 190.0f * static_cast<float>(d), 0}, {180, 50}, 26.0f));
        return columns;
    };

    // Switched on without calling listeners, so the underline does not light here; it follows when
    // ProfileTabClick next reads the toggle.
    if (engine::Toggle* on = profile.ProfileTab.Get()) on->SetIsOnWithoutNotify(true);
    return profile;
}
