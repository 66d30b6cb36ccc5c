// The player frame, its level tooltip and the level-up window, drawn from the profile.

#include <gtest/gtest.h>

#include <string>

#include "cards/level_up_window.h"
#include "cards/player_frame_builder.h"
#include "cards/player_frame_manager.h"
#include "cards/xp_tooltip.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/ui_window.h"
#include "widgets_fixture.h"

namespace {

using cards_test::WidgetsTest;

class PlayerFrameTest : public WidgetsTest {
protected:
    // Build draws the profile at once. A test therefore fills in the player before calling this,
    // or calls UpdateInfo after later changes.
    PlayerFrameManager& Frame() { return PlayerFrameBuilder::Build(canvas); }
};

TEST_F(PlayerFrameTest, DrawsTheProfileWithGroupedCounts) {
    player->user_name = "<b>Kari</b>";
    player->myTeamInfo.Name = "Birk";
    player->level = 9;
    player->xp = 12000;
    player->coins = 1234567;
    player->diamonds = 0;
    player->biathlon_trophies = 50;
    PlayerFrameManager& frame = Frame();
    EXPECT_EQ(frame.NameText->text(), "<b>Kari</b>");
    EXPECT_FALSE(frame.NameText->richText) << "a name is shown as typed";
    EXPECT_EQ(frame.NameText->gradientPreset, "");
    EXPECT_EQ(frame.TeamNameText->text(), "Birk");
    EXPECT_EQ(frame.LevelText->text(), "9");
    // Level 9 asks for 30000 points, so 12000 of them fill 12000 / 30000 = 0.4 of the bar.
    EXPECT_EQ(frame.XPText->text(), "12000/30000");
    EXPECT_FLOAT_EQ(frame.XPFill->fillAmount(), 0.4f);
    EXPECT_EQ(frame.CoinsText->text(), "1 234 567");
    // Short counts are padded with two leading spaces, while the seven-digit count above gets just
    // the spaces between its groups of three.
    EXPECT_EQ(frame.DiamondsText->text(), "  0");
    EXPECT_EQ(frame.TrophiesText->text(), "  50");
    EXPECT_EQ(frame.max_gold_per_day, 500);

    // A refresh after a profile change redraws every value.
    player->coins = 80;
    player->level = 10;
    frame.UpdateInfo();
    EXPECT_EQ(frame.CoinsText->text(), "  80");
    // The points stay at 12000; the level alone moves the target from 30000 to 40000.
    EXPECT_EQ(frame.XPText->text(), "12000/40000");
}

TEST_F(PlayerFrameTest, LevelsOutsideTheTableReadItsEnds) {
    struct Case {
        int level;
        int xp;
        const char* text;
        float fill;
    };
    PlayerFrameManager& frame = Frame();
    // Level 13 and anything above it read the last target, 320000, even the largest int, where
    // adding 1 would overflow. 400000 / 320000 is 1.25, and the bar stops at 1. Level 0 and below
    // have a target of 0, which shows a full bar instead of dividing by zero.
    for (const Case c : {Case{13, 160000, "160000/320000", 0.5f}, Case{14, 400000, "400000/320000", 1.0f},
                         Case{2147483647, 0, "0/320000", 0.0f}, Case{0, 0, "0/0", 1.0f}, Case{-3, 5, "5/0", 1.0f}}) {
        player->level = c.level;
        player->xp = c.xp;
        frame.UpdateInfo();
        EXPECT_EQ(frame.XPText->text(), c.text) << c.level;
        EXPECT_FLOAT_EQ(frame.XPFill->fillAmount(), c.fill) << c.level;
    }
}

TEST_F(PlayerFrameTest, SpecialNameTakesItsGradient) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    ASSERT_NE(assets, nullptr);
    // specialName is an index into this list: 2 picks "Ice". Index 0 stands for no gradient, and
    // 40 lies past the end.
    assets->textGradient = {TextGradient{"None"}, TextGradient{"Gold"}, TextGradient{"Ice"}};
    player->specialName = 2;
    PlayerFrameManager& frame = Frame();
    EXPECT_EQ(frame.NameText->gradientPreset, "Ice");
    player->specialName = 0;
    frame.UpdateInfo();
    EXPECT_EQ(frame.NameText->gradientPreset, "");
    player->specialName = 40;
    frame.UpdateInfo();
    EXPECT_EQ(frame.NameText->gradientPreset, "") << "an unknown preset shows the plain name";
}

TEST_F(PlayerFrameTest, AddButtonsOpenTheShopSections) {
    PlayerFrameManager& frame = Frame();
    engine::HitTest::Click(frame.AddDiamondsButton->gameObject());
    // The buttons leave the wanted section's number on the player object: 5 from the diamonds
    // button, 6 from the coins button.
    EXPECT_EQ(player->GoToShopSection, 5);
    engine::HitTest::Click(frame.AddCoinsButton->gameObject());
    EXPECT_EQ(player->GoToShopSection, 6);
}

TEST_F(PlayerFrameTest, TooltipNamesTheNextLevelAndItsCapThenShrinksAway) {
    player->level = 4;
    player->daily_coins_max = 250;
    player->daily_coins_won = 100;
    XPTooltip& tooltip = PlayerFrameBuilder::BuildXPTooltip(canvas);
    tooltip.ShowXPTooltip();
    EXPECT_TRUE(tooltip.gameObject().activeSelf());
    // The tooltip is active at once but starts at scale 0, since its growing animation has not had
    // a frame yet.
    EXPECT_FLOAT_EQ(tooltip.gameObject().transform().localScale().x, 0.0f);
    EXPECT_EQ(tooltip.NextLevelBonusText->text(), "Level 5 bonus");
    EXPECT_EQ(tooltip.CurrentCapText->text(), "250");
    // The next level's cap is 50 above the current one: 250 at level 4, 300 at level 5. The fill
    // is 100 / 250 = 0.4.
    EXPECT_EQ(tooltip.NextCapText->text(), "300");
    EXPECT_EQ(tooltip.FillText->text(), "100/250");
    EXPECT_FLOAT_EQ(tooltip.Fill->fillAmount(), 0.4f);
    frames.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(tooltip.gameObject().transform().localScale().x, 1.0f);

    tooltip.HideXpTooltip();
    // The object has to stay active while it shrinks, or the animation would not be seen. It is
    // switched off between 0.2 and 0.5 seconds after hiding.
    frames.StepSeconds(0.2);
    EXPECT_TRUE(tooltip.gameObject().activeSelf()) << "still shrinking";
    frames.StepSeconds(0.3);
    EXPECT_FALSE(tooltip.gameObject().activeSelf());

    player->daily_coins_max = 0;
    tooltip.ShowXPTooltip();
    EXPECT_FLOAT_EQ(tooltip.Fill->fillAmount(), 0.0f) << "a cap of 0 divides nothing";
}

TEST_F(PlayerFrameTest, LevelUpWindowShowsCapsAndFreeBoxTimes) {
    struct Case {
        int level;
        const char* capBefore;
        const char* boxBefore;
        const char* boxAfter;
        bool boxRow;
    };
    LevelUpWindow& window = PlayerFrameBuilder::BuildLevelUpWindow(canvas);
    // At level 2 the cap goes from 100 to 150 and the free box from 12h0m to 11h30m. Level 7 has
    // had five steps of 30 minutes before it, hence 9h30m, and reaches 9h0m. At level 8 the box
    // row is hidden, so its texts are not compared.
    for (const Case c : {Case{2, "100", "12h0m", "11h30m", true}, Case{7, "350", "9h30m", "9h0m", true},
                         Case{8, "400", "", "", false}}) {
        player->level = c.level;
        // The profile already carries the new level's cap when the window opens, for example 50 *
        // 7 + 50 = 400. The window has to show the cap before it, 350, as well.
        player->daily_coins_max = 50 * c.level + 50;
        // One window serves all cases, so each showing must overwrite the texts of the previous
        // level.
        window.ShowLevelUpWindow();
        frames.StepSeconds(0.3);
        EXPECT_TRUE(window.Window->isShown) << c.level;
        EXPECT_EQ(window.LevelReachedText->text(), std::to_string(c.level));
        EXPECT_EQ(window.CoinCapBeforeText->text(), c.capBefore) << c.level;
        EXPECT_EQ(window.CoinCapAfterText->text(), std::to_string(50 * c.level + 50));
        EXPECT_EQ(window.BoxRow->activeSelf(), c.boxRow) << c.level;
        if (c.boxRow) {
            EXPECT_EQ(window.BoxTimeBeforeText->text(), c.boxBefore) << c.level;
            EXPECT_EQ(window.BoxTimeAfterText->text(), c.boxAfter) << c.level;
        }
    }
    // 43200 seconds are 12 hours. Seven steps of 1800 seconds lead to 30600 at level 8, and level
    // 40 gives that same value.
    EXPECT_EQ(LevelUpWindow::FreeBoxSeconds(1), 43200);
    EXPECT_EQ(LevelUpWindow::FreeBoxSeconds(8), 30600);
    EXPECT_EQ(LevelUpWindow::FreeBoxSeconds(40), 30600);
}

}  // namespace
