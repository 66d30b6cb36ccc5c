/*
 * Builds the team scene in code and hands each script the objects it works with.
 * TeamSceneBuilder::Build is the entry: it makes an inactive TeamsManager hub and an inactive
 * canvas, runs the Build functions on them, and switches the canvas and then the hub on at the
 * end. Those functions share the hub, storing their windows, toggles and pop-ups in its fields,
 * while helpers such as Action, Input and List make the repeated widgets. Some steps depend on
 * earlier ones: the hub's lists get their size first, the tabs need the finished chat screen, and
 * the search screen stays off until the create form exists. List rows are not made here; the
 * screens receive functions that build one row per call.
 */
#include "home_social/team_scene_builder.h"

#include <string>
#include <vector>

#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/box_reveal_builder.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "cards/profile_window_builder.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "home_social/team_competition_screen.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_edit_script.h"
#include "home_social/team_logo.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_search_script.h"
#include "home_social/teams_manager.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/error_message.h"
#include "profile/error_panel_builder.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Tied to the grid in LogoTiles, which has six columns and two rows. A thirteenth tile would get x
// = -275 and y = -55, the same place as tile 7, so raising this number also needs a new row there.
constexpr int kLogoTiles = 12;

// Deduces the type, so that a listener can write `h = H(hub)` in its capture list. Listeners keep
// the handle by value and test what Get() returns before using it, instead of holding a reference
// to a scene object.
template <class T>
engine::Handle<T> H(T& t) {
    return engine::Handle<T>(&t);
}

// An empty caption makes a button without a text child, and an empty action makes one without a
// listener; `owner` is then unused. Many calls pass `{}` as the action and store the returned
// button in a script's field, which leaves the click to be attached elsewhere. The label is not
// returned, so code that needs it builds the button and its text by hand, as BuildDetail does for
// the join button.
engine::Button& Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 position,
                       Vector2 size, std::function<void()> action, engine::Component* owner) {
    engine::Button& button = F::ButtonObject(parent, name, position, size);
    if (!caption.empty()) F::Text(&button.gameObject(), "Text", caption, {0, 0}, size, 30.0f);
    if (action) button.onClick.AddListener(owner, std::move(action));
    return button;
}

// Puts the localisation component on the label's own object and points it back at that label. The
// calls in this file leave `key` empty, so the English text given to the label stands until a key
// is set.
LocalizedText& Loc(engine::Label& label, const std::string& key = "") {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.key = key;
    text.textComponent = &label;
    return text;
}

engine::InputField& Input(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int limit) {
    GameObject& o = F::Panel(parent, name, position, size);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("InputBackground");
    engine::InputField& input = o.AddComponent<engine::InputField>();
    input.characterLimit = limit;
    // The text area is 20 narrower and 10 lower than the box, which leaves a margin of 10 at the
    // sides and 5 above and below: a 700 x 80 input gets a 680 x 70 text.
    input.textComponent = &F::Text(&o, "Text", "", {0, 0}, size - Vector2{20, 10}, 30.0f);
    return input;
}

// The order of `options` matters, because a dropdown's choice is a position in that list. The box
// has a fixed size of 300 x 70, so callers only place it.
engine::Dropdown& Choice(GameObject* parent, const std::string& name, Vector2 position,
                         const std::vector<std::string>& options) {
    GameObject& o = F::Panel(parent, name, position, {300, 70});
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("DropdownBackground");
    engine::Dropdown& dropdown = o.AddComponent<engine::Dropdown>();
    dropdown.captionText = &F::Text(&o, "Label", "", {0, 0}, {280, 60}, 28.0f);
    dropdown.AddOptions(options);
    return dropdown;
}

// A scrolling list; rows go under the returned content.
GameObject& List(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& viewport = F::Panel(parent, name, position, size);
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0.05f};
    engine::ScrollList& list = viewport.AddComponent<engine::ScrollList>();
    list.spacing = 6.0f;
    // Rows belong under this inner panel and not under the viewport, since it is the part that the
    // ScrollList moves. It starts at the viewport's size, and its name is the list's name with
    // "Content" added, for example "MembersContent".
    GameObject& content = F::Panel(&viewport, name + "Content", {0, 0}, size);
    list.viewport = &engine::RectTransform::Of(viewport);
    list.content = &engine::RectTransform::Of(content);
    return content;
}

// The common frame of the team screens. The offset of -60 and the 1920 x 960 size enter into the
// placing of the "TeamScreens" parent in TeamSceneBuilder::Build, so a change here has to be made
// there as well.
UIWindow& Screen(GameObject* parent, const std::string& name) {
    UIWindow& window = F::Window(parent, name, {0, -60}, {1920, 960}, false);
    window.gameObject().AddComponent<engine::Image>().sprite = engine::MakeSprite("TeamScreenBackground");
    return window;
}

// Option 0 is "Stage 1" and option 12 is "Stage 13", so a dropdown index is one less than the
// stage it names. The create and edit forms both use this list, which keeps an index's meaning the
// same in both.
std::vector<std::string> EntryStages() {
    std::vector<std::string> stages;
    for (int s = 1; s <= 13; ++s) stages.push_back("Stage " + std::to_string(s));
    return stages;
}

// The logo toggles of a team form, each with its tile: a tap switches the toggle on, then the
// tile hands its number to the forms.
std::vector<engine::Handle<engine::Toggle>> LogoTiles(GameObject* parent, Vector2 position) {
    // The panel is 660 wide for six columns with a pitch of 110. Each form calls this function for
    // itself, so each has its own ToggleGroup and a choice in one form does not touch the other.
    GameObject& grid = F::Panel(parent, "TeamLogos", position, {6 * 110.0f, 220});
    engine::ToggleGroup& group = grid.AddComponent<engine::ToggleGroup>();
    std::vector<engine::Handle<engine::Toggle>> toggles;
    for (int n = 1; n <= kLogoTiles; ++n) {
        // Columns come from (n - 1) % 6 and the row from whether n - 1 is below 6. Tile 1 lies at
        // (-275, 55), tile 6 at (275, 55), and tile 7 starts the lower row at (-275, -55).
        const float x = -275.0f + 110.0f * static_cast<float>((n - 1) % 6);
        const float y = (n - 1) < 6 ? 55.0f : -55.0f;
        GameObject& tileObject = F::Panel(&grid, "TeamLogoTile" + std::to_string(n), {x, y}, {100, 100});
        engine::Image& picture = tileObject.AddComponent<engine::Image>();
        engine::Button& button = tileObject.AddComponent<engine::Button>();
        // The toggle sits on a child of the tile, apart from the button. The button takes the tap
        // and the toggle holds the on or off state.
        GameObject& holder = F::Panel(&tileObject, "LogoToggle", {0, 0}, {100, 100});
        engine::Toggle& toggle = holder.AddComponent<engine::Toggle>();
        toggle.SetGroup(&group);
        TeamLogo& tile = tileObject.AddComponent<TeamLogo>();
        tile.LogoImage = &picture;
        tile.SelectButton = &button;
        tile.SetLogoNumber(n);
        // The click sets the toggle to on and does not flip it, so tapping a chosen tile again
        // does not clear the choice.
        button.onClick.AddListener(&tile, [t = H(toggle), l = H(tile)] {
            if (engine::Toggle* on = t.Get()) on->SetIsOn(true);
        });
        // The tile follows the toggle's value and not the click, so a toggle that is switched on
        // or off by other means also reaches SelectLogo or DeselectLogo.
        toggle.onValueChanged.AddListener(&tile, [l = H(tile)](bool on) {
            if (TeamLogo* logo = l.Get()) on ? logo->SelectLogo() : logo->DeselectLogo();
        });
        // Index 0 holds the toggle of logo 1, so a logo number is its index plus 1.
        toggles.emplace_back(&toggle);
    }
    return toggles;
}

// One member or request row; the avatar opens the member's profile.
GameObject& MemberRow(GameObject* parent, bool request) {
    // Both kinds of row share the script TeamMemberRow. `request` changes the object's name, the
    // positions and widths of the texts, and whether there are Accept and Reject buttons.
    GameObject& row = F::Panel(parent, request ? "RequestRow" : "MemberRow", {0, 0}, {1100, 90});
    // Rows are made while the scene runs: built asleep, so that the row wakes wired.
    row.SetActive(false);
    row.AddComponent<engine::Image>().sprite = engine::MakeSprite("MemberRowBackground");
    engine::Button& rowButton = row.AddComponent<engine::Button>();
    TeamMemberRow& script = row.AddComponent<TeamMemberRow>();
    script.RowButton = &rowButton;
    engine::Button& avatar = F::ButtonObject(&row, "MemberAvatar", {-490, 0}, {80, 80});
    // The avatar picture is the button's own Image, so the picture and its click area are one
    // object. This relies on ButtonObject having put an Image there.
    script.AvatarImage = avatar.gameObject().GetComponent<engine::Image>();
    script.ProfileButton = &avatar;
    engine::Image& role = F::Picture(&row, "RoleIcon", "", {-420, 0}, {50, 50});
    // The role icon starts hidden and has no sprite, so a row for which no role is set shows no
    // empty picture.
    role.gameObject().SetActive(false);
    script.RoleIcon = &role;
    // A request row makes room on the right for its two buttons, side by side.
    script.MemberNameText = request ? &F::Text(&row, "MemberNameText", "", {-180, 0}, {380, 60}, 30.0f)
                                    : &F::Text(&row, "MemberNameText", "", {-150, 0}, {450, 60}, 30.0f);
    script.ContributionIcon = &F::Picture(&row, "ContributionIcon", "", {request ? 40.0f : 180.0f, 0}, {50, 50});
    script.TeamContributionText = &F::Text(&row, "TeamContributionText", "", {request ? 140.0f : 300.0f, 0},
                                           {request ? 140.0f : 180.0f, 60}, 30.0f);
    script.ContributionSprite = engine::MakeSprite("ContributionIcon");
    // On a plain member row both fields keep their initial value. On a request row the parts fit
    // from left to right without overlap: name -370 to 10, icon 15 to 65, contribution 70 to 210,
    // Accept 235 to 385 and Reject 395 to 545, inside the row's right edge at 550.
    if (request) {
        script.AcceptButton = &Action(&row, "AcceptRequestButton", "Accept", {310, 0}, {150, 70}, {}, &script);
        script.RejectButton = &Action(&row, "RejectRequestButton", "Reject", {470, 0}, {150, 70}, {}, &script);
    }
    row.SetActive(true);
    return row;
}

GameObject& SearchRow(GameObject* parent) {
    GameObject& row = F::Panel(parent, "SearchResult", {0, 0}, {1000, 100});
    // Switched off before TeamSearchResult is added and on again once its fields are set, in the
    // same way as a member row, because search rows too are made while the scene runs.
    row.SetActive(false);
    TeamSearchResult& result = row.AddComponent<TeamSearchResult>();
    // The background and the button are on the row object itself, so the whole row is the click
    // target and not a small part of it.
    result.BackgroundImage = &row.AddComponent<engine::Image>();
    engine::Button& button = row.AddComponent<engine::Button>();
    result.TeamDetailButton = &button;
    result.TeamLogo = &F::Picture(&row, "TeamLogo", "", {-440, 0}, {80, 80});
    result.TeamNameText = &F::Text(&row, "TeamNameText", "", {-180, 0}, {400, 60}, 30.0f);
    result.TeamFlag = &F::Picture(&row, "TeamFlag", "", {60, 0}, {60, 40});
    result.Avatar = &F::Picture(&row, "Avatar", "", {150, 0}, {70, 70});
    result.MemberCountText = &F::Text(&row, "MemberCountText", "", {280, 0}, {140, 60}, 30.0f);
    result.TrophiesText = &F::Text(&row, "TrophiesText", "", {420, 0}, {140, 60}, 30.0f);
    row.SetActive(true);
    return row;
}

// One layout serves messages of both sides and join requests. The sender's block on the left, the
// player's own on the right, the request text and the two buttons are all built and none is
// switched off here, so which of them show is left to ChatMessageScript.
GameObject& ChatBubble(GameObject* parent) {
    GameObject& bubble = F::Panel(parent, "ChatMessage", {0, 0}, {1400, 150});
    bubble.SetActive(false);
    ChatMessageScript& chat = bubble.AddComponent<ChatMessageScript>();
    chat.ChatMessageBackground = &bubble.AddComponent<engine::Image>();
    GameObject& sender = F::Panel(&bubble, "SenderWindow", {-600, 0}, {200, 140});
    chat.SenderWindow = &sender;
    chat.AvatarImageLeft = &F::Picture(&sender, "AvatarImageLeft", "", {0, 20}, {80, 80});
    chat.RoleImage = &F::Picture(&sender, "RoleImage", "", {60, 50}, {40, 40});
    chat.NameText = &F::Text(&sender, "NameText", "", {0, -50}, {200, 40}, 24.0f);
    GameObject& mine = F::Panel(&bubble, "MyWindow", {600, 0}, {200, 140});
    chat.MyWindow = &mine;
    chat.AvatarImageRight = &F::Picture(&mine, "AvatarImageRight", "", {0, 20}, {80, 80});
    chat.RoleImageMe = &F::Picture(&mine, "RoleImageMe", "", {-60, 50}, {40, 40});
    chat.NameTextMe = &F::Text(&mine, "NameTextMe", "", {0, -50}, {200, 40}, 24.0f);
    chat.Tail = &F::Picture(&bubble, "BubbleTail", "", {-480, -40}, {40, 40});
    chat.Message = &F::Text(&bubble, "Message", "", {0, 10}, {900, 100}, 28.0f);
    chat.TimeText = &F::Text(&bubble, "TimeText", "", {380, -55}, {260, 36}, 22.0f);
    GameObject& request = F::Panel(&bubble, "RequestMessage", {0, 50}, {400, 40});
    F::Text(&request, "RequestText", "Join request", {0, 0}, {400, 40}, 24.0f);
    chat.RequestMessage = &request;
    // The buttons have a parent of their own, stored in the script, so that Accept and Reject can
    // be shown or hidden together with one call.
    GameObject& buttons = F::Panel(&bubble, "Buttons", {0, -50}, {400, 60});
    chat.Buttons = &buttons;
    // The bubble's script is named as owner, but the action is empty, so no listener is added at
    // this point.
    chat.AcceptButton = &Action(&buttons, "AcceptButton", "Accept", {-100, 0}, {180, 56}, {}, &chat);
    chat.RejectButton = &Action(&buttons, "RejectButton", "Reject", {100, 0}, {180, 56}, {}, &chat);
    bubble.SetActive(true);
    return bubble;
}

void BuildMyTeam(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "MyTeamWindow");
    GameObject& o = window.gameObject();
    // Off while the script's fields are filled, so that TeamScreenScript does not wake half wired.
    // The later SetActive(true) restores the object's own state, while the canvas above it is
    // still off until the end of TeamSceneBuilder::Build.
    o.SetActive(false);
    TeamScreenScript& screen = o.AddComponent<TeamScreenScript>();
    screen.Window = &window;
    screen.TeamLogo = &F::Picture(&o, "TeamLogo", "", {-800, 380}, {120, 120});
    screen.TeamNameText = &F::Text(&o, "TeamNameText", "", {-450, 400}, {500, 60}, 40.0f);
    screen.TeamTrophiesText = &F::Text(&o, "TeamTrophiesText", "", {-450, 340}, {300, 50}, 30.0f);
    screen.TeamMembersCountText = &F::Text(&o, "TeamMembersCountText", "", {-150, 340}, {200, 50}, 30.0f);
    screen.ChatMessagesParent = &List(&o, "ChatMessages", {0, -20}, {1500, 620});
    // The screen gets a function and not a finished row, since the number of messages is known
    // only at run time. A call makes one bubble under the parent that it is given.
    screen.MessageRow = [](GameObject* parent) -> GameObject& { return ChatBubble(parent); };
    screen.MessageInputField = &Input(&o, "MessageInput", {-150, -400}, {1100, 90}, 200);
    screen.SendMessageButton = &F::ButtonObject(&o, "SendMessageButton", {550, -400}, {220, 90});
    F::Text(&screen.SendMessageButton->gameObject(), "Text", "Send", {0, 0}, {220, 90}, 32.0f);
    // The slot is chosen by the TeamsManager constant and not by build order. The list must
    // already have its size, because operator[] does not grow a vector.
    hub.TeamScreens[TeamsManager::kMyTeam] = &window;
    o.SetActive(true);
}

void BuildWhyTeam(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "WhyTeamWindow");
    GameObject& o = window.gameObject();
    F::Text(&o, "WhyTeamText", "Join a team to chat, compete together and win team boxes!", {0, 150}, {1200, 120},
            40.0f);
    hub.WhyTeamGo = &o;
    // Has no click action yet: the form that it opens is built later. TeamSceneBuilder::Build
    // attaches the listener once BuildCreateForm has run.
    hub.WhyTeamsCreateButton = &Action(&o, "WhyTeamsCreateButton", "Create a team", {0, -100}, {400, 100}, {}, &hub);
    hub.TeamScreens[TeamsManager::kWhyTeam] = &window;
}

// Returns with the screen still switched off, unlike the other screens with a script.
// BuildCreateForm has yet to set TeamCreateWindow, and TeamSceneBuilder::Build switches the screen
// on after that.
TeamSearchScript& BuildSearch(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "SearchWindow");
    GameObject& o = window.gameObject();
    o.SetActive(false);
    TeamSearchScript& search = o.AddComponent<TeamSearchScript>();
    search.Window = &window;
    search.searchInput = &Input(&o, "SearchInput", {-400, 380}, {700, 80}, 30);
    search.SearchButton = &F::ButtonObject(&o, "SearchButton", {100, 380}, {200, 80});
    F::Text(&search.SearchButton->gameObject(), "Text", "Search", {0, 0}, {200, 80}, 30.0f);
    search.CanJoinToggle = &F::Switch(&o, "CanJoinToggle", {300, 380}, {70, 70});
    F::Text(&o, "CanJoinText", "Can join", {420, 380}, {160, 50}, 26.0f);
    search.MyCountryToggle = &F::Switch(&o, "MyCountryToggle", {560, 380}, {70, 70});
    F::Text(&o, "MyCountryText", "My country", {690, 380}, {180, 50}, 26.0f);
    engine::Label& showing = F::Text(&o, "ShowingText", "", {0, 300}, {800, 50}, 30.0f);
    search.ShowingText = &showing;
    // The label and its localisation component are stored separately. Both act on the same text
    // object, so a change through either one shows in the same place.
    search.ShowingLocText = &Loc(showing);
    search.SearchResultsParent = &List(&o, "SearchResults", {0, -40}, {1100, 600});
    // Both fields point to the list's content panel, so switching that object off hides the rows
    // but leaves the viewport's background.
    search.SearchresultBlock = search.SearchResultsParent;
    search.SearchResult = [](GameObject* parent) -> GameObject& { return SearchRow(parent); };
    search.CreateATeamButton = &Action(&o, "CreateATeamButton", "Create a team", {600, -400}, {360, 90}, {}, &search);
    search.BackButton = &Action(&o, "SearchBackButton", "Back", {-750, -400}, {240, 90}, {}, &search);
    hub.TeamScreens[TeamsManager::kSearch] = &window;
    return search;
}

// The form hangs under the canvas and not under the scaled "TeamScreens" parent, so it appears at
// its full 1400 x 900. It is left inactive until a button opens it.
void BuildCreateForm(GameObject& canvas, TeamSearchScript& search, TeamsManager& hub) {
    GameObject& o = F::Panel(&canvas, "TeamCreateWindow", {0, 0}, {1400, 900});
    o.SetActive(false);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    CreateTeamScript& form = o.AddComponent<CreateTeamScript>();
    F::Text(&o, "CreateTitle", "Create a team", {0, 400}, {800, 70}, 44.0f);
    form.TeamNameInput = &Input(&o, "TeamNameInput", {0, 300}, {800, 80}, 20);
    form.TeamDescriptionInput = &Input(&o, "TeamDescriptionInput", {0, 200}, {1000, 80}, 200);
    // The position in this list is the choice: Open is 0, Closed is 1 and Request is 2.
    // BuildEditForm repeats the same order, and the two lists have to stay alike for an index to
    // mean the same in both.
    form.TeamType = &Choice(&o, "TeamType", {-300, 100}, {"Open", "Closed", "Request"});
    form.EntryRequirement = &Choice(&o, "EntryRequirement", {100, 100}, EntryStages());
    form.CountryText = &F::Text(&o, "CountryText", "", {480, 100}, {300, 60}, 28.0f);
    form.teamLogos = LogoTiles(&o, {0, -100});
    engine::Label& warning = F::Text(&o, "WarningText", "", {0, -260}, {1200, 60}, 30.0f);
    // Starts fully transparent and not inactive: the label is part of the form from the start, and
    // raising its alpha makes the warning visible.
    warning.color.a = 0.0f;
    form.WarningText = &warning;
    form.CreateTeamButton = &Action(&o, "CreateTeamButton", "Create", {200, -370}, {300, 90}, {}, &form);
    // Closing only switches the object off, so the form, its inputs and its listeners remain for
    // the next opening.
    Action(
        &o, "CloseCreateButton", "Close", {-200, -370}, {300, 90},
        [w = H(o)] {
            if (GameObject* window = w.Get()) window->SetActive(false);
        },
        &form);
    // The search screen holds the link to the form. TeamSceneBuilder::Build reads it from here for
    // the "why team" button, so both ways in lead to this one form.
    search.TeamCreateWindow = &o;
    (void)hub;
}

void BuildEditForm(GameObject& canvas, TeamsManager& hub) {
    GameObject& o = F::Panel(&canvas, "TeamEditGO", {0, 0}, {1400, 900});
    o.SetActive(false);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    TeamEditScript& form = o.AddComponent<TeamEditScript>();
    // The team's name goes to two labels and there is no input for it, so this form has no field
    // in which to change the name; description, type, entry stage and logo do have one.
    form.TeamNameText = &F::Text(&o, "TeamNameText", "", {0, 400}, {800, 70}, 44.0f);
    form.TeamNameText2 = &F::Text(&o, "TeamNameText2", "", {0, 320}, {800, 50}, 30.0f);
    form.TeamDescriptionInput = &Input(&o, "TeamDescriptionInput", {0, 220}, {1000, 80}, 200);
    form.TeamType = &Choice(&o, "TeamType", {-300, 100}, {"Open", "Closed", "Request"});
    form.EntryRequirement = &Choice(&o, "EntryRequirement", {100, 100}, EntryStages());
    form.CountryText = &F::Text(&o, "CountryText", "", {480, 100}, {300, 60}, 28.0f);
    form.teamLogos = LogoTiles(&o, {0, -100});
    form.SaveChangesButton = &Action(&o, "SaveChangesButton", "Save", {200, -370}, {300, 90}, {}, &form);
    Action(
        &o, "CloseEditButton", "Close", {-200, -370}, {300, 90},
        [w = H(o)] {
            if (GameObject* window = w.Get()) window->SetActive(false);
        },
        &form);
    // The hub keeps the form, since it belongs to no single screen. It stays inactive after the
    // scene has been built.
    hub.TeamEditGO = &o;
}

void BuildDetail(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "TeamDetailWindow");
    GameObject& o = window.gameObject();
    o.SetActive(false);
    TeamDetailScript& page = o.AddComponent<TeamDetailScript>();
    page.TeamDetailWindow = &window;
    page.teamLogoImage = &F::Picture(&o, "teamLogoImage", "", {-780, 370}, {140, 140});
    page.TeamNameText = &F::Text(&o, "TeamNameText", "", {-400, 400}, {560, 60}, 42.0f);
    page.CombinedTrophiesText = &F::Text(&o, "CombinedTrophiesText", "", {-400, 340}, {300, 50}, 30.0f);
    page.MemberCountText = &F::Text(&o, "MemberCountText", "", {-150, 340}, {200, 50}, 30.0f);
    page.TeamDescriptionText = &F::Text(&o, "TeamDescriptionText", "", {-450, 250}, {900, 100}, 28.0f);
    // Each checkmark shares its height with one condition to its right: entry requirement at 400,
    // team type at 340 and member count at 280. Move a mark and its text together.
    page.Checkmark1 = &F::Picture(&o, "Checkmark1", "", {300, 400}, {40, 40});
    engine::Label& entry = F::Text(&o, "EntryRequirementText", "", {520, 400}, {380, 50}, 28.0f);
    page.EntryRequirementText = &entry;
    page.EntryRequirementLoc = &Loc(entry);
    page.Checkmark2 = &F::Picture(&o, "Checkmark2", "", {300, 340}, {40, 40});
    engine::Label& type = F::Text(&o, "TeamTypeText", "", {520, 340}, {380, 50}, 28.0f);
    page.TeamTypeText = &type;
    // The returned component is not stored in the page, unlike the one for the entry requirement;
    // it can be reached through the label's object.
    Loc(type);
    page.Checkmark3 = &F::Picture(&o, "Checkmark3", "", {300, 280}, {40, 40});
    page.MemberCountText2 = &F::Text(&o, "MemberCountText2", "", {520, 280}, {380, 50}, 28.0f);
    page.MembersParent = &List(&o, "Members", {-150, -120}, {1150, 560});
    page.MemberRow = [](GameObject* parent) -> GameObject& { return MemberRow(parent, false); };
    // Built without Action because the page needs the label and its localisation as well as the
    // button: the same button can offer to leave, join, request or cancel, and its text changes
    // with that.
    engine::Button& join = F::ButtonObject(&o, "JoinTeamButton", {700, 100}, {360, 100});
    engine::Label& joinLabel = F::Text(&join.gameObject(), "Text", "JOIN", {0, 0}, {360, 100}, 32.0f);
    page.JoinTeamButton = &join;
    page.JoinTeamLabel = &joinLabel;
    page.JoinTeamLoc = &Loc(joinLabel);
    page.EditTeamButton = &Action(&o, "EditTeamButton", "Edit team", {700, -20}, {360, 90}, {}, &page);
    page.BackButton = &Action(
        &o, "TeamDetailBackButton", "Back", {700, -380}, {360, 90},
        [w = H(window)] {
            if (UIWindow* detail = w.Get()) detail->Hide(false);
        },
        &page);
    // The requests screen is built after this one, so the click looks it up through instance() at
    // the time of the tap and captures only the hub. The window is shown first and then the screen
    // is told to show its requests; without an instance the second step is skipped.
    page.RequestsButton = &Action(
        &o, "RequestsButton", "Join requests", {700, -140}, {360, 90},
        [h = H(hub)] {
            if (TeamsManager* m = h.Get()) m->ShowScreen(TeamsManager::kRequests);
            if (TeamRequestScreen* requests = TeamRequestScreen::instance()) requests->ShowTeamRequestsScreen();
        },
        &page);

    // The member menu lies over the rows.
    UIWindow& menuWindow = F::Window(&o, "PromotionOption", {250, 0}, {420, 440}, false);
    GameObject& m = menuWindow.gameObject();
    m.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    MemberManagement& menu = m.AddComponent<MemberManagement>();
    menu.Window = &menuWindow;
    menu.PromoteToCaptainButton = &Action(&m, "PromoteToCaptainButton", "Make captain", {0, 150}, {380, 80}, {}, &menu);
    menu.PromoteToAssistantButton =
        &Action(&m, "PromoteToAssistantButton", "Make assistant", {0, 55}, {380, 80}, {}, &menu);
    menu.PromoteToMemberButton = &Action(&m, "PromoteToMemberButton", "Make member", {0, -40}, {380, 80}, {}, &menu);
    menu.KickButton = &Action(&m, "KickButton", "Kick", {0, -135}, {380, 80}, {}, &menu);
    Action(
        &m, "CloseMenuButton", "X", {180, 190}, {60, 60},
        [w = H(menuWindow)] {
            if (UIWindow* window = w.Get()) window->Hide(false);
        },
        &menu);
    // The page holds the one menu that serves the whole member list, so there is no menu in the
    // rows themselves.
    page.PromotionOptionScript = &menu;
    hub.TeamScreens[TeamsManager::kDetail] = &window;
    o.SetActive(true);
}

void BuildRequests(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "TeamRequestsWindow");
    GameObject& o = window.gameObject();
    o.SetActive(false);
    TeamRequestScreen& screen = o.AddComponent<TeamRequestScreen>();
    screen.Window = &window;
    F::Text(&o, "RequestsTitle", "Join requests", {0, 400}, {800, 60}, 40.0f);
    screen.ContentTransform = &List(&o, "Requests", {0, -20}, {1300, 660});
    screen.RequestRow = [](GameObject* parent) -> GameObject& { return MemberRow(parent, true); };
    // Goes through the screen's GoBack and does not hide the window directly, so what follows a
    // return is decided by TeamRequestScreen.
    Action(
        &o, "RequestsBackButton", "Back", {-750, -400}, {240, 90},
        [s = H(screen)] {
            if (TeamRequestScreen* requests = s.Get()) requests->GoBack();
        },
        &screen);
    // This screen has a slot among the hub's screens but no tab in BuildTabs. In this file it is
    // reached from the detail page's "Join requests" button.
    hub.TeamScreens[TeamsManager::kRequests] = &window;
    o.SetActive(true);
}

void BuildCompetition(GameObject& canvas, TeamsManager& hub) {
    UIWindow& window = Screen(&canvas, "TeamCompetitionWindow");
    GameObject& o = window.gameObject();
    o.SetActive(false);
    TeamCompetitionScreen& screen = o.AddComponent<TeamCompetitionScreen>();
    screen.Window = &window;
    screen.TeamLogo = &F::Picture(&o, "TeamLogo", "", {-800, 380}, {120, 120});
    screen.TeamNameText = &F::Text(&o, "TeamNameText", "", {-450, 400}, {500, 60}, 40.0f);
    screen.MemberCountText = &F::Text(&o, "MemberCountText", "", {-450, 340}, {200, 50}, 30.0f);
    engine::Label& description = F::Text(&o, "QuestDescriptionText", "", {200, 400}, {900, 60}, 30.0f);
    screen.QuestDescriptionText = &description;
    screen.QuestDescriptionLoc = &Loc(description);
    engine::Image& fill = F::Picture(&o, "Fill", "FillBar", {0, 270}, {1400, 50});
    // With the Filled type, progress can be shown by how much of the picture is drawn, so the bar
    // keeps its 1400 width and FillText stays centred on it.
    fill.type = engine::ImageType::Filled;
    screen.Fill = &fill;
    screen.FillText = &F::Text(&o, "FillText", "", {0, 270}, {400, 50}, 30.0f);
    engine::Label& remaining = F::Text(&o, "RemainingTimeText", "", {0, 200}, {600, 50}, 30.0f);
    screen.RemainingTimeText = &remaining;
    screen.RemainingLocText = &Loc(remaining);
    // The premium column lies inside its window, so that hiding the window for a player without
    // the Season Pass takes its boxes and its Collect out of sight and reach.
    UIWindow& open = F::Window(&o, "premiumRewardsWindow", {450, -20}, {600, 360}, true);
    screen.premiumRewardsWindow = &open;
    // Builds one reward column, normal or premium, and stores its parts in the matching fields of
    // the screen. The conditional expressions on the left of the assignments choose the field to
    // write, which works because the two fields of a pair have the same type. A new reward line
    // therefore needs a field for both columns.
    auto column = [&](const std::string& name, float x, bool premium) {
        // For the premium column `x` is not used: the panel sits at (0, 0) in its window, which is
        // itself centred at (450, -20). The normal column lies directly on the screen at (x, -20),
        // so the two end up level, spanning -750 to -150 and 150 to 750.
        GameObject& c = premium ? F::Panel(&open.gameObject(), name, {0, 0}, {600, 360})
                                : F::Panel(&o, name, {x, -20}, {600, 360});
        const std::string p = premium ? "Premium" : "";
        (premium ? screen.PremiumRewardStageText : screen.NormalRewardStageText) =
            &F::Text(&c, p + "RewardStageText", "", {0, 150}, {300, 50}, 30.0f);
        (premium ? screen.PremiumBoxImage : screen.NormalBoxImage) =
            &F::Picture(&c, p + "BoxImage", "", {-180, 40}, {140, 140});
        (premium ? screen.PremiumCoinsText : screen.CoinsText) =
            &F::Text(&c, p + "CoinsText", "", {40, 70}, {200, 50}, 28.0f);
        (premium ? screen.PremiumCardsText : screen.CardsText) =
            &F::Text(&c, p + "CardsText", "", {40, 20}, {200, 50}, 28.0f);
        F::Text(&c, p + "NextText", "Next:", {-180, -60}, {160, 40}, 24.0f);
        (premium ? screen.PremiumNextCoinsText : screen.NextCoinsText) =
            &F::Text(&c, p + "NextCoinsText", "", {0, -60}, {160, 40}, 24.0f);
        (premium ? screen.PremiumNextCardsText : screen.NextCardsText) =
            &F::Text(&c, p + "NextCardsText", "", {160, -60}, {160, 40}, 24.0f);
        // The collect button has a window of its own inside the column, so it can be shown and
        // hidden while the rewards above it stay in view.
        UIWindow& area = F::Window(&c, p + "CollectCanvas", {0, -140}, {400, 90}, false);
        engine::Button& collect =
            F::ButtonObject(&area.gameObject(), premium ? "CollectPremiumRewardButton" : "CollectNormalRewardButton",
                            {0, 0}, {380, 86});
        engine::Label& label = F::Text(&collect.gameObject(), "Text", "Collect", {0, 0}, {380, 86}, 30.0f);
        // The label is kept as well as its localisation component, so that the button's text can
        // change after "Collect".
        if (premium) {
            screen.PremiumCollectCanvas = &area;
            screen.CollectPremiumRewardButton = &collect;
            screen.PremiumCollectLabel = &label;
            screen.CollectedPremium = &Loc(label);
        } else {
            screen.NormalCollectCanvas = &area;
            screen.CollectNormalRewardButton = &collect;
            screen.NormalCollectLabel = &label;
            screen.CollectedNormal = &Loc(label);
        }
        return &c;
    };
    column("NormalRewards", -450, false);
    column("PremiumRewards", 450, true);
    // Covers exactly the premium window's rectangle, 600 x 360 around (450, -20), and is created
    // after it. Both are built here; which one is seen is for the screen's script to decide, so a
    // change of size or place has to be made to both.
    UIWindow& lock = F::Window(&o, "premiumLock", {450, -20}, {600, 360}, true);
    F::Text(&lock.gameObject(), "PremiumLockText", "Season Pass needed", {0, 0}, {560, 60}, 32.0f);
    screen.premiumLock = &lock;
    GameObject& cant = F::Panel(&o, "CantCompeteGO", {0, -230}, {900, 50});
    F::Text(&cant, "CantCompeteText", "You joined after the competition started", {0, 0}, {900, 50}, 26.0f);
    // Hidden by default, so the notice appears only when something switches it on for a player who
    // joined too late.
    cant.SetActive(false);
    screen.CantCompeteGO = &cant;
    screen.TeamMembersParent = &List(&o, "CompetitionMembers", {0, -360}, {1150, 220});
    // The same row as on the detail page, without the request buttons; a change to MemberRow shows
    // on both screens.
    screen.MemberRow = [](GameObject* parent) -> GameObject& { return MemberRow(parent, false); };
    hub.TeamScreens[TeamsManager::kCompetition] = &window;
    o.SetActive(true);
}

void BuildTabs(GameObject& canvas, TeamsManager& hub, TeamScreenScript& screen) {
    // Under the player's top bar (160 high at the window's top edge), following that edge.
    GameObject& bar = F::Pin(F::Panel(&canvas, "Tabs", {0, 320}, {1400, 100}), {0.5f, 1.0f});
    engine::ToggleGroup& group = bar.AddComponent<engine::ToggleGroup>();
    // Tab order on screen: detail, my team, competition, why team, search.
    struct Tab {
        int screen;
        const char* name;
        const char* caption;
        // The handlers share one signature, so a tab can name its own as data. The bool is the
        // toggle's new value: a handler is called when its tab goes off as well as when it comes
        // on.
        void (TeamsManager::*handler)(bool);
    };
    const Tab tabs[] = {
        {TeamsManager::kDetail, "TeamDetailTab", "Team", &TeamsManager::ShowTeamDetail},
        {TeamsManager::kMyTeam, "MyTeamTab", "Chat", &TeamsManager::ShowTeamScreen},
        {TeamsManager::kCompetition, "CompetitionTab", "Competition", &TeamsManager::ShowTeamComeptition},
        {TeamsManager::kWhyTeam, "WhyTeamTab", "Teams", &TeamsManager::ShowWhyTeam},
        {TeamsManager::kSearch, "SearchTab", "Search", &TeamsManager::ShowSearchScreen}};
    // Five tabs of 260 with a step of 280 stand at -560, -280, 0, 280 and 560, with gaps of 20.
    // They reach from -690 to 690 in the bar's 1400, so a sixth would not fit without new widths.
    float x = -560.0f;
    for (const Tab& tab : tabs) {
        engine::Toggle& toggle = F::Tab(&bar, tab.name, {x, 0}, {260, 90});
        toggle.SetGroup(&group);
        // The handler is copied into the listener, because the `tabs` array is local and is gone
        // when the first tap comes.
        toggle.onValueChanged.AddListener(&hub, [h = H(hub), handler = tab.handler](bool on) {
            if (TeamsManager* m = h.Get()) (m->*handler)(on);
        });
        // Two orders meet here: the screen's Tabs list follows the order on screen, from left to
        // right, while the hub's Toggles are indexed by screen constant. An index from one list
        // does not fit the other.
        screen.Tabs.emplace_back(&F::Text(&toggle.gameObject(), "TabText", tab.caption, {0, 0}, {260, 90}, 30.0f));
        hub.Toggles[static_cast<size_t>(tab.screen)] = &toggle;
        x += 280.0f;
    }
}

// The factory builds the window and returns its parts; the hub takes over the window, the text and
// the reload button, and no click is attached here.
void BuildReloadWindow(GameObject& canvas, TeamsManager& hub) {
    const F::ReloadWindow built = F::InactivityWindow(canvas);
    hub.InactivityWindow = built.window;
    hub.InactivityText = built.text;
    hub.ReloadButton = built.reload;
}

void BuildErrorPanel(GameObject& canvas) { ErrorPanelBuilder::Build(canvas); }

}  // namespace

// `scene` receives two root objects, the hub and the canvas. Neither is switched on until the
// links between them are complete.
void TeamSceneBuilder::Build(engine::Scene& scene) {
    GameObject& hubObject = GameObject::Create(scene, "TeamsManager");
    hubObject.SetActive(false);
    TeamsManager& hub = hubObject.AddComponent<TeamsManager>();
    // Must come before the Build functions, which write to these lists by index. They fill six
    // screens and five toggles, so some of the seven slots stay empty and code that walks the
    // lists has to allow for that.
    hub.TeamScreens.resize(7);
    hub.Toggles.resize(7);

    GameObject& canvas = GameObject::Create(scene, "TeamsCanvas");
    F::RootCanvas(canvas);
    canvas.SetActive(false);
    F::Background(&canvas, "TeamsBackground", "TeamsBackground");
    // The bars along the window's top edge, Home in its top-left corner.
    GameObject& topBars = F::Pin(F::Panel(&canvas, "TopBars", {0, 460}, {1080, 160}), {0.5f, 1.0f});
    // This frame is also the target that BuildFlyIn receives further down through TopBars.front(),
    // which needs the list to have an entry by then.
    hub.TopBars.emplace_back(&PlayerFrameBuilder::Build(&topBars));
    F::Pin(Action(
               &canvas, "HomeButton", "Home", {-860, 480}, {180, 80},
               [h = H(hub)] {
                   if (TeamsManager* m = h.Get()) m->BackToHomescreen();
               },
               &hub)
               .gameObject(),
           {0.0f, 1.0f});

    // The team screens are laid out 1920 x 960; they are shown a little smaller, in the space the top
    // bar and the tabs leave free (from 270 above the centre down to the bottom edge).
    constexpr float kScreensScale = 810.0f / 960.0f;
    // The windows inside lie at y = -60, which the scale of 0.84375 turns into -50.625. The
    // parent's y of -135 + 50.625 = -84.375 makes up for that, so a window is centred at -135.
    // With its scaled height of 810 it runs from 270, the tabs' lower edge, down to -540.
    GameObject& screens = F::Panel(&canvas, "TeamScreens", {0, -135.0f + 60.0f * kScreensScale}, {1920, 960});
    screens.transform().SetLocalScale(engine::Vector3(kScreensScale, kScreensScale, 1.0f));
    BuildWhyTeam(screens, hub);
    TeamSearchScript& searchScreen = BuildSearch(screens, hub);
    BuildMyTeam(screens, hub);
    BuildCompetition(screens, hub);
    BuildDetail(screens, hub);
    BuildRequests(screens, hub);
    // Takes the chat screen's script back from the hub's slot, which BuildMyTeam has just filled.
    // That call must therefore come before this line, or there is no window to ask.
    TeamScreenScript* tabsOwner = hub.TeamScreens[TeamsManager::kMyTeam]->gameObject().GetComponent<TeamScreenScript>();
    BuildTabs(canvas, hub, *tabsOwner);
    BuildCreateForm(canvas, searchScreen, hub);
    BuildEditForm(canvas, hub);
    // Comes after BuildCreateForm because the listener copies the handle in TeamCreateWindow at
    // this moment; copied earlier, it would not refer to the form. Clearing the listeners first
    // leaves opening the form as the one click action.
    if (engine::Button* create = hub.WhyTeamsCreateButton.Get()) {
        create->onClick.RemoveAllListeners();
        create->onClick.AddListener(&hub, [w = searchScreen.TeamCreateWindow] {
            if (GameObject* form = w.Get()) form->SetActive(true);
        });
    }
    // The search screen now has its create form, the last link that it was waiting for, so the
    // switch-off in BuildSearch can be undone.
    searchScreen.gameObject().SetActive(true);

    // Created after the screens, tabs and forms, as the common parent of what must lie over them:
    // profile, box opening, confirmation, reload window and error panel.
    GameObject& popUps = F::FullScreen(&canvas, "PopUps");
    GameObject& profile = F::FullScreen(&popUps, "ProfileGO");
    // Switched off before ProfileWindowBuilder fills it, so the profile's parts are wired asleep;
    // it remains off until it is asked for.
    profile.SetActive(false);
    ProfileWindowBuilder::Build(profile);
    hub.ProfileGO = &profile;
    GameObject& boxes = F::FullScreen(&popUps, "BoxOpeningGO");
    boxes.SetActive(false);
    hub.BoxOpeningGO = &boxes;
    // The animation is made first because the reveal takes a pointer to it. Its parent is the
    // pop-up layer and not the box-opening object, so it does not depend on that object being
    // switched on.
    AddRewardsAnimation& flyIn = BoxRevealBuilder::BuildFlyIn(popUps, hub.TopBars.front().Get());
    BoxOpeningManager& reveal = BoxRevealBuilder::Build(boxes, &flyIn);
    // The box-opening object and the reveal are switched separately, and both start off. The hub
    // holds a link to each, so it can control them one by one.
    reveal.gameObject().SetActive(false);
    hub.BoxRevealGO = &reveal.gameObject();
    GameObject& confirm = F::FullScreen(&popUps, "ConfirmPopUpGO");
    ConfirmationDialogBuilder::Build(&confirm);
    hub.ConfirmPopUpGO = &confirm;
    BuildReloadWindow(popUps, hub);
    BuildErrorPanel(popUps);

    // The canvas goes on before the hub, so the screens, tabs and pop-ups are in place when
    // TeamsManager wakes. With the order reversed, the hub would start while the canvas was still
    // off.
    canvas.SetActive(true);
    hubObject.SetActive(true);
}
