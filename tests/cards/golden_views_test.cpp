// Golden views of the card tile's three faces and of the player frame: what a window draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/attribute_bar_builder.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "engine/ui/screen_dump.h"
#include "widgets_fixture.h"

namespace {

using cards_test::WidgetsTest;

// Builds a widget on the fixture's canvas, feeds it fixed data and compares the text dump of its
// whole object tree with a literal, so a changed sprite, text, fill, rectangle or child order
// fails the test. The tile draws from a card record shared with the test, the player frame and the
// attribute bar from the fixture's player. SetUp runs the base fixture first, because the player
// it writes to belongs to the base, then makes a card that is owned and not locked. Data is set
// before the call that draws it, and only the attribute bar needs time to pass before its dump.
class GoldenViewTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The card's unlock_stage is held against this: 6 is locked, 1 is open.
        player->max_stage = 4;
        card = std::make_shared<EquipmentInfo>();
        card->ID = 3;
        card->slot = 1;
        card->rarity = 3;
        card->set = 2;
        card->level = 7;
        card->cards = 3;
        card->powerLevel = 512;
        card->owns = true;
    }
    std::shared_ptr<EquipmentInfo> card;
};

// One tile is drawn three times from the same card, so each face must also put away what the face
// before it showed. The parts of the other faces are absent from the dump, while EquipmentIcon2
// stays in all three.
TEST_F(GoldenViewTest, CardTileFaces) {
    EquipmentSlot& tile = EquipmentSlotBuilder::Build(canvas, "Tile", {0, 0});
    tile.ShowItemCard(card);
    // Three cards of the four needed give the text 3/4 and the fill 0.75. The position {0, 0} is
    // the centre of the canvas: 860 + 100 = 960 and 400 + 140 = 540.
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame rect=860,400,200x280\n"
              "  Card rect=860,400,200x280\n"
              "    CardBackground sprite=card_background_3 rect=860,400,200x280\n"
              "    EquipmentIcon sprite=equipment_3 rect=885,445,150x150\n"
              "    SetIcon sprite=equipment_set_icon_2 rect=865,405,40x40\n"
              "    CardStars sprite=card_stars_3 rect=910,410,100x30\n"
              "    LevelText text=\"7\" rect=1015,405,40x40\n"
              "    PowerText text=\"512\" rect=870,597,180x36\n"
              "    FillBackground sprite=BarBackground rect=870,640,180x30\n"
              "    Fill sprite=BarFill fill=0.75 rect=870,640,180x30\n"
              "    FillText text=\"3/4\" rect=870,640,180x30\n"
              "  EquipmentIcon2 sprite=equipment_3 rect=885,445,150x150\n");

    // Stage 6 lies beyond the player's 4, so the lock wins although the card is still owned. The
    // tile's own image is then only disabled: its object stays active and keeps its line in the
    // dump.
    card->unlock_stage = 6;
    tile.ShowItemCard(card);
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame disabled rect=860,400,200x280\n"
              "  EquipmentIcon2 sprite=equipment_3 rect=885,445,150x150\n"
              "  Locked rect=860,400,200x280\n"
              "    LockedBackground sprite=CardLocked rect=860,400,200x280\n"
              "    LockIcon sprite=Lock rect=910,460,100x100\n"
              "    UnlockStageText text=\"6\" rect=870,590,180x40\n");

    // The stage is open again, so the missing ownership alone picks the face.
    card->unlock_stage = 1;
    card->owns = false;
    tile.ShowItemCard(card);
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame disabled rect=860,400,200x280\n"
              "  NotFound rect=860,400,200x280\n"
              "    NotFoundBackground sprite=CardNotFound rect=860,400,200x280\n"
              "  EquipmentIcon2 sprite=equipment_3 rect=885,445,150x150\n");
}

TEST_F(GoldenViewTest, PlayerFrame) {
    player->user_name = "Kari";
    player->myTeamInfo.Name = "Birk";
    player->avatar = 2;
    player->level = 9;
    // 12000 of the 30000 in the expected text is the bar's fill of 0.4.
    player->xp = 12000;
    // Amounts are grouped in threes, and the leading spaces of the shorter ones are part of the
    // text compared here.
    player->coins = 1234567;
    player->diamonds = 45;
    player->biathlon_trophies = 1500;
    // No frame runs between Build and the dump, so the player must be filled in before this call.
    PlayerFrameManager& frame = PlayerFrameBuilder::Build(canvas);
    EXPECT_EQ(engine::ScreenDump::Dump(frame.gameObject()),
              "PlayerFrame rect=420,0,1080x160\n"
              "  Avatar sprite=avatar_2 rect=425,15,130x130\n"
              "  NameText text=\"Kari\" rect=560,15,300x50\n"
              "  TeamNameText text=\"Birk\" rect=560,65,300x40\n"
              "  Level rect=560,115,300x40\n"
              "    XPFillBackground sprite=BarBackground rect=610,120,240x30\n"
              "    XPFill sprite=BarFill fill=0.4 rect=610,120,240x30\n"
              "    LevelText text=\"9\" rect=560,115,40x40\n"
              "    XPText text=\"12000/30000\" rect=610,120,240x30\n"
              "  TrophyIcon sprite=TrophyIcon rect=970,50,60x60\n"
              "  TrophiesText text=\" 1 500\" rect=1020,55,160x50\n"
              "  CoinIcon sprite=CoinIcon rect=1180,50,60x60\n"
              "  CoinsText text=\"1 234 567\" rect=1230,55,140x50\n"
              "  AddCoinsButton sprite=ButtonBackground rect=1375,55,50x50\n"
              "    Text text=\"+\" rect=1375,55,50x50\n"
              "  DiamondIcon sprite=DiamondIcon rect=1185,110,50x50\n"
              "  DiamondsText text=\"  45\" rect=1230,110,140x50\n"
              "  AddDiamondsButton sprite=ButtonBackground rect=1375,110,50x50\n"
              "    Text text=\"+\" rect=1375,110,50x50\n");
}

// An effect with a unit shows as a number: the stars stay away.
TEST_F(GoldenViewTest, AttributeBarAfterItsPercentageFadedIn) {
    TestScriptableAttribute speed;
    speed.ID = 1;
    speed.Icon = engine::MakeSprite("attribute_icon_1");
    // The player's 5000 is a quarter of this maximum, shown as 25.00 %. The same quarter of the
    // range from 20 to 30 gives 20 + 0.25 * 10 = 22.5, shown with two decimals and the unit.
    speed.maximumValue = 20000;
    speed.MinInGamevalue = 20.0f;
    speed.MaxInGamevalue = 30.0f;
    speed.InGameUnit = " km/h";
    PreloadedAssets::instance->AttributeInfo = {speed};
    // The first index is the discipline passed to UpdateAttribute below, the second the
    // attribute's ID.
    player->CurrentSportAttributes[3][1] = 5000;
    AttributeLoadouts& bar =
        AttributeBarBuilder::Build(canvas, "SpeedBar", AttributeLoadouts::Attribute::Speed, {0, 0});
    bar.UpdateAttribute(3);
    // The two groups share one rectangle and take turns by alpha. At 1.6 seconds the percentage is
    // fully in and the in-game value still at 0; another moment could catch different alphas.
    frames.StepSeconds(1.6);
    EXPECT_EQ(engine::ScreenDump::Dump(bar.gameObject()),
              "SpeedBar rect=660,500,600x80\n"
              "  Icon sprite=attribute_icon_1 rect=670,510,60x60\n"
              "  FillBackground sprite=BarBackground rect=750,525,380x30\n"
              "  Fill sprite=BarFill fill=0.25 rect=750,525,380x30\n"
              "  PercentageGroup alpha=1 rect=1090,510,160x60\n"
              "    AttributePercentage text=\"25.00 %\" rect=1090,510,160x60\n"
              "  InGameGroup alpha=0 rect=1090,510,160x60\n"
              "    AttributeInGameEffect text=\"22.50 km/h\" rect=1090,510,160x60\n");
}

}  // namespace
