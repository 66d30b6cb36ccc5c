/*
 * Assembles the widget trees for the box slots and the box detail pop-up in code, and stores
 * pointers to the created objects in the view components that drive them. BuildSlots comes first
 * and returns the row; BuildDetail then needs that row, because it hands the new pop-up to the
 * slot views it finds there. Both keep an object switched off while its components are being
 * wired. The click handlers hold engine handles and look their target up at the click, so a
 * destroyed target is skipped.
 */
#include "boxes_shop/box_slots_builder.h"

#include <string>
#include <vector>

#include "boxes_shop/box_button.h"
#include "boxes_shop/box_content.h"
#include "boxes_shop/box_data.h"
#include "boxes_shop/box_manager.h"
#include "boxes_shop/slot_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// Puts a LocalizedText on the label's own object and points it back at the label. The key may be
// omitted, as for the countdown label; the stage label passes stage_x.
LocalizedText& Localize(engine::Label& label, const std::string& key = "") {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.key = key;
    text.textComponent = &label;
    return text;
}

// A picture that ignores pointer hits, so it can lie over a button without taking the tap meant
// for the button underneath.
engine::Image& Decor(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position,
                     Vector2 size) {
    engine::Image& image = F::Picture(parent, name, sprite, position, size);
    image.raycastTarget = false;
    return image;
}

// Builds one slot: the button and its slotManager share the root object, and the groups are panels
// below it that the view can switch one by one.
slotManager& Slot(GameObject& row, int slot, Vector2 position) {
    engine::Button& button = F::ButtonObject(&row, "BoxSlot" + std::to_string(slot), position, {160, 200});
    GameObject& root = button.gameObject();
    // The root stays inactive until the view's fields and the click listener are set, so the slot
    // is not live while half wired.
    root.SetActive(false);
    slotManager& view = root.AddComponent<slotManager>();
    view.mySlot = slot;
    view.BaseImage = root.GetComponent<engine::Image>();
    view.TimeGreen = engine::MakeSprite("TimeGreen");
    view.TimeRed = engine::MakeSprite("TimeRed");
    view.TimeSilver = engine::MakeSprite("TimeSilver");
    view.TimeQueue = engine::MakeSprite("TimeQueue");
    GameObject& box = F::Panel(&root, "BoxGroup", {0, 20}, {140, 110});
    view.BoxImage = &Decor(&box, "BoxImage", "", {0, 0}, {120, 100});
    view.BoxGroup = &box;
    GameObject& stage = F::Panel(&root, "StageGroup", {-55, 80}, {50, 40});
    view.StageText = &F::Text(&stage, "StageText", "", {0, 0}, {50, 40}, 24.0f);
    view.StageGroup = &stage;
    GameObject& countdown = F::Panel(&root, "CountdownGroup", {0, -70}, {160, 44});
    view.TimeBackgroundImage = &Decor(&countdown, "TimeBackground", "", {0, 0}, {160, 44});
    engine::Label& text = F::Text(&countdown, "CountdownText", "", {0, 0}, {150, 40}, 24.0f);
    view.CountdownText = &text;
    view.CountdownLoc = &Localize(text);
    view.CountdownGroup = &countdown;
    GameObject& stars = F::Panel(&root, "StarsGroup", {0, -70}, {160, 40});
    view.Stars.emplace_back();  // entry 0 is no star
    // Stars go to entries 1 to 5, so a star's number is its index. The centres step by 32 from
    // -64: k = 1 gives -64, k = 3 gives 0 and k = 5 gives 64, which centres the row in its panel.
    for (int k = 1; k <= 5; ++k) {
        view.Stars.emplace_back(
            &Decor(&stars, "Star" + std::to_string(k), "", {-64.0f + 32.0f * (k - 1), 0}, {30, 30}));
    }
    view.StarsGroup = &stars;
    // Only the free slot gets a video icon; for the numbered slots the field keeps its default, so
    // code that uses it has to allow for a missing icon.
    if (slot == BoxData::FreeSlot) view.VideoIcon = &Decor(&root, "VideoIcon", "VideoIcon", {55, 80}, {40, 40});
    GameObject& ready = Decor(&root, "BoxReadyEffect", "BoxReadyEffect", {0, 20}, {160, 160}).gameObject();
    ready.SetActive(false);
    view.ReadyEffect = &ready;
    GameObject& note = F::Panel(&root, "EmptySlotNote", {0, 130}, {220, 50});
    // The note's plate must not catch taps: it is a child of the button and reaches beyond it, 220
    // wide against 160.
    note.AddComponent<engine::Image>().raycastTarget = false;
    F::Text(&note, "EmptySlotText", "Empty slot", {0, 0}, {220, 50}, 24.0f);
    note.SetActive(false);
    view.EmptySlotNote = &note;
    // Captures a handle instead of the raw view pointer; once the view is gone Get gives null and
    // the click does nothing.
    button.onClick.AddListener(&view, [v = engine::Handle<slotManager>(&view)] {
        if (slotManager* s = v.Get()) s->BoxInteraction();
    });
    root.SetActive(true);
    return view;
}

// Lays two faces of the same size over one button: a plain caption in GreenGroup and a diamond
// price in DeliverNowGroup. Neither is switched off here; choosing the face is left to the code
// that uses the BoxButton.
BoxButton& ActionButton(GameObject& container, const std::string& name) {
    engine::Button& button = F::ButtonObject(&container, name, {0, 0}, {280, 100});
    GameObject& o = button.gameObject();
    BoxButton& action = o.AddComponent<BoxButton>();
    action.button = &button;
    action.ButtonImage = o.GetComponent<engine::Image>();
    GameObject& green = F::Panel(&o, "GreenGroup", {0, 0}, {280, 100});
    action.GreenText = &F::Text(&green, "GreenText", "", {0, 0}, {260, 80}, 30.0f);
    action.GreenGroup = &green;
    GameObject& deliver = F::Panel(&o, "DeliverNowGroup", {0, 0}, {280, 100});
    Decor(&deliver, "DiamondIcon", "DiamondIcon", {-50, 0}, {50, 50});
    action.PriceText = &F::Text(&deliver, "PriceText", "", {30, 0}, {120, 60}, 32.0f);
    action.DeliverNowGroup = &deliver;
    return action;
}

// Builds the pop-up directly on the holder. The order of creation matters, since later siblings
// lie in front: first the backdrop, then the clear button, then the panel, which therefore
// receives the taps on its own area.
void BuildContent(GameObject& holder) {
    holder.AddComponent<engine::CanvasGroup>();
    UIWindow& window = holder.AddComponent<UIWindow>();
    BoxContent& content = holder.AddComponent<BoxContent>();
    content.thisWindow = &window;
    F::ModalBackdrop(holder);
    // A tap beside the panel closes it: a clear button over the backdrop takes it.
    engine::Button& background = F::ButtonObject(&holder, "BoxContentBackground", {0, 0}, {1920, 1080});
    // Stretched to fill the holder, so taps outside the 1920 by 1080 area given above count too.
    engine::RectTransform::Of(background.gameObject()).Stretch();
    // Made invisible by its alpha rather than removed: the image is still what the tap lands on.
    background.gameObject().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    content.BackgroundButton = &background;
    UIWindow& panelWindow = F::Window(&holder, "BoxContentPanel", {0, 0}, {1000, 640}, false);
    content.PanelWindow = &panelWindow;
    GameObject& panel = panelWindow.gameObject();
    panel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    content.BoxNameText = &F::Text(&panel, "BoxNameText", "", {0, 270}, {600, 60}, 40.0f);
    // The close control on the panel's corner (Escape reaches it by its name), beside the
    // background that closes the pop-up on a tap outside the panel.
    engine::Button& close = F::Captioned(&panel, "CloseButton", "X", {500, 320}, {70, 70}, 34.0f);
    const engine::Handle<BoxContent> owner(&content);
    // Only the close button gets its listener here. The background, queue, video, middle and right
    // buttons are handed to BoxContent as bare pointers.
    close.onClick.AddListener(&holder, [owner] {
        if (BoxContent* c = owner.Get()) c->HideBoxContent();
    });
    content.BoxImage = &Decor(&panel, "BoxImage", "", {-300, 90}, {260, 220});
    engine::Label& stage = F::Text(&panel, "StageText", "", {-300, -60}, {260, 44}, 28.0f);
    content.StageText = &stage;
    content.StageLocText = &Localize(stage, "stage_x");
    content.StageNameText = &F::Text(&panel, "StageNameText", "", {-300, -110}, {300, 44}, 26.0f);
    content.StageLogo = &Decor(&panel, "StageLogo", "", {-440, 270}, {80, 80});
    Decor(&panel, "CoinIcon", "CoinIcon", {60, 180}, {50, 50});
    content.CoinsText = &F::Text(&panel, "CoinsText", "", {180, 180}, {180, 50}, 30.0f);
    // The order of the names fixes the index shared by CardCountTexts and RarityRows: 0 is
    // Amateur, 3 is Legendary. The rows go down in steps of 55, at y 110, 55, 0 and -55.
    static const char* const rarities[] = {"Amateur", "Professional", "Champion", "Legendary"};
    for (std::size_t r = 0; r < 4; ++r) {
        GameObject& row = F::Panel(&panel, std::string(rarities[r]) + "Row",
                                   {160, 110.0f - 55.0f * static_cast<float>(r)}, {400, 50});
        F::Text(&row, "RarityName", rarities[r], {-70, 0}, {240, 50}, 26.0f);
        content.CardCountTexts[r] = &F::Text(&row, "CardCount", "", {130, 0}, {120, 50}, 26.0f);
        content.RarityRows[r] = &row;
    }
    content.TimerText = &F::Text(&panel, "TimerText", "", {0, -160}, {500, 50}, 32.0f);
    GameObject& middle = F::Panel(&panel, "MiddleContainer", {0, -250}, {300, 110});
    content.MiddleButton = &ActionButton(middle, "BoxMiddleButton");
    content.MiddleContainer = &middle;
    GameObject& right = F::Panel(&panel, "RightContainer", {250, -250}, {300, 110});
    content.RightButton = &ActionButton(right, "BoxRightButton");
    content.RightContainer = &right;
    GameObject& queue = F::Panel(&panel, "QueueContainer", {-250, -250}, {300, 110});
    engine::Button& queueButton = F::ButtonObject(&queue, "QueueButton", {0, 0}, {280, 100});
    F::Text(&queueButton.gameObject(), "Text", "Queue", {0, 0}, {260, 80}, 30.0f);
    content.QueueButton = &queueButton;
    content.QueueContainer = &queue;
    // Starts hidden, like the video button below; the middle and right containers stay as built.
    queue.SetActive(false);
    engine::Button& video = F::ButtonObject(&panel, "WatchVideoButton", {380, 250}, {160, 70});
    F::Text(&video.gameObject(), "Text", "Video", {0, 0}, {150, 60}, 26.0f);
    content.VideoButton = &video;
    video.gameObject().SetActive(false);
}

}  // namespace

GameObject& BoxSlotsBuilder::BuildSlots(GameObject& canvas) {
    GameObject& row = F::Panel(&canvas, "BoxSlots", {490, -20}, {860, 220});
    row.AddComponent<BoxManager>();
    // Slot 1 is centred at x -340, slot 2 at -170 and slot 4 at 170; the free slot at 340
    // continues the same step of 170.
    for (int slot = 1; slot <= 4; ++slot) Slot(row, slot, {-340.0f + 170.0f * static_cast<float>(slot - 1), 0});
    Slot(row, BoxData::FreeSlot, {340, 0});
    return row;
}

// Needs the row returned by BuildSlots, already filled: a slot added later gets no pop-up to open.
void BoxSlotsBuilder::BuildDetail(GameObject& detailHolder, GameObject& slots) {
    // The holder is switched off during the wiring and put back to this state at the end, so the
    // call itself neither opens nor closes the pop-up.
    const bool holderActive = detailHolder.activeSelf();
    detailHolder.SetActive(false);
    BuildContent(detailHolder);
    BoxContent& content = *detailHolder.GetComponent<BoxContent>();
    std::vector<slotManager*> views;
    // The true flag takes in inactive children, so slots that are hidden at this moment are wired
    // too.
    slots.GetComponentsInChildren(views, true);
    for (slotManager* view : views) view->Content = &content;
    detailHolder.SetActive(holderActive);
}
