// The box contents panel: up to five boxes of a stage from the box catalogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boxes_shop/box_detail_shop_builder.h"
#include "boxes_shop/box_detail_shop_script.h"
#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Professional is fixed at 2 and Champion is not set, which gives the tests a rarity row that must
// stay hidden. Stage and size together pick a box, as the same size occurs in more than one stage.
BoxPreview Box(int stage, int size, const std::string& name, int coins, int amateur, int legendary) {
    BoxPreview box;
    box.Stage = stage;
    box.Size = size;
    box.Name = name;
    box.Coins = coins;
    box.Amateur = amateur;
    box.Professional = 2;
    box.Legendary = legendary;
    return box;
}

class BoxDetailTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fake transport and a settings store in the temporary folder are in place before
        // PlayerManager is added, so whatever it does on creation meets them and not the real
        // ones.
        transport.Install();
        engine::SettingsStore::Open(home.Path());
        made.push_back(&engine::GameObject::Create("PreloadedAssets"));
        made.back()->AddComponent<PreloadedAssets>();
        made.push_back(&engine::GameObject::Create("PlayerManager"));
        player = &made.back()->AddComponent<PlayerManager>();
        auto catalogue = std::make_shared<BoxPreviewDatabase>();
        // Stage 13 is the highest one here and size 11 exists in stages 2 and 13, so a lookup that
        // ignored the stage would return the wrong box.
        catalogue->BoxPreviews = {Box(13, 11, "Silver", 0, 5, 0), Box(13, 12, "Gold", 800, 9, 1),
                                  Box(2, 11, "Wooden", 20, 3, 0), Box(13, 13, "Platinum", 1500, 12, 2)};
        BoxPreviewDatabase::instance = catalogue;
        panel = &BoxDetailShopBuilder::Build(nullptr);
        made.push_back(&panel->gameObject());
        frames.Step(1);
    }
    void TearDown() override {
        for (engine::GameObject* o : made)
            if (o->IsAlive()) engine::GameObject::Destroy(o);
        frames.Step(1);
        // The catalogue and the event listeners are static and would otherwise carry over into the
        // next test.
        BoxPreviewDatabase::instance.reset();
        MyUIEvents::RemoveAllListeners();
        EngineTest::TearDown();
    }
    // Reads each panel's own active flag, so the count does not depend on whether the window
    // around it is shown.
    int ShownPanels() const {
        int shown = 0;
        for (const auto& box : panel->Boxes) shown += box.Panel->activeSelf() ? 1 : 0;
        return shown;
    }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::FakeTransport transport;
    testing_support::LogCapture log{true};
    // The top-level objects TearDown has to destroy. A test that creates another one and keeps it
    // should add it here.
    std::vector<engine::GameObject*> made;
    PlayerManager* player = nullptr;
    BoxDetailShopScript* panel = nullptr;
};

TEST_F(BoxDetailTest, StageZeroIsThePlayersStageCappedForTheCatalogueButNotForTheText) {
    player->max_stage = 15;
    ASSERT_EQ(BoxDetailShopScript::Instance(), panel);
    // Without a stage argument the player's stage 15 is used. The catalogue ends at 13, so the box
    // is looked up there and Gold with 800 coins appears, while the stage text still says 15.
    panel->ShowBoxDetailShop("12");
    EXPECT_TRUE(panel->Window->isShown);
    EXPECT_EQ(ShownPanels(), 1);
    const auto& box = panel->Boxes[0];
    EXPECT_EQ(box.NameText->text(), "Gold");
    EXPECT_EQ(box.StageText->text(), "15");
    EXPECT_EQ(box.CoinText->text(), "800");
    // The rows run Amateur, Professional, Champion, Legendary, so index 0 shows Gold's 9 and index
    // 3 its 1.
    EXPECT_EQ(box.RarityCounts[0]->text(), "9x");
    EXPECT_EQ(box.RarityCounts[3]->text(), "1x");
    EXPECT_FALSE(box.RarityRows[2]->activeSelf()) << "no Champion cards";
    EXPECT_FLOAT_EQ(panel->Content->pivot.x, 0.5f) << "one box is centred";
}

TEST_F(BoxDetailTest, SeveralBoxesStartAtTheLeftAndHideWhatTheyLack) {
    panel->ShowBoxDetailShop("11;12;13", 13);
    EXPECT_EQ(ShownPanels(), 3);
    EXPECT_FLOAT_EQ(panel->Content->pivot.x, 0.0f);
    const auto& silver = panel->Boxes[0];
    // Silver has 0 coins, so both the amount and its icon go, rather than showing a zero.
    EXPECT_FALSE(silver.CoinText->gameObject().activeSelf());
    EXPECT_FALSE(silver.CoinIcon->gameObject().activeSelf());
    EXPECT_FALSE(silver.RarityRows[3]->activeSelf()) << "no Legendary cards";
    EXPECT_EQ(panel->Boxes[2].NameText->text(), "Platinum");

    // A second call starts afresh: the earlier panels hide.
    panel->ShowBoxDetailShop("11", 2);
    EXPECT_EQ(ShownPanels(), 1);
    EXPECT_EQ(panel->Boxes[0].NameText->text(), "Wooden");
}

TEST_F(BoxDetailTest, MissingSizesAndMoreThanFiveAreLeftOut) {
    // Dropping 99 and x leaves seven sizes, of which the first five are shown: 11, 12, 13, 11, 12.
    // Repeats are kept, and skipped entries do not use up one of the five panels.
    panel->ShowBoxDetailShop("11;99;x;12;13;11;12;13;11", 13);
    EXPECT_EQ(ShownPanels(), 5);
    EXPECT_EQ(panel->Boxes[1].NameText->text(), "Gold") << "the size the catalogue lacks leaves no gap";
    BoxPreviewDatabase::instance.reset();
    panel->ShowBoxDetailShop("11", 13);
    EXPECT_EQ(ShownPanels(), 0) << "without a catalogue there is nothing to show";
}

TEST_F(BoxDetailTest, ASecondPanelStandsDown) {
    BoxDetailShopScript& second = BoxDetailShopBuilder::Build(nullptr);
    // The handle turns false once the component is gone. The plain reference must not be used
    // after the frame step.
    const engine::Handle<BoxDetailShopScript> handle(&second);
    frames.Step(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More than one instance of BoxDetailShopScript found"));
    EXPECT_EQ(BoxDetailShopScript::Instance(), panel);
}

}  // namespace
