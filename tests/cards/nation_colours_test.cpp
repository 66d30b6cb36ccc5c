// The home athlete's colours: the nation's outfit and the strip of the equipped suit's rarity.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "cards/equipment_color_script.h"
#include "cards/equipment_colors.h"
#include "engine/ui/hit_test.h"
#include "presentation/ui_factory.h"
#include "widgets_fixture.h"

namespace {

using cards_test::WidgetsTest;

// Two nations with a gap between their keys, 1 and 12. The nation is looked up by key, while the
// random draw goes by the number of entries, which is 2. The suits differ, blue for 1 and red for
// 12, so a suit colour alone tells which nation was used.
constexpr const char* kTable = R"({"items": [
    {"key": "1", "value": {"Suit": "#0000FF", "Chest": "#00FF00", "Waist": "#000000", "Gloves": "#000000",
     "Skin": "#000000", "Beard": "#000000", "BootsInner": "#000000", "BootsOuter": "#000000", "Rifle": "#000000"}},
    {"key": "12", "value": {"Suit": "#FF0000", "Chest": "#FFFF00", "Waist": "#0000FF", "Gloves": "#FFFFFF",
     "Skin": "#FFCC99", "Beard": "#333333", "BootsInner": "#111111", "BootsOuter": "#222222", "Rifle": "#444444"}}]})";

class NationColoursTest : public WidgetsTest {
protected:
    // The base SetUp has to run first, because it creates the player whose nationality is set
    // here. Both objects go through Keep, so the base TearDown destroys them. Nation 12 is a key
    // of kTable.
    void SetUp() override {
        WidgetsTest::SetUp();
        table = &Keep(engine::GameObject::Create("EquipmentColors")).AddComponent<EquipmentColors>();
        model = &EquipmentColorScript::AddTo(Keep(engine::GameObject::Create("Athlete")));
        player->nationality = 12;
    }
    // Fills the table directly and raises isReady by hand, so no download is needed.
    void Ready() {
        ASSERT_TRUE(table->ReadTable(kTable));
        table->isReady = true;
    }
    // Replaces the shared catalogue with one holding a single suit. The loadout lists the
    // disciplines the suit is equipped for, one digit each: "23" is found for discipline 3 but not
    // for 1. The base TearDown drops the catalogue again.
    void EquipSuit(int rarity, const char* loadout) {
        auto catalogue = std::make_shared<AllEquipmentData>();
        EquipmentInfo suit;
        suit.ID = 30;
        suit.sport = 1;
        suit.slot = 2;
        suit.rarity = rarity;
        suit.loadout = loadout;
        catalogue->equipList = {suit};
        AllEquipmentData::instance = catalogue;
    }
    static engine::Color Base(const std::shared_ptr<race::RenderMaterial>& m) {
        return m->GetColor(EquipmentColorScript::kBaseColor);
    }
    EquipmentColors* table = nullptr;
    EquipmentColorScript* model = nullptr;
};

TEST_F(NationColoursTest, ModelWearsThePlayersNationAndTheSuitsRarity) {
    Ready();
    EquipSuit(4, "23");
    model->UpdateColors(3);
    EXPECT_EQ(Base(model->Suit), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Base(model->Skis), engine::Color(1, 0, 0, 1)) << "skis wear the suit colour";
    EXPECT_EQ(Base(model->Poles), engine::Color(1, 1, 0, 1)) << "poles wear the chest colour";
    // The strip is compared as six hex digits, which avoids comparing rounded float channels.
    EXPECT_EQ(EquipmentColors::colorToHex(Base(model->RarityStrip)), "B8A400");

    model->UpdateColors(1);
    EXPECT_EQ(Base(model->RarityStrip), engine::Color(1.0f)) << "no suit in Individual: white";
}

TEST_F(NationColoursTest, BeforeTheTableIsReadyOnlyTheStripIsSet) {
    EquipSuit(2, "1");
    // This grey is in neither nation's set, so any write to the suit would show.
    model->Suit->SetColor(EquipmentColorScript::kBaseColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    model->UpdateColors(1);
    EXPECT_EQ(Base(model->Suit), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The strip's colour follows the suit's rarity alone, so it needs no nation table.
    EXPECT_EQ(EquipmentColors::colorToHex(Base(model->RarityStrip)), "006D21");
}

TEST_F(NationColoursTest, UnknownNationAndRarityFallBackToDefaults) {
    Ready();
    player->nationality = 77;
    EquipSuit(9, "1");
    model->UpdateColors(1);
    EXPECT_EQ(Base(model->Suit), EquipmentColor{}.Suit) << "the default set";
    EXPECT_EQ(Base(model->RarityStrip), engine::Color(1.0f)) << "a rarity outside the table: white";

    // A random nation comes from 1 up to, not including, the table's size: here always 1.
    for (int i = 0; i < 5; ++i) {
        model->GetRandomNationColors();
        EXPECT_EQ(Base(model->Suit), engine::Color(0, 0, 1, 1));
    }
}

TEST_F(NationColoursTest, ADownloadThatFailsKeepsTheTableOfTheLastOne) {
    using Reply = testing_support::FakeTransport::Reply;
    transport.SetReply("CountryColors.JSON", Reply::Ok(kTable));
    table->LoadEquipmentColors();
    frames.Step(3);
    ASSERT_EQ(table->nationColors.size(), 2u);
    ASSERT_TRUE(table->isReady);
    const std::vector<std::pair<const char*, Reply>> failures = {
        {"status 500", Reply::Status(500, kTable)},
        {"no connection", Reply::ConnectionFailure("refused")},
        {"not a table", Reply::Ok("<html>down</html>")},
    };
    for (const auto& [what, reply] : failures) {
        transport.SetReply("CountryColors.JSON", reply);
        table->LoadEquipmentColors();
        // Read before any frame has run: starting a download must not empty the table that is in
        // use.
        EXPECT_EQ(table->nationColors.size(), 2u) << what << ": while the download runs";
        frames.Step(3);
        EXPECT_EQ(table->nationColors.size(), 2u) << what;
        // UpdateColors paints from the table again, so red here proves that nation 12's entry
        // itself survived, not just the count of entries.
        model->UpdateColors(1);
        EXPECT_EQ(Base(model->Suit), engine::Color(1, 0, 0, 1)) << what << ": the athlete keeps the nation's suit";
    }
}

TEST_F(NationColoursTest, ATapOnTheAthleteDressesItInARandomNation) {
    Ready();
    // The home screen's athlete: a panel of its canvas.
    engine::GameObject& canvas = Keep(engine::GameObject::Create("HomeCanvas"));
    UiFactory::RootCanvas(canvas);
    EquipmentColorScript& athlete =
        EquipmentColorScript::AddTo(UiFactory::Panel(&canvas, "HomescreenPlayerModel", {-500, 0}, {300, 600}));
    athlete.UpdateColors(1);
    // The athlete starts in nation 12's red, so the blue after the tap can come only from the
    // draw.
    ASSERT_EQ(Base(athlete.Suit), engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(engine::HitTest::Click(athlete.gameObject()));
    EXPECT_EQ(Base(athlete.Suit), engine::Color(0, 0, 1, 1)) << "nation 1, the only one a draw from 1 to 2 gives";
}

}  // namespace
