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

class GoldenViewTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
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

TEST_F(GoldenViewTest, CardTileFaces) {
    EquipmentSlot& tile = EquipmentSlotBuilder::Build(canvas, "Tile", {0, 0});
    tile.ShowItemCard(card);
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame\n"
              "  Card\n"
              "    CardBackground sprite=card_background_3\n"
              "    EquipmentIcon sprite=equipment_3\n"
              "    SetIcon sprite=equipment_set_icon_2\n"
              "    CardStars sprite=card_stars_3\n"
              "    LevelText text=\"7\"\n"
              "    PowerText text=\"512\"\n"
              "    FillBackground sprite=BarBackground\n"
              "    Fill sprite=BarFill fill=0.75\n"
              "    FillText text=\"3/4\"\n"
              "  EquipmentIcon2 sprite=equipment_3\n");

    card->unlock_stage = 6;
    tile.ShowItemCard(card);
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame disabled\n"
              "  EquipmentIcon2 sprite=equipment_3\n"
              "  Locked\n"
              "    LockedBackground sprite=CardLocked\n"
              "    LockIcon sprite=Lock\n"
              "    UnlockStageText text=\"6\"\n");

    card->unlock_stage = 1;
    card->owns = false;
    tile.ShowItemCard(card);
    EXPECT_EQ(engine::ScreenDump::Dump(tile.gameObject()),
              "Tile sprite=CardFrame disabled\n"
              "  NotFound\n"
              "    NotFoundBackground sprite=CardNotFound\n"
              "  EquipmentIcon2 sprite=equipment_3\n");
}

TEST_F(GoldenViewTest, PlayerFrame) {
    player->user_name = "Kari";
    player->myTeamInfo.Name = "Birk";
    player->avatar = 2;
    player->level = 9;
    player->xp = 12000;
    player->coins = 1234567;
    player->diamonds = 45;
    player->biathlon_trophies = 1500;
    PlayerFrameManager& frame = PlayerFrameBuilder::Build(canvas);
    EXPECT_EQ(engine::ScreenDump::Dump(frame.gameObject()),
              "PlayerFrame\n"
              "  Avatar sprite=avatar_2\n"
              "  NameText text=\"Kari\"\n"
              "  TeamNameText text=\"Birk\"\n"
              "  Level\n"
              "    XPFillBackground sprite=BarBackground\n"
              "    XPFill sprite=BarFill fill=0.4\n"
              "    LevelText text=\"9\"\n"
              "    XPText text=\"12000/30000\"\n"
              "  TrophyIcon sprite=TrophyIcon\n"
              "  TrophiesText text=\" 1 500\"\n"
              "  CoinIcon sprite=CoinIcon\n"
              "  CoinsText text=\"1 234 567\"\n"
              "  AddCoinsButton sprite=ButtonBackground\n"
              "  DiamondIcon sprite=DiamondIcon\n"
              "  DiamondsText text=\"  45\"\n"
              "  AddDiamondsButton sprite=ButtonBackground\n");
}

// An effect with a unit shows as a number: the stars stay away.
TEST_F(GoldenViewTest, AttributeBarAfterItsPercentageFadedIn) {
    TestScriptableAttribute speed;
    speed.ID = 1;
    speed.Icon = engine::MakeSprite("attribute_icon_1");
    speed.maximumValue = 20000;
    speed.MinInGamevalue = 20.0f;
    speed.MaxInGamevalue = 30.0f;
    speed.InGameUnit = " km/h";
    PreloadedAssets::instance->AttributeInfo = {speed};
    player->CurrentSportAttributes[3][1] = 5000;
    AttributeLoadouts& bar = AttributeBarBuilder::Build(canvas, "SpeedBar", AttributeLoadouts::Attribute::Speed, {0, 0});
    bar.UpdateAttribute(3);
    frames.StepSeconds(1.6);
    EXPECT_EQ(engine::ScreenDump::Dump(bar.gameObject()),
              "SpeedBar\n"
              "  Icon sprite=attribute_icon_1\n"
              "  FillBackground sprite=BarBackground\n"
              "  Fill sprite=BarFill fill=0.25\n"
              "  PercentageGroup alpha=1\n"
              "    AttributePercentage text=\"25.00 %\"\n"
              "  InGameGroup alpha=0\n"
              "    AttributeInGameEffect text=\"22.50 km/h\"\n");
}

}  // namespace
