// The home screen's box slots and the box detail pop-up against the UTC clock: slot
// states, stars, the action buttons' states, prices and timers.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_button.h"
#include "boxes_shop/box_content.h"
#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/box_slots_builder.h"
#include "boxes_shop/slot_manager.h"
#include "cards/widgets_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/ui_factory.h"
#include "profile/server_date_time.h"

namespace {

// In seconds, equal to the "3h" of the catalogue entry.
constexpr int kThreeHours = 10800;

// Formats in UTC, because the slots are measured against a UTC clock; local time would shift each
// box by the zone's offset. The text is 19 characters long, so it fits the buffer with its
// terminator.
std::string DateText(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// Gives the same moment twice, as a number and as text, so callers must pass matching values. An
// unlock time of 0 makes an idle box, whose date is a fixed one far in the past. ID, stage and
// size match the catalogue entry from SetUp, and five stars make the box complete.
BoxData Box(int slot, int unlockTime, std::int64_t unlockMoment, int stars = 5) {
    BoxData box;
    box.Slot = slot;
    box.ID = 11;
    box.Stage = 2;
    box.Size = 3;
    box.Stars = stars;
    box.Unlock_time = unlockTime;
    box.DateTime = unlockTime == 0 ? "1000-01-01 00:00:00" : DateText(unlockMoment);
    return box;
}

class BoxSlotsTest : public cards_test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Equal to the default star count of Box, so a box counts as complete unless a test passes
        // fewer stars.
        player->max_box_stars = 5;
        player->diamonds = 100;
        auto catalogue = std::make_shared<BoxPreviewDatabase>();
        BoxPreview preview;
        preview.ID = 11;
        preview.Stage = 2;
        preview.Size = 3;
        preview.Coins = 120;
        // Only Amateur and Champion get cards, so the rows between and after them have nothing to
        // show.
        preview.Amateur = 4;
        preview.Champion = 1;
        preview.TimeToOpen = "3h";
        preview.TimeToOpenSec = kThreeHours;
        catalogue->BoxPreviews.push_back(preview);
        BoxPreviewDatabase::instance = catalogue;
        holder = &engine::GameObject::Create("BoxDetailGO", canvas);
        // The pop-up is built while its holder is switched off, and it stays hidden until a test
        // calls Open.
        holder->SetActive(false);
        // The slots are built first, since the detail builder takes their result as an argument.
        BoxSlotsBuilder::BuildDetail(*holder, BoxSlotsBuilder::BuildSlots(*canvas));
        content = holder->GetComponent<BoxContent>();
        frames.Step(2);
    }
    void TearDown() override {
        AllBoxData::instance.reset();
        BoxPreviewDatabase::instance.reset();
        WidgetsTest::TearDown();
    }
    // Replaces the whole set of boxes, so a slot left out of the list is empty afterwards. Slot
    // views do not redraw at once; a test calls UpdateSlotGraphics for that.
    void SetBoxes(std::vector<BoxData> boxes) {
        auto all = std::make_shared<AllBoxData>();
        all->boxList = std::move(boxes);
        AllBoxData::instance = all;
    }
    slotManager& View(int slot) {
        engine::GameObject* o = engine::GameObject::Find("BoxSlot" + std::to_string(slot));
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<slotManager>();
    }
    BoxButton& Right() { return *content->RightButton; }
    BoxButton& Middle() { return *content->MiddleButton; }
    // The slot number has to be set before ShowContent, which fills the pop-up for that slot.
    void Open(int slot) {
        holder->SetActive(true);
        content->slotNumber = slot;
        content->ShowContent();
    }

    engine::GameObject* holder = nullptr;
    BoxContent* content = nullptr;
};

TEST_F(BoxSlotsTest, SlotStatesFollowTheClockAndTheFreeSlotNeverOpens) {
    // Read once, so that all the cases are laid out around the same moment.
    const std::int64_t now = ServerDateTime::NowUnix();
    struct Case {
        const char* name;
        BoxData box;
        std::string countdown;
        const char* timeSprite;
        bool readyEffect;
        engine::SpriteRef base;
    };
    const PreloadedAssets& assets = *PreloadedAssets::instance;
    // A box starts opening at its unlock time minus the three hours it takes. The queued one
    // starts at now + 1, still ahead. The opening one has 3725 seconds left, less than 10800, so
    // its start has passed. Slot 99 with 600 seconds left would be opening by the same sum, yet it
    // shows the full three hours like an idle box, on a yellow base.
    const std::vector<Case> cases = {
        {"idle", Box(1, 0, 0), PreloadedAssets::FormatRemainingTime(kThreeHours, false), "TimeRed", false,
         assets.BaseBlue},
        // Its opening starts one second from now: still queued.
        {"queued", Box(1, static_cast<int>(now + 1 + kThreeHours), now + 1 + kThreeHours), "Queued", "TimeQueue", false,
         assets.BaseYellow},
        {"opening", Box(1, static_cast<int>(now + 3725), now + 3725), "1h 2m", "TimeSilver", false, assets.BaseYellow},
        {"opened", Box(1, static_cast<int>(now - 10), now - 10), "Open", "TimeGreen", true, assets.BaseGreen},
        {"free slot ahead", Box(99, static_cast<int>(now + 600), now + 600),
         PreloadedAssets::FormatRemainingTime(kThreeHours, false), "TimeRed", false, assets.BaseYellow},
        {"free slot passed", Box(99, static_cast<int>(now - 5), now - 5), "Open", "TimeGreen", true, assets.BaseGreen},
    };
    for (const Case& c : cases) {
        SetBoxes({c.box});
        slotManager& view = View(c.box.Slot);
        view.UpdateSlotGraphics();
        // Compares only the beginning of the text: 3725 seconds are 1h 2m 5s, and leaving out what
        // follows the minutes keeps a passing second from failing the case.
        EXPECT_EQ(view.CountdownText->text().substr(0, c.countdown.size()), c.countdown) << c.name;
        // Asserted because the next line reads the sprite's name through the pointer.
        ASSERT_NE(view.TimeBackgroundImage->sprite, nullptr) << c.name;
        EXPECT_EQ(view.TimeBackgroundImage->sprite->name, c.timeSprite) << c.name;
        EXPECT_EQ(view.ReadyEffect->activeSelf(), c.readyEffect) << c.name;
        EXPECT_TRUE(view.CountdownGroup->activeSelf()) << c.name;
        EXPECT_EQ(view.StageText->text(), "2") << c.name;
        EXPECT_EQ(view.BaseImage->sprite, c.base) << c.name;
    }
    // The free slot is the same in both lists, so box 1 alone decides the answer.
    SetBoxes({Box(1, static_cast<int>(now + 3725), now + 3725), Box(99, static_cast<int>(now + 600), now + 600)});
    EXPECT_TRUE(AllBoxData::instance->isBoxOpening(now)) << "slot 1 opens";
    SetBoxes({Box(99, static_cast<int>(now + 600), now + 600)});
    EXPECT_FALSE(AllBoxData::instance->isBoxOpening(now)) << "the free slot never blocks the others";

    // An empty list is not the same as no list: the instance exists, and the slot has to hide both
    // its box and its countdown.
    SetBoxes({});
    View(1).UpdateSlotGraphics();
    EXPECT_FALSE(View(1).BoxGroup->activeSelf());
    EXPECT_FALSE(View(1).CountdownGroup->activeSelf());
}

TEST_F(BoxSlotsTest, MissingStarsShowGoldAndGreyStarsOverAHalfTransparentBoxAndDisableThePopUp) {
    SetBoxes({Box(2, 0, 0, 3)});
    slotManager& view = View(2);
    view.UpdateSlotGraphics();
    EXPECT_TRUE(view.StarsGroup->activeSelf());
    EXPECT_FALSE(view.CountdownGroup->activeSelf());
    // 128 of 255 is an alpha of about 0.5.
    EXPECT_FLOAT_EQ(view.BoxImage->color.a, 128.0f / 255.0f);
    // The star images are addressed from 1, so with three stars indexes 1 to 3 are gold and 4 and
    // 5 grey.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(view.Stars[static_cast<std::size_t>(k)]->sprite,
                  k <= 3 ? PreloadedAssets::instance->BoxStarGold : PreloadedAssets::instance->BoxStarGrey)
            << k;
    }
    Open(2);
    EXPECT_FALSE(Right().button->interactable);
    EXPECT_FALSE(Middle().button->interactable);
    EXPECT_EQ(content->BoxNameText->text(), "Golden BOX");
    // Index 0 is Amateur with 4 cards, index 1 Professional with none and index 2 Champion with 1.
    EXPECT_EQ(content->CardCountTexts[0]->text(), "4x");
    EXPECT_FALSE(content->RarityRows[1]->activeSelf()) << "a rarity with no cards has no row";
    EXPECT_TRUE(content->RarityRows[2]->activeSelf());
}

TEST_F(BoxSlotsTest, ButtonStatesPickTheirLabelGroupAndSprite) {
    holder->SetActive(true);
    BoxButton& button = Right();
    // Set before any state change, because ChangeButtonState writes the price text. The loop
    // expects that text in every state, even while the group for the paid speed-up is hidden.
    button.DeliverPrice = 7;
    struct Case {
        BoxButton::ButtonState state;
        // Null for the paid speed-up, which shows its own group in place of the green one, so
        // there is no green label to compare.
        const char* label;
        bool deliverGroup;
        const char* sprite;
        const char* script;
    };
    const std::vector<Case> cases = {
        {BoxButton::ButtonState::Accept, "Accept", false, "images/buttons/btn-next", ""},
        {BoxButton::ButtonState::StartDelivery, "Start delivery", false, "images/buttons/btn-next", "openSlot.php"},
        {BoxButton::ButtonState::Open, "Open", false, "images/buttons/btn-next", "collectSlot.php"},
        {BoxButton::ButtonState::DeliverNow, nullptr, true, "images/buttons/btn-shop", "speedUpSlot.php"},
    };
    // The same button goes through all the states in turn, so each change also has to undo what
    // the one before it showed.
    for (const Case& c : cases) {
        button.ChangeButtonState(c.state);
        EXPECT_EQ(button.DeliverNowGroup->activeSelf(), c.deliverGroup) << c.script;
        EXPECT_EQ(button.GreenGroup->activeSelf(), !c.deliverGroup) << c.script;
        if (c.label != nullptr) {
            EXPECT_EQ(button.GreenText->text(), c.label);
        }
        EXPECT_EQ(button.PriceText->text(), "7");
        ASSERT_NE(button.ButtonImage->sprite, nullptr);
        EXPECT_EQ(button.ButtonImage->sprite->name, c.sprite);
        EXPECT_EQ(BoxButton::ScriptFor(c.state), c.script);
    }
}

TEST_F(BoxSlotsTest, PopUpOffersTheSpeedUpByTheTimeLeftAndWhileAnotherBoxOpens) {
    const std::int64_t now = ServerDateTime::NowUnix();
    struct Case {
        int left;
        const char* timer;
        int price;
    };
    // floor(minutes left / 10) + 1
    for (const Case& c : std::vector<Case>{{3900, "1h 5m ", 7}, {3570, "59m 30s", 6}, {599, "9m 59s", 1}}) {
        // 3900 s are 65 minutes, and 65 / 10 gives 6, plus 1 makes 7. 3570 s are 59 whole minutes,
        // so 5 + 1 = 6. 599 s are 9 minutes, so 0 + 1 = 1: the price does not fall below 1 while
        // time is left. The timer drops the seconds from an hour upwards.
        SetBoxes({Box(1, static_cast<int>(now + c.left), now + c.left)});
        Open(1);
        EXPECT_EQ(content->TimerText->text(), c.timer) << c.left;
        EXPECT_EQ(Right().CurrentState, BoxButton::ButtonState::DeliverNow) << c.left;
        EXPECT_EQ(Right().DeliverPrice, c.price) << c.left;
        EXPECT_EQ(Right().PriceText->text(), std::to_string(c.price)) << c.left;
        // A box that is opening has one thing to offer, so only the right-hand button's container
        // shows.
        EXPECT_TRUE(content->RightContainer->activeSelf());
        EXPECT_FALSE(content->MiddleContainer->activeSelf());
    }

    // Box 1 opening: idle box 3 offers only the paid speed-up, for its full duration.
    SetBoxes({Box(1, static_cast<int>(now + 3900), now + 3900), Box(3, 0, 0), Box(99, 0, 0)});
    Open(3);
    EXPECT_EQ(Right().CurrentState, BoxButton::ButtonState::DeliverNow);
    // Dividing the seconds by 600 is the same as minutes by ten: 10800 / 600 + 1 = 19. The idle
    // box has used none of its time, so the full duration is charged.
    EXPECT_EQ(Right().DeliverPrice, kThreeHours / 600 + 1);
    EXPECT_TRUE(content->QueueContainer->activeSelf()) << "an idle box may be queued";
    Open(99);
    // State and usability are separate. The free slot keeps the ordinary start state although box
    // 1 is opening, but neither button can be pressed.
    EXPECT_EQ(Right().CurrentState, BoxButton::ButtonState::StartDelivery) << "the free slot is exempt";
    EXPECT_FALSE(Right().button->interactable);
    EXPECT_FALSE(Middle().button->interactable);

    // Its unlock time lies a minute back, so the box is ready, yet ShowContent alone still draws
    // it closed.
    SetBoxes({Box(2, static_cast<int>(now - 60), now - 60)});
    Open(2);
    EXPECT_EQ(content->BoxImage->sprite, PreloadedAssets::instance->BoxesClosed.At(3)) << "until the first refresh";
    // Long enough for the pop-up to refresh itself; the checks below depend on that refresh and
    // not on a second call to Open.
    frames.Step(70);
    EXPECT_EQ(content->TimerText->text(), "Delivered");
    // Both buttons take the Open state, but it is the middle one that must be visible and usable
    // for a delivered box.
    EXPECT_EQ(Middle().CurrentState, BoxButton::ButtonState::Open);
    EXPECT_EQ(Right().CurrentState, BoxButton::ButtonState::Open);
    EXPECT_TRUE(Middle().button->interactable);
    EXPECT_TRUE(content->MiddleContainer->activeSelf());
    EXPECT_EQ(content->BoxImage->sprite, PreloadedAssets::instance->BoxesOpened.At(3));
}

}  // namespace
