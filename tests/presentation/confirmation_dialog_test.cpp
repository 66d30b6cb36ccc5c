/*
 * Drives one ConfirmationDialog through its Show calls and simulated taps, and checks the labels,
 * pictures, visibility and action that result. Every test gets a newly built dialog plus the
 * PreloadedAssets that supply its sprites, while the box and card catalogues are static instances
 * that a test fills itself and TearDown clears. The usual path is to show a form, step frames
 * until its layout has popped in, tap, and then read the action counters and whether the dialog is
 * still open. A last test compares the complete screen dump of a diamond offer with a fixed text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "boxes_shop/box_preview_database.h"
#include "cards/all_equipment_data.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_dump.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/dialog_card.h"
#include "presentation/localization_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using engine::GameObject;

namespace {

// The base class is set up first and torn down last, so the engine objects made here live only
// while the engine does. Each test has its own fixture object, so what could leak from one test to
// the next is static state.
class ConfirmationDialogTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The assets come first because the forms take their pictures from
        // PreloadedAssets::instance.
        assets = &GameObject::Create("PreloadedAssets");
        assets->AddComponent<PreloadedAssets>();
        dialog = &ConfirmationDialogBuilder::Build(nullptr);
    }
    void TearDown() override {
        // Both catalogues outlive the fixture. Left in place, a preview added by one test would
        // still be there for ABoxWithoutPreviewShowsAnEmptyBox, which starts by counting on no
        // catalogue.
        BoxPreviewDatabase::instance.reset();
        AllEquipmentData::instance.reset();
        GameObject::Destroy(&dialog->gameObject());
        GameObject::Destroy(assets);
        MyUIEvents::RemoveAllListeners();
        EngineTest::TearDown();
    }
    std::string Text(const engine::Handle<engine::Label>& l) const { return l->text(); }
    bool Open() const { return dialog->IsOpen(); }
    // A finger on the button, once the layouts have popped in.
    void Tap(engine::Button& button) {
        // The layouts start at scale 0 and have reached 1 after 15 frames, as the first test
        // measures, so an earlier tap would aim at a button that is still growing.
        frames.Step(15);
        engine::HitTest::Click(button.gameObject());
    }
    // The golden dump puts the panel at x 510 to 1410 and y 220 to 860, so the point misses it and
    // lands on BackgroundButton, which fills the whole 1920x1080 screen.
    void TapBackground() {
        frames.Step(15);
        engine::HitTest::ClickAt({1860, 40});  // beside the panel, near the top-right corner
    }
    // Creates the static catalogue on first use and appends on later calls, so several previews
    // can stand side by side. Stage comes before size here, while ShowBoxDialog takes size before
    // stage. Coins 1500 reads as " 1 500" in the dialog, and Champion 0 means that its row stays
    // hidden.
    static void AddPreview(int stage, int size, int amateur) {
        if (!BoxPreviewDatabase::instance) BoxPreviewDatabase::instance = std::make_shared<BoxPreviewDatabase>();
        BoxPreview p;
        p.Stage = stage;
        p.Size = size;
        p.Name = "Box " + std::to_string(size);
        p.Coins = 1500;
        p.Amateur = amateur;
        p.Professional = 2;
        p.Champion = 0;
        p.Legendary = 1;
        BoxPreviewDatabase::instance->BoxPreviews.push_back(p);
    }

    // Both point at engine objects whose life ends through GameObject::Destroy in TearDown, not
    // through these pointers.
    GameObject* assets = nullptr;
    ConfirmationDialog* dialog = nullptr;
};

// Amounts are written in three digit groups, and each missing group leaves its separating blank
// behind: 1200 gets one leading blank and 50 gets two. The title uses the plain number without a
// gap.
TEST_F(ConfirmationDialogTest, DiamondDialogTextsKeepTheirLeadingBlanks) {
    EXPECT_FALSE(Open());
    dialog->ShowDiamondDialog(1200, 50, "coins", [] {});
    EXPECT_TRUE(Open());
    EXPECT_EQ(Text(dialog->TopicText), "Get 1200 diamonds ?");
    EXPECT_EQ(Text(dialog->DiaondsAmountText), " 1 200");
    EXPECT_EQ(Text(dialog->PriceText), "  50");
    EXPECT_EQ(dialog->CurrencyImage->sprite->name, "CoinIcon");
    // Price with currency picture and plain yes text are two groups on the same button, and one
    // must be hidden when the other is shown.
    EXPECT_TRUE(dialog->WithIcon->isShown);
    EXPECT_FALSE(dialog->WithoutIcon->isShown);
    EXPECT_TRUE(dialog->Diamonds->activeSelf());
    EXPECT_FALSE(dialog->Coins->activeSelf());
    // Has to be read before any frame is stepped, since the scale leaves 0 as frames run.
    EXPECT_EQ(dialog->NonBoxTransform->transform().localScale().x, 0.0f) << "pops from 0";
    frames.Step(15);
    EXPECT_EQ(dialog->NonBoxTransform->transform().localScale().x, 1.0f);
    const std::string dump = engine::ScreenDump::Dump(dialog->gameObject());
    // The dump indents by depth, so the four blanks searched for also match a line that sits
    // deeper.
    EXPECT_NE(dump.find("    TopicText text=\"Get 1200 diamonds ?\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("DiaondsAmountText text=\" 1 200\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find(" BoxPanel"), std::string::npos) << "the box layout is not shown";
}

// FREE in the currency argument swaps the price group for the yes text, whatever price is passed
// along with it.
TEST_F(ConfirmationDialogTest, FreeShowsTheYesButtonWithoutIconOnEveryPricedForm) {
    AddPreview(3, 2, 1);
    EquipmentInfo card;
    card.name = "Fast Skis";
    using Show = std::function<void()>;
    const std::pair<const char*, Show> forms[] = {
        {"diamonds", [&] { dialog->ShowDiamondDialog(10, 5, "FREE", [] {}); }},
        {"coins", [&] { dialog->ShowDDCoinsDialog(10, 5, "FREE", [] {}); }},
        {"card", [&] { dialog->ShowEquipmentDialog(card, 3, 100, "FREE", [] {}); }},
    };
    for (const auto& [what, show] : forms) {
        // Without this step the second and third forms would start from the FREE state left by the
        // one before, and a form that did not switch the groups would still pass.
        dialog->ShowDiamondDialog(1, 1, "coins", [] {});  // an earlier priced dialog
        show();
        EXPECT_EQ(Text(dialog->YesText), "FREE") << what;
        EXPECT_TRUE(dialog->WithoutIcon->isShown) << what;
        EXPECT_FALSE(dialog->WithIcon->isShown) << what;
    }
    // The box layout has its own pair of groups. Size 2 at stage 3 is the preview added above.
    dialog->ShowBoxDialog(2, 3, 100, "FREE", [] {});
    EXPECT_TRUE(dialog->BoxWithoutIcon->isShown);
    EXPECT_FALSE(dialog->BoxWithIcon->isShown);
    EXPECT_EQ(Text(dialog->YesText), "FREE");
    dialog->ShowBoxDialog(2, 3, 100, "free", [] {});
    EXPECT_TRUE(dialog->BoxWithIcon->isShown) << "only the exact FREE counts";
}

// One counter serves both halves: it must be 0 after the background tap and exactly 1 after yes.
// If the dismissed action were kept and run along with the new one, it would read 2.
TEST_F(ConfirmationDialogTest, YesRunsTheActionAndCloses_BackgroundNeverRunsIt) {
    int runs = 0;
    dialog->ShowTextDialog("Leave the team?", "Leave", "YES", [&] { ++runs; });
    TapBackground();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Open());

    dialog->ShowTextDialog("Leave the team?", "Leave", "YES", [&] { ++runs; });
    Tap(*dialog->YesButton);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Open());
}

// The dialog holds one action at a time. If a form added its action to the earlier one, first
// would also be 1 after the tap, and one yes would carry out two purchases.
TEST_F(ConfirmationDialogTest, ASecondDialogReplacesTheFirstAction) {
    int first = 0, second = 0;
    dialog->ShowDDCoinsDialog(100, 10, "diamonds", [&] { ++first; });
    // A coin pack is given by index alone and brings its own title, amount and price: pack 1 is 10
    // 000 coins for 500 diamonds.
    dialog->ShowCoinDialog(1, [&] { ++second; });
    EXPECT_EQ(Text(dialog->TopicText), "Get Bucket of Coins ?");
    EXPECT_EQ(Text(dialog->CoinsAmountText), " 10 000");
    EXPECT_EQ(Text(dialog->PriceText), "  500");
    EXPECT_EQ(dialog->CurrencyImage->sprite->name, "DiamondIcon");
    Tap(*dialog->YesButton);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The box layout has its own yes button, so replacing the action must work across layouts. The
// text dialog shown first may leave neither its action nor its section behind.
TEST_F(ConfirmationDialogTest, BoxYesRunsOnlyTheLatestActionUnderTheBoxPictures) {
    AddPreview(7, 13, 2);
    int text = 0, box = 0;
    dialog->ShowTextDialog("Leave the team?", "Leave", "YES", [&] { ++text; });
    dialog->ShowBoxDialog(13, 7, 900, "diamonds", [&] { ++box; });
    const PreloadedAssets& shared = *PreloadedAssets::instance;
    // Size 13 and stage 7 index their sprite sets directly, with no shift by one.
    EXPECT_EQ(dialog->BoxImage->sprite, shared.BoxesClosed.At(13));
    EXPECT_EQ(dialog->BoxStageImage->sprite, shared.StageLogos.At(7));
    EXPECT_EQ(Text(dialog->BoxStageName), "Sitting Bull");
    EXPECT_FALSE(dialog->Text->activeSelf()) << "no general section under the box layout";
    Tap(*dialog->BoxYesButton);
    EXPECT_EQ(text, 0);
    EXPECT_EQ(box, 1);
    EXPECT_FALSE(Open());
}

TEST_F(ConfirmationDialogTest, CoinPackAndCardFormsShowTheirPictures) {
    dialog->ShowCoinDialog(2, [] {});
    EXPECT_EQ(dialog->CoinsImage->sprite, PreloadedAssets::instance->ShopCoins.At(2));
    EXPECT_EQ(Text(dialog->CoinsAmountText), " 100 000");
    EXPECT_EQ(Text(dialog->PriceText), " 4 500");

    EquipmentInfo card;
    // Card ids count from 1 and the sprite set from 0, so id 15 shows element 14.
    card.ID = 15;
    card.name = "Light Rifle";
    dialog->ShowEquipmentDialog(card, 12, 1500, "coins", [] {});
    EXPECT_EQ(dialog->EquipCard->CardsGainedText->text(), "12");
    EXPECT_EQ(dialog->EquipCard->NameText->text(), "Light Rifle");
    EXPECT_EQ(dialog->EquipCard->Picture->sprite, PreloadedAssets::instance->Equipment.At(14));
    EXPECT_FALSE(dialog->EquipCard->NotOwnedMark->activeSelf()) << "drawn as owned";
    EXPECT_TRUE(dialog->Equipment->activeSelf());
    // The coin pack form shown earlier in this test had this section on, so the card form has to
    // switch it off.
    EXPECT_FALSE(dialog->Coins->activeSelf());
}

// A row is shown only for a card count above 0. The first box has 3 amateur and 0 champion cards,
// so row 0 is on and row 2 is off; the second has 0 amateur cards, so row 0 must go off again.
TEST_F(ConfirmationDialogTest, BoxRowsFollowTheLatestPreview) {
    AddPreview(13, 4, 3);
    AddPreview(5, 2, 0);
    dialog->ShowBoxDialog(4, 20, 250, "diamonds", [] {});  // stages above 13 use the stage-13 boxes
    EXPECT_EQ(Text(dialog->BoxNameText), "Box 4");
    // The cap at 13 applies to the box lookup only: the label and the stage name still follow the
    // real stage 20.
    EXPECT_EQ(Text(dialog->BoxStageText), "Stage 20");
    EXPECT_EQ(Text(dialog->BoxStageName), "Champion");
    EXPECT_EQ(Text(dialog->BoxCoinsAmount), " 1 500");
    EXPECT_EQ(Text(dialog->BoxPriceText), "  250");
    EXPECT_TRUE(dialog->CardsContained[0]->activeSelf());
    // Card counts use two digit groups, hence one leading blank for 3, where the three-group price
    // of 250 has two.
    EXPECT_EQ(Text(dialog->CardsAmount[0]), " 3");
    EXPECT_FALSE(dialog->CardsContained[2]->activeSelf());
    EXPECT_TRUE(dialog->Box->activeSelf());
    EXPECT_FALSE(dialog->NonBox->activeSelf());

    dialog->ShowBoxDialog(2, 5, 250, "diamonds", [] {});
    EXPECT_FALSE(dialog->CardsContained[0]->activeSelf()) << "hidden again for 0 amateur cards";
    EXPECT_TRUE(dialog->CardsContained[1]->activeSelf());
}

// A failed lookup still opens the dialog, with a blank name, zero coins and no rows, and logs one
// error each time, which makes 2 for the two calls.
TEST_F(ConfirmationDialogTest, ABoxWithoutPreviewShowsAnEmptyBox) {
    testing_support::LogCapture log(true);
    dialog->ShowBoxDialog(3, 2, 100, "diamonds", [] {});  // no catalogue at all
    EXPECT_TRUE(Open());
    EXPECT_EQ(Text(dialog->BoxNameText), "");
    EXPECT_EQ(Text(dialog->BoxCoinsAmount), "  0");
    for (const auto& row : dialog->CardsContained) EXPECT_FALSE(row->activeSelf());
    // From here a catalogue exists but holds only size 1 at stage 1, so the search for size 3 at
    // stage 2 runs and finds nothing.
    AddPreview(1, 1, 1);
    dialog->ShowBoxDialog(3, 2, 100, "diamonds", [] {});  // a catalogue without that box
    EXPECT_EQ(Text(dialog->BoxNameText), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

// A card purchase keeps the dialog open after yes while the numbers move, with the blocker up. The
// close comes between 50 and 65 frames after the fill text has stopped.
TEST_F(ConfirmationDialogTest, CardDialogCountsUpThenClosesOnceASecondLater) {
    auto catalogue = std::make_shared<AllEquipmentData>();
    EquipmentInfo card;
    card.ID = 4;
    card.name = "Fast Skis";
    card.owns = false;
    catalogue->equipList.push_back(card);
    AllEquipmentData::instance = catalogue;
    // These texts are the starting points of the counts: with 5 cards gained, 2/10 has to end as
    // 7/10 and 5 has to end as 0.
    dialog->FillTextAnim->gameObject().GetComponent<engine::Label>()->SetText("2/10");
    dialog->CardsGainedAnim->gameObject().GetComponent<engine::Label>()->SetText("5");

    int bought = 0;
    dialog->ShowEquipmentDialog(catalogue->equipList[0], 5, 300, "coins", [&] { ++bought; });
    EXPECT_EQ(Text(dialog->TopicText), "Get Fast Skis ?");
    // The card on show differs from the catalogue entry that was passed in, so the owned mark must
    // be set on a copy.
    EXPECT_TRUE(dialog->EquipCard->shownCard().owns) << "drawn as owned";
    EXPECT_FALSE(AllEquipmentData::instance->equipList[0].owns) << "the catalogue is not changed";
    EXPECT_EQ(Text(dialog->PriceText), "  300");

    Tap(*dialog->YesButton);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(Open()) << "stays open for the count-up";
    EXPECT_TRUE(dialog->Block->isShown);
    // Mid-count, a tap beside the panel or on it reaches nothing under the blocker:
    // the dialog cannot close early and leave its end event to close the next one.
    TapBackground();
    EXPECT_TRUE(Open()) << "the blocker covers the background too";
    // A null result means that the tap reached no object, even at the place of the yes button
    // itself.
    EXPECT_EQ(engine::HitTest::Click(dialog->YesButton->gameObject()), nullptr);
    EXPECT_EQ(bought, 1);
    // The limit of 300 frames turns a count that never ends into a failed test instead of a hang.
    EXPECT_TRUE(frames.StepUntil([&] { return !dialog->FillTextAnim->isAnimating; }, 300));
    EXPECT_EQ(dialog->FillTextAnim->gameObject().GetComponent<engine::Label>()->text(), "7/10");
    EXPECT_EQ(dialog->CardsGainedAnim->gameObject().GetComponent<engine::Label>()->text(), "0");
    frames.Step(50);
    EXPECT_TRUE(Open());
    frames.Step(15);
    EXPECT_FALSE(Open()) << "closed about a second after the count-ups";
    // A routine still waiting at this point could close a dialog that is opened later.
    int routines = static_cast<int>(runtime().routines().runningCount());
    EXPECT_EQ(routines, 0) << "both close requests have ended";
}

// With 0 cards there is nothing to count, so the close must not depend on a number having moved.
// The 65 frames are the 50 plus 15 of the test above.
TEST_F(ConfirmationDialogTest, CardDialogWithNoCardsGainedStillCloses) {
    EquipmentInfo card;
    card.name = "Rifle";
    int bought = 0;
    dialog->ShowEquipmentDialog(card, 0, 0, "FREE", [&] { ++bought; });
    Tap(*dialog->YesButton);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(Open());
    frames.Step(65);
    EXPECT_FALSE(Open());
}

// The yes label has two sources, the given text and the text stored under its key. The stored one
// wins if a store exists and knows the key; otherwise the given one is shown.
TEST_F(ConfirmationDialogTest, TextDialogBindsTheYesLabelToItsKey) {
    DialogObject d;
    d.Topic = "Quit";
    d.Content = "Really quit?";
    d.ConfirmText = "CONFIRM";
    d.ConfirmTextKey = "confirm";
    dialog->ShowTextDialog(d, [] {});
    EXPECT_EQ(Text(dialog->TopicText), "Quit");
    EXPECT_EQ(Text(dialog->ContentText), "Really quit?");
    EXPECT_EQ(Text(dialog->YesText), "CONFIRM") << "no store: the given text stays";
    // Ends the test here if the binding is absent, because its key is read through this handle
    // further down.
    ASSERT_TRUE(dialog->YesLocText);
    EXPECT_TRUE(dialog->Text->activeSelf());
    EXPECT_TRUE(dialog->WithoutIcon->isShown);

    // With a store that knows the key, its text replaces the given one; the plain
    // form writes its own text and leaves the binding as it is.
    GameObject& storeObject = GameObject::Create("Localization");
    auto& store = storeObject.AddComponent<LocalizationManager>();
    store.localizedText["confirm"] = "BESTÄTIGEN";
    dialog->ShowTextDialog(d, [] {});
    EXPECT_EQ(Text(dialog->YesText), "BESTÄTIGEN");
    EXPECT_EQ(Text(dialog->TopicText), "Quit") << "the title is not bound to its key";
    dialog->ShowTextDialog("Leave?", "Team", "LEAVE", [] {});
    EXPECT_EQ(Text(dialog->YesText), "LEAVE");
    EXPECT_EQ(dialog->YesLocText->key, "confirm");
    d.ConfirmTextKey = "not-a-key";
    // The label still reads LEAVE from the plain form, so CONFIRM proves that the given text was
    // written again.
    dialog->ShowTextDialog(d, [] {});
    EXPECT_EQ(Text(dialog->YesText), "CONFIRM") << "an unknown key keeps the given text";
    // TearDown knows only the dialog and the assets, so the store has to be destroyed here.
    GameObject::Destroy(&storeObject);
}

}  // namespace

namespace {

// Compares names, nesting, pictures, texts and rectangles exactly, so a moved or renamed element
// fails here. Inactive sections such as Coins do not appear in the dump, while groups hidden by
// alpha, such as WithoutIcon and Block, stay listed with alpha=0 and noinput.
TEST_F(ConfirmationDialogTest, GoldenViewOfTheDiamondOffer) {
    dialog->ShowDiamondDialog(1200, 50, "coins", [] {});
    frames.Step(15);
    EXPECT_EQ(engine::ScreenDump::Dump(dialog->gameObject()),
              "ConfirmationDialog rect=0,0,1920x1080\n"
              "  DialogRoot rect=0,0,1920x1080\n"
              "    ModalBackdrop sprite=none image_alpha=0.8 rect=0,0,1920x1080\n"
              "    BackgroundButton sprite=ButtonBackground image_alpha=0 rect=0,0,1920x1080\n"
              "    NonBox rect=0,0,1920x1080\n"
              "      NonBoxPanel sprite=DialogPanel rect=510,220,900x640\n"
              "        TopicText text=\"Get 1200 diamonds ?\" rect=610,250,700x80\n"
              "        Diamonds rect=550,350,820x300\n"
              "          DiamondsIcon sprite=DiamondsGained rect=860,360,200x200\n"
              "          DiaondsAmountText text=\" 1 200\" rect=660,575,600x70\n"
              "        YesButton sprite=ButtonBackground rect=800,725,320x110\n"
              "          WithIcon alpha=1 rect=800,725,320x110\n"
              "            CurrencyImage sprite=CoinIcon rect=838,748,64x64\n"
              "            PriceText text=\"  50\" rect=900,745,200x70\n"
              "          WithoutIcon alpha=0 noinput inert rect=800,725,320x110\n"
              "            YesText text=\"\" rect=810,735,300x90\n"
              "    Block alpha=0 noinput inert sprite=Blocker image_alpha=0 rect=0,0,1920x1080\n");
}

}  // namespace
