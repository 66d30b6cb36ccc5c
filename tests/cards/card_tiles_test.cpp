// Card tiles: the faces, the fill label and its button, the tournament and compact forms,
// and the clicks that reach the loadout screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/equipment_slot_small.h"
#include "cards/loadout_screen_hooks.h"
#include "cards/tournament_equipment_slot.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "widgets_fixture.h"

namespace {

using cards_test::WidgetsTest;

// Builds a new record on each call, so a test can change one card without touching another. Sport
// 1, slot 2 and power 321 are fixed; unlock_stage and loadout keep their defaults until a test
// sets them.
std::shared_ptr<EquipmentInfo> Card(int id, int rarity, int level, int cards, bool owns = true) {
    auto card = std::make_shared<EquipmentInfo>();
    card->ID = id;
    card->sport = 1;
    card->slot = 2;
    card->rarity = rarity;
    card->level = level;
    card->cards = cards;
    card->owns = owns;
    card->powerLevel = 321;
    card->name = "Storm";
    card->brand = "Nordic";
    return card;
}

// Which of the three faces shows.
std::string Face(const EquipmentSlot& slot) {
    // Each active face adds its word and a trailing space, so the expected strings end in a space.
    // Two faces showing at once would give "card locked " and fail the comparison, which makes one
    // check cover all three groups.
    std::string faces;
    if (slot.CardCanvasGroup->activeSelf()) faces += "card ";
    if (slot.LockedCanvasGroup->activeSelf()) faces += "locked ";
    if (slot.NotFoundGroup->activeSelf()) faces += "not-found ";
    return faces;
}

// Gives each test its own tile on the canvas, with the player's highest stage fixed so that
// locking is predictable.
class CardTileTest : public WidgetsTest {
protected:
    void SetUp() override {
        // The base fixture has to run first: player and canvas, used just below, are inherited
        // from it.
        WidgetsTest::SetUp();
        // With stage 4 reached, a card whose unlock_stage is 5 or 9 counts as locked. Raising this
        // value would open the cards that the lock tests rely on.
        player->max_stage = 4;
        slot = &EquipmentSlotBuilder::Build(canvas, "Tile", {0, 0});
    }
    // Points at the tile that Build returns by reference; the fixture never deletes it.
    EquipmentSlot* slot = nullptr;
};

TEST_F(CardTileTest, FacesFollowStageOwnershipAndTheBlankCard) {
    // This card is owned and has a level, so the stage alone (5 against the 4 reached) must bring
    // up the locked face.
    auto locked = Card(5, 1, 3, 0);
    locked->unlock_stage = 5;
    slot->ShowItemCard(locked);
    EXPECT_EQ(Face(*slot), "locked ") << "a card of a stage not reached is locked, even when owned";
    EXPECT_EQ(slot->UnlockStageText->text(), "5");
    EXPECT_FALSE(slot->ThisButton->interactable);

    // The locked card has just switched the button off. Turning it on by hand makes the later
    // check prove that the not-found face switches it off itself.
    slot->ThisButton->interactable = true;
    slot->ShowItemCard(Card(8, 2, 0, 0, false));
    EXPECT_EQ(Face(*slot), "not-found ");
    // Card 8 has its sprite at index 7, one below its ID. The assertion rules out a null sprite,
    // since comparing two nulls on the next line would pass without showing anything.
    ASSERT_NE(PreloadedAssets::instance->Equipment.At(7), nullptr);
    EXPECT_EQ(slot->EquipmentIcon2->sprite, PreloadedAssets::instance->Equipment.At(7)) << "the missing card's shadow";
    EXPECT_FALSE(slot->ThisButton->interactable);

    // Only the slot is filled in, which stands for an empty loadout place. Slot 3 takes
    // placeholder index 2, again one below the number.
    auto blank = std::make_shared<EquipmentInfo>();
    blank->slot = 3;
    slot->ShowItemCard(blank);
    EXPECT_EQ(Face(*slot), "card ") << "an empty loadout slot shows its placeholder on the card face";
    const engine::SpriteRef placeholder = PreloadedAssets::instance->EquipmentPlaceholders.At(2);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(slot->EquipmentIcon->sprite, placeholder);

    // The same values gave the not-found face above; the second argument alone moves the tile to
    // the card face.
    slot->ShowItemCard(Card(8, 2, 0, 0, false), true);
    EXPECT_EQ(Face(*slot), "card ") << "a box reveal shows a card not yet owned as owned";
    slot->ShowItemCard(nullptr);
    EXPECT_EQ(slot->equipmentInfo->ID, 8) << "no card given: nothing changes";
}

// One row of card data and what the tile must show for it. The fill is the plain ratio of cards
// held to cards needed and may exceed 1.
struct FillCase {
    int rarity;
    int level;
    int cards;
    const char* label;
    float fill;
    const char* caption;
    bool arrow;
};

// Adds parameters through WithParamInterface rather than TestWithParam, because CardTileTest
// already brings in the gtest base and the tile is built by its SetUp.
class CardFillTest : public CardTileTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CardFillTest, LabelFillAndButtonFollowTheCardsNeeded) {
    const FillCase& c = GetParam();
    slot->ShowItemCard(Card(3, c.rarity, c.level, c.cards));
    EXPECT_EQ(slot->fillText->text(), c.label);
    EXPECT_FLOAT_EQ(slot->fillPerc, c.fill);
    // fillPerc keeps the surplus while the drawn bar stops at full: 25 cards of 20 give 1.25 in
    // the field and 1.0 on the image.
    EXPECT_FLOAT_EQ(slot->Fill->fillAmount(), std::min(c.fill, 1.0f));
    EXPECT_EQ(slot->UpgradeInfoText->text(), c.caption);
    EXPECT_EQ(slot->UpgradeArrow->gameObject().activeSelf(), c.arrow);
}

// Rarity 1 at level 3 needs 10 cards, so 7 give 0.7 and no arrow, and 10 give a full bar with the
// arrow. At level 13 the label drops its limit, the bar is full and the arrow stays hidden however
// many cards are held.
INSTANTIATE_TEST_SUITE_P(Cards, CardFillTest,
                         ::testing::Values(FillCase{1, 3, 7, "7/10", 0.7f, "INFO", false},
                                           FillCase{1, 3, 10, "10/10", 1.0f, "UPGRADE", true},
                                           FillCase{1, 13, 5000, "5000", 1.0f, "MAX LEVEL", false},
                                           FillCase{4, 12, 25, "25/20", 1.25f, "UPGRADE", true},
                                           // Professional levels 1 and 2 need no cards: full with one, empty with none.
                                           FillCase{2, 1, 0, "0/0", 0.0f, "INFO", false},
                                           FillCase{2, 2, 1, "1/0", 1.0f, "UPGRADE", true},
                                           // A rarity outside the tables reads the blank row.
                                           FillCase{9, 4, 0, "0/0", 0.0f, "INFO", false}));

TEST_F(CardTileTest, StartingLevelIsWrittenIntoTheSharedCatalogueRecord) {
    auto catalogue = std::make_shared<AllEquipmentData>();
    EquipmentInfo champion;
    champion.ID = 17;
    champion.rarity = 3;
    champion.level = 0;
    // The list stores a copy of champion, so the level is checked later through the catalogue and
    // not through this local variable.
    catalogue->equipList = {champion};
    // The catalogue must be installed before SharedByID is called, because that lookup goes
    // through the static instance.
    AllEquipmentData::instance = catalogue;
    // The record arrives at level 0 and a rarity 3 card starts at 6. The tile holds the
    // catalogue's own record, so the level it writes is also what GetByID returns afterwards.
    slot->ShowItemCard(AllEquipmentData::SharedByID(17), true);
    EXPECT_EQ(slot->cardLeveltext->text(), "6");
    EXPECT_EQ(AllEquipmentData::instance->GetByID(17).level, 6) << "kept until the next download";
    EXPECT_TRUE(slot->CardStars->gameObject().activeSelf()) << "a Champion card shows its stars";

    // A new download replaces the catalogue; the tile's record is a stale copy from then on.
    AllEquipmentData::instance = std::make_shared<AllEquipmentData>();
    // The tile's shared pointer keeps the old record readable after the swap. Looking up 17 in the
    // new, empty catalogue gives a blank card with ID 0 and not null, so the result can be
    // dereferenced.
    EXPECT_EQ(slot->equipmentInfo->level, 6);
    EXPECT_EQ(AllEquipmentData::SharedByID(17)->ID, 0);
}

TEST_F(CardTileTest, FillBarFollowsACountingLabel) {
    // Starts at 4 of 10, a fill of 0.4. The animation then adds 6, which ends exactly at the limit
    // and crosses from not upgradable to upgradable.
    slot->ShowItemCard(Card(3, 1, 3, 4));
    EXPECT_FALSE(slot->equipmentInfo->isUpgradable);
    // The box reveal counts the label up; the bar follows each frame while it counts.
    slot->FillTextAnimation->ChangeValueSequenceStart(6, 3, false, 1.2f);
    // Half a second falls inside the 1.2 second count, so the bar must lie strictly between its
    // start of 0.4 and full.
    frames.StepSeconds(0.5);
    EXPECT_GT(slot->Fill->fillAmount(), 0.4f);
    EXPECT_LT(slot->Fill->fillAmount(), 1.0f);
    frames.StepUntil([&] { return !slot->FillTextAnimation->isAnimating; }, 600);
    // Recomputes the bar from the finished label text, so the checks below do not depend on
    // whether the last animated frame had already done it.
    slot->UpdateFillBar();
    EXPECT_EQ(slot->fillText->text(), "10/10");
    EXPECT_FLOAT_EQ(slot->fillPerc, 1.0f);
    EXPECT_TRUE(slot->UpgradeArrow->gameObject().activeSelf());
    EXPECT_TRUE(slot->equipmentInfo->isUpgradable) << "a full bar marks the card upgradable";

    // A label without a limit reads full; one that is not a number reads empty.
    slot->fillText->SetText("12");
    slot->UpdateFillBar();
    EXPECT_FLOAT_EQ(slot->fillPerc, 1.0f);
    // Here the part before the slash is unreadable, which gives 0. In the next case it is the
    // limit that cannot be read, and that gives 1 instead.
    slot->fillText->SetText("many/10");
    slot->UpdateFillBar();
    EXPECT_FLOAT_EQ(slot->fillPerc, 0.0f);
    slot->fillText->SetText("3/zero");
    slot->UpdateFillBar();
    EXPECT_FLOAT_EQ(slot->fillPerc, 1.0f) << "no limit to divide by";
}

TEST_F(CardTileTest, NameBadgeAndTag) {
    slot->ShowItemCard(Card(3, 1, 3, 4));
    slot->ShowCardName();
    // The name is made of brand, a space and name. cardNameText is an object that carries the
    // label, hence the component lookup.
    EXPECT_EQ(slot->cardNameText->GetComponent<engine::Label>()->text(), "Nordic Storm");
    slot->ShowCardsGained(12);
    EXPECT_TRUE(slot->CardsGained->activeSelf());
    EXPECT_EQ(slot->CardsGainedText->text(), "12");
    slot->ShowItemCard(Card(4, 1, 3, 4));
    EXPECT_FALSE(slot->CardsGained->activeSelf()) << "a new card hides the badge";
}

// The loadout screen as the tiles see it.
class FakeLoadoutScreen : public LoadoutScreenHooks {
public:
    // Starts at 2, Sprint; a test changes it to move the screen to another discipline.
    int shownDiscipline = 2;
    // Records the calls in order, so comparing the whole list also catches an extra, missing or
    // misplaced call.
    std::vector<std::string> calls;
    std::shared_ptr<EquipmentInfo> selected;
    int discipline() const override { return shownDiscipline; }
    void SetSelectedCardID(int id) override { calls.push_back("id " + std::to_string(id)); }
    // Keeps the pointer and adds nothing to calls, so a test must check selected separately to see
    // that this hook ran.
    void SetSelectedCard(std::shared_ptr<EquipmentInfo> card) override { selected = std::move(card); }
    void DeselectAll() override { calls.push_back("deselect"); }
    void SelectCard() override { calls.push_back("select"); }
    void ShowCardDetail() override { calls.push_back("detail"); }
    void UseSelectedCard() override { calls.push_back("use"); }
    void ShowAttributeDetail(const TestScriptableAttribute& a) override {
        calls.push_back("attribute " + std::to_string(a.ID));
    }
    void HideAttributeDetail() override { calls.push_back("attribute off"); }
};

TEST_F(CardTileTest, ClicksReachTheLoadoutScreen) {
    FakeLoadoutScreen screen;
    LoadoutScreenLink::Register(*slot, screen);
    auto card = Card(3, 1, 3, 4);
    // Each digit names a discipline in which the card is equipped: 1 is Individual and 3 is
    // Pursuit. Sprint, 2, is absent, so the use button shows there.
    card->loadout = "13";
    slot->ShowItemCard(card);
    engine::HitTest::Click(slot->gameObject());
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"deselect", "id 3", "select"}));

    // The fake screen only records "select" and does not call back into the tile, so the test
    // selects the tile itself.
    slot->Select();
    EXPECT_TRUE(slot->Buttons->activeSelf());
    EXPECT_TRUE(slot->UseButton->gameObject().activeSelf()) << "not equipped in Sprint yet";
    screen.shownDiscipline = 3;
    // The tile is asked again after the discipline changes, because the use button depends on the
    // digit of the discipline now shown.
    slot->ShowCardButtons();
    EXPECT_FALSE(slot->UseButton->gameObject().activeSelf()) << "already equipped in Pursuit";
    screen.calls.clear();
    engine::HitTest::Click(slot->UpgradeButton->gameObject());
    // Compares pointers: the screen must receive the very record the tile shows, not an equal
    // copy.
    EXPECT_EQ(screen.selected, card);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"id 3", "detail"}));
    slot->Deselect();
    EXPECT_FALSE(slot->Buttons->activeSelf());

    // A blank card has no buttons.
    slot->ShowItemCard(std::make_shared<EquipmentInfo>());
    slot->Select();
    EXPECT_FALSE(slot->Buttons->activeSelf());
    // The screen is a local object registered by reference, so the link is removed before it goes
    // out of scope.
    LoadoutScreenLink::Unregister(screen);
}

TEST_F(CardTileTest, TheLoadoutsSceneMakesEveryTileSelectable) {
    FakeLoadoutScreen screen;
    LoadoutScreenLink::Register(*slot, screen);
    auto locked = Card(5, 1, 3, 0);
    locked->unlock_stage = 9;
    slot->ShowItemCard(locked);
    ASSERT_FALSE(slot->ThisButton->interactable);
    auto& scenes = runtime().scenes();
    // The scene is empty; its name alone is what the tile reacts to.
    scenes.RegisterScene("Loadouts", 4, [](engine::Scene&) {});
    auto load = scenes.LoadSceneAsync("Loadouts", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
    // The card is not shown again after the load: the scene's arrival itself makes the locked tile
    // selectable.
    EXPECT_TRUE(slot->ThisButton->interactable);
    engine::HitTest::Click(slot->gameObject());
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"deselect", "id 5", "select"}));
    LoadoutScreenLink::Unregister(screen);
    scenes.UnloadSceneAsync("Loadouts");
    // Unloading is asynchronous, so a few frames are run before the fixture is torn down.
    frames.Step(2);
}

TEST_F(CardTileTest, InTheTutorialSceneATileComputesItsValuesFromTheMaximum) {
    auto& scenes = runtime().scenes();
    scenes.RegisterScene("tutorial_scene_1", 6, [](engine::Scene&) {});
    auto load = scenes.LoadSceneAsync("tutorial_scene_1", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
    // The previous active scene is kept so that it can be restored before the tutorial scene is
    // unloaded.
    engine::Scene* before = scenes.GetActiveScene();
    ASSERT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("tutorial_scene_1")));
    auto card = Card(1, 1, 0, 0);
    card->max_attributes[4] = 10000;
    card->max_attributes[9] = 5000;
    slot->ShowItemCard(card);
    EXPECT_EQ(card->level, 1) << "an Amateur card starts at level 1";
    // Level 1 gives 16 percent of the maximum: 10000 becomes 1600 and 5000 becomes 800. Their sum,
    // 2400, divided by 11 and truncated is 218, which replaces the 321 set by Card.
    EXPECT_EQ(card->current_attributes[4], 1600);
    EXPECT_EQ(card->current_attributes[9], 800);
    EXPECT_EQ(card->powerLevel, 218);
    EXPECT_EQ(slot->cardPowerText->text(), "218");
    scenes.SetActiveScene(before);
    scenes.UnloadSceneAsync("tutorial_scene_1");
    frames.Step(2);
}

TEST_F(CardTileTest, TournamentTileShowsARarityFaceOrACard) {
    TournamentEquipmentSlot& tile = EquipmentSlotBuilder::BuildTournament(canvas, "Reward", {300, 0});
    tile.ShowRarityCard(4);
    EXPECT_FALSE(tile.cardFace->activeSelf());
    EXPECT_TRUE(tile.rarityCard->gameObject().activeSelf());
    EXPECT_EQ(tile.rarityCard->color, tile.rarity4);
    tile.ShowRarityCard(7);
    EXPECT_EQ(tile.rarityCard->color, tile.rarity4) << "another value leaves the colour";
    tile.ShowCount(3);
    EXPECT_EQ(tile.tournamentCardsCount->text(), "3");
    // Showing a card after a rarity face must swap the two back, and the fill label works as on
    // the ordinary tile.
    tile.ShowItemCard(Card(3, 1, 3, 7));
    EXPECT_TRUE(tile.cardFace->activeSelf());
    EXPECT_FALSE(tile.rarityCard->gameObject().activeSelf());
    EXPECT_EQ(tile.fillText->text(), "7/10");
}

TEST_F(CardTileTest, CompactTileShowsThePriceOfTheNextLevel) {
    EquipmentSlotSmall& small = EquipmentSlotBuilder::BuildSmall(canvas, "Small", {0, 300});
    EXPECT_FALSE(small.Buttons->isShown);
    small.ShowItemCard(Card(3, 1, 3, 9));
    EXPECT_EQ(small.cardPowerText->text(), "321");
    EXPECT_EQ(small.UpgradeInfoText->text(), "INFO");
    EXPECT_FALSE(small.UpgradePrice->activeSelf());
    // One card more than before reaches the 10 needed, which changes the caption and brings up the
    // price. The two leading spaces checked below are part of the price text.
    small.ShowItemCard(Card(3, 1, 3, 10));
    EXPECT_EQ(small.UpgradeInfoText->text(), "UPGRADE");
    EXPECT_TRUE(small.UpgradePrice->activeSelf());
    EXPECT_EQ(small.UpgradePriceText->text(), "  50");
    // The price tables end at level 12: a top card has no price to show.
    small.ShowItemCard(Card(3, 1, 13, 99999));
    EXPECT_EQ(small.UpgradeInfoText->text(), "MAX LEVEL");
    EXPECT_FALSE(small.UpgradePrice->activeSelf());
    // A level far past 13 must be treated as the top level too, without a lookup in the price
    // tables.
    small.ShowItemCard(Card(3, 1, 40, 99999));
    EXPECT_EQ(small.UpgradeInfoText->text(), "MAX LEVEL");

    FakeLoadoutScreen screen;
    LoadoutScreenLink::Register(small, screen);
    engine::HitTest::Click(small.gameObject());
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"id 3", "select"})) << "no deselection first";
    small.Select();
    EXPECT_TRUE(small.Buttons->isShown);
    LoadoutScreenLink::Unregister(screen);
}

}  // namespace
