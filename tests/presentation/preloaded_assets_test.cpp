/*
 * Checks PreloadedAssets, the single shared holder of sprites, name tables, attribute descriptions
 * and sounds, first with the shipped data and then with damaged files. The fixture adds the
 * component to an object, which loads the data and registers the static instance that the tests
 * compare with. Lookups by id, index or reward code are tested at and beyond their limits, where
 * they give null or blank results. The last tests swap in a temporary data folder, for which the
 * first component must be destroyed before another is added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cards/all_equipment_data.h"
#include "engine/game_object.h"
#include "presentation/localization_manager.h"
#include "presentation/preloaded_assets.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using engine::GameObject;

namespace {

// A test may replace the component: it destroys object and stores the new one in the same field,
// so that TearDown destroys whichever is current.
class PreloadedAssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &GameObject::Create("PreloadedAssets");
        assets = &object->AddComponent<PreloadedAssets>();
    }
    void TearDown() override {
        // The card catalogue is static and would otherwise still answer the reward codes of the
        // next test.
        AllEquipmentData::instance.reset();
        GameObject::Destroy(object);
        EngineTest::TearDown();
    }
    // Gives a missing sprite a printable name, so a table can expect "none" and a failure shows
    // names instead of pointers.
    std::string SpriteName(const engine::SpriteRef& s) const { return s ? s->name : "none"; }

    GameObject* object = nullptr;
    PreloadedAssets* assets = nullptr;
};

// Several sets are indexed by the same number as a name table, so their sizes must agree: one logo
// for each arena and one flag for each full country name.
TEST_F(PreloadedAssetsTest, ResourceSetsHaveTheSizesTheTablesNeed) {
    EXPECT_EQ(PreloadedAssets::instance.Get(), assets);
    EXPECT_GE(assets->BoxesClosed.size(), 18);
    EXPECT_GE(assets->BoxesOpened.size(), 18);
    EXPECT_EQ(assets->StageLogos.size(), PreloadedAssets::ArenaNames.size());
    EXPECT_EQ(assets->flags.size(), PreloadedAssets::CountriesFull.size());
    EXPECT_EQ(assets->EquipmentPlaceholders.size(), 5);
    EXPECT_EQ(assets->CardRarityIcons.size(), 5);
    EXPECT_EQ(assets->ShopCoins.size(), 3);
    // ASSERT and not EXPECT, because the next line reads through the pointer.
    ASSERT_NE(assets->ChallangeBoxBottomGreen, nullptr);
    EXPECT_EQ(assets->ChallangeBoxBottomGreen->name, "ChallangeBoxBottomGreen");
    EXPECT_EQ(PreloadedAssets::MaxAttributeValue, 10000);
    EXPECT_EQ(assets->soundAudioClipArray.size(), 30u);
}

// Reading a table outside its range gives a blank text instead of failing. Attribute names are
// blank at 0 and 12, which leaves 1 to 11 as the usable ids.
TEST_F(PreloadedAssetsTest, TablesAndTheirBounds) {
    testing_support::LogCapture log(true);
    EXPECT_EQ(PreloadedAssets::CountriesFull[210], "Other");
    EXPECT_EQ(PreloadedAssets::CountriesShort.size(), 210);
    EXPECT_EQ(PreloadedAssets::CountriesShort[210], "") << "Other has no code";
    // Counted right after the single read past the end, index 210 of 210 codes, and before the
    // other out-of-range reads in this test.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_EQ(PreloadedAssets::CountriesShort[0], "QVL");
    EXPECT_EQ(PreloadedAssets::CountriesFull[0], "Qorvel Games");
    EXPECT_EQ(PreloadedAssets::CountriesShort[209], "EUR");
    EXPECT_EQ(PreloadedAssets::CountriesFull[176], "São Tomé and Príncipe");
    EXPECT_EQ(PreloadedAssets::CountriesFull[191], "Chinese Tapei");
    EXPECT_EQ(PreloadedAssets::CountriesShort[74], "GER");
    EXPECT_EQ(assets->AttributeNames[0], "");
    EXPECT_EQ(assets->AttributeNames[12], "");
    EXPECT_EQ(assets->AttributeNames[10], "Hearth Rate Slowdown");
    EXPECT_EQ(PreloadedAssets::ArenaNames.size(), 23);
    EXPECT_EQ(PreloadedAssets::ArenaNames[22], "Ultimate Champion");
    EXPECT_EQ(PreloadedAssets::ArenaNames[-1], "");
    EXPECT_EQ(assets->CardStartingLevel(4), 9);
    // At is bounds-checked too and gives null for an index far beyond the set.
    EXPECT_EQ(assets->flags.At(500), nullptr);
    EXPECT_EQ(assets->GetTextGradient(0), nullptr) << "0 is a plain name";
}

// A code is a letter form plus a number. br takes a rarity directly, while b takes a card id and
// looks up its rarity: card 7 has rarity 3, so b7 and br3 give the same box. er picks a rarity
// icon and e a card picture, where id 15 is element 14.
TEST_F(PreloadedAssetsTest, RewardSpritesByCode) {
    testing_support::LogCapture log(true);
    auto catalogue = std::make_shared<AllEquipmentData>();
    EquipmentInfo card;
    card.ID = 7;
    card.rarity = 3;
    catalogue->equipList.push_back(card);
    AllEquipmentData::instance = catalogue;
    struct Case {
        const char* code;
        std::string sprite;
    };
    // The number must be whole for e, so e12-3 gives nothing, while er2-5 ignores what follows the
    // dash. Only the first letter may be a capital: BR3 is read as b followed by R3, which is no
    // number. A plus sign is accepted, a blank is not, and a number too large for an int gives no
    // sprite.
    const Case cases[] = {
        {"br3", SpriteName(assets->BoxesClosed.At(3))},
        {"b7", SpriteName(assets->BoxesClosed.At(3))},
        {"b8", SpriteName(assets->BoxesClosed.At(1))},  // a card the catalogue lacks counts as rarity 1
        {"B7", SpriteName(assets->BoxesClosed.At(3))},  // the first letter in any case
        {"c500", "CoinsGained"},
        {"d", "DiamondsGained"},
        {"x1", "none"},
        {"", "none"},
        {"er2", SpriteName(assets->CardRarityIcons.At(2))},
        {"er2-5", SpriteName(assets->CardRarityIcons.At(2))},
        {"er", "none"},
        {"erx", "none"},
        {"e0", SpriteName(assets->EquipmentPlaceholders.At(0))},
        {"e15", SpriteName(assets->Equipment.At(14))},
        {"e12-3", "none"},
        {"bxyz", "none"},
        {"br99999999999", "none"},
        {"br", "none"},
        {"br40", "none"},  // beyond the set: no sprite, one log line
        {"BR3", "none"},   // the two-letter forms only in lower case
        {"ER2", "none"},
        {"b+7", SpriteName(assets->BoxesClosed.At(3))},
        {"e 15", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteName(assets->GetRewardSprite(c.code)), c.sprite) << c.code;

    // The same code now has to fall back to rarity 1, although it gave the rarity 3 box a moment
    // ago.
    AllEquipmentData::instance.reset();
    EXPECT_EQ(SpriteName(assets->GetRewardSprite("b7")), SpriteName(assets->BoxesClosed.At(1))) << "no catalogue";
}

// Ids run from 1 to 11, and each description must agree with the name table and the icon set at
// that same id. The ids on either side, 0 and 12, have no description.
TEST_F(PreloadedAssetsTest, AttributeDescriptionsAreFoundByTheirId) {
    ASSERT_EQ(assets->AttributeInfo.size(), 11u) << "one description per attribute id";
    for (int id = 1; id <= 11; ++id) {
        const TestScriptableAttribute* info = assets->GetAttributeInfo(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->ID, id);
        EXPECT_EQ(info->Name, assets->AttributeNames[id]) << id;
        ASSERT_NE(info->Icon, nullptr) << id;
        EXPECT_EQ(info->Icon->name, SpriteName(assets->attribute_icon.At(id))) << id;
        EXPECT_GT(info->maximumValue, 0) << "the loadout bars divide by it: " << id;
    }
    EXPECT_EQ(assets->GetAttributeInfo(0), nullptr);
    EXPECT_EQ(assets->GetAttributeInfo(12), nullptr);

    // Adds a second entry with id 3 at the end of the list, so a search that let later entries win
    // would return the name "later".
    TestScriptableAttribute again;
    again.ID = 3;
    again.Name = "later";
    assets->AttributeInfo.push_back(again);
    EXPECT_EQ(assets->GetAttributeInfo(3)->Name, "Aerodynamics") << "the first entry with the id wins";
}

// Card id 0 means that a placeholder for the rarity is used: rarity 3 gives element 2, and rarity
// 0 stays at element 0 instead of going to -1. With a real id the rarity plays no part.
TEST_F(PreloadedAssetsTest, EquipmentSprites) {
    EXPECT_EQ(assets->GetEquipmentSprite(0, 3), assets->EquipmentPlaceholders.At(2));
    EXPECT_EQ(assets->GetEquipmentSprite(0, 0), assets->EquipmentPlaceholders.At(0));
    EXPECT_EQ(assets->GetEquipmentSprite(15, 2), assets->Equipment.At(14));
}

// The newcomer gives way: its whole object is destroyed during AddComponent, and the static
// instance keeps pointing at the first one. Tests that want a different component must therefore
// destroy the existing one beforehand.
TEST_F(PreloadedAssetsTest, ASecondInstanceStandsDownWithAWarning) {
    testing_support::LogCapture log(true);
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<PreloadedAssets>();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More than one instance of PreloadedAssets found"));
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(PreloadedAssets::instance.Get(), assets);
}

// The input is in seconds, and each unit mark is the first character of its word: 90000 seconds
// are 25 hours, so Tage and Stunden give "1T 1S". Minutes and seconds are not set here and keep
// their default marks.
TEST_F(PreloadedAssetsTest, RemainingTimeUsesTheTranslatedUnitWords) {
    EXPECT_EQ(PreloadedAssets::FormatRemainingTime(86400, false), "1d 0h") << "key words before any load";
    GameObject& store = GameObject::Create("Localization");
    auto& texts = store.AddComponent<LocalizationManager>();
    texts.Days = "Tage";
    texts.Hours = "Stunden";
    EXPECT_EQ(PreloadedAssets::FormatRemainingTime(90000.0f, false), "1T 1S");
    EXPECT_EQ(PreloadedAssets::FormatRemainingTime(59.9f, false), "0m 59s");
    // 0.9f is stored slightly below 0.9, and the result still has to be 900 and not 899.
    EXPECT_EQ(PreloadedAssets::FormatRemainingTime(0.9f, true), "0s 900m");
    GameObject::Destroy(&store);
}

}  // namespace

#include "engine/settings_store.h"
#include "engine/ui/image.h"
#include "profile/player_manager.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/temp_dir.h"

namespace {

TEST_F(PreloadedAssetsTest, DownloadedPicturesKeepTheNameInsideOnePathSegment) {
    // The settings go to a temporary folder, so the test does not touch the settings of the
    // machine it runs on.
    testing_support::TempDir home;
    engine::SettingsStore::Open(home.Path());
    testing_support::FakePlatform platform;
    testing_support::FakeTransport transport;
    // The fake transport must be in place before the first download, so that the request is
    // recorded and answered here and not sent out.
    transport.Install();
    testing_support::LogCapture log(true);
    GameObject& playerObject = GameObject::Create("PlayerManager");
    auto& player = playerObject.AddComponent<PlayerManager>();
    // Ends in a slash, because the expected URL is this address followed directly by Images/ and
    // the encoded name.
    player.RequestAddress = "http://127.0.0.1:1/";
    GameObject& imageObject = GameObject::Create("Picture");
    auto& image = imageObject.AddComponent<engine::Image>();
    const auto fallback = engine::MakeSprite("Fallback");

    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end. The signature takes 8 bytes, the chunk length and IHDR 8 more; then come
    // the width 0x012c, which is 300, and the height 0x40, which is 64. With the 13 characters of
    // the tail that makes 37.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x40 and the rest", 37);
    // The reply is filed under the encoded name, so a blank sent unencoded would not find it.
    transport.SetReply("team%207.png", testing_support::FakeTransport::Reply::Ok(png));
    assets->DownloadSprite("team 7", &image, fallback);
    // The download finishes over frames, so the picture can be checked only after stepping.
    frames.Step(2);
    ASSERT_EQ(transport.Requests().size(), 1u);
    EXPECT_EQ(transport.Requests()[0].url, "http://127.0.0.1:1/Images/team%207.png");
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite, assets->DownloadedSprite);
    ASSERT_NE(image.sprite->encoded, nullptr) << "the picture's bytes stay for a window to draw";
    EXPECT_EQ(*image.sprite->encoded, png);
    EXPECT_FLOAT_EQ(image.sprite->width, 300.0f) << "the size from the picture's header";
    EXPECT_FLOAT_EQ(image.sprite->height, 64.0f);

    // Nothing is scripted for the second address: the server answers 404.
    assets->DownloadSprite("../../secret?x#y", &image, fallback);
    frames.Step(2);
    ASSERT_EQ(transport.Requests().size(), 2u);
    // A slash left as it is would split the name into further path segments, and a question mark
    // would start a query, so neither may reach the URL in raw form.
    EXPECT_EQ(transport.Requests()[1].url.find("/../"), std::string::npos);
    EXPECT_EQ(transport.Requests()[1].url.find('?'), std::string::npos);
    EXPECT_EQ(image.sprite, fallback) << "a failed download shows the default";
    // Both objects go, and one more frame runs, while the fake transport and platform still exist;
    // as locals they end with this function.
    GameObject::Destroy(&imageObject);
    GameObject::Destroy(&playerObject);
    frames.Step(1);
}

}  // namespace

#include "engine/paths.h"

namespace {

// A damaged install: missing sprite manifests and scene sprites, a sound table that
// is not JSON and attribute descriptions with broken rows. The shared data still
// comes up, with empty sets, and says what it could not read.
TEST_F(PreloadedAssetsTest, MissingOrBrokenFilesGiveEmptyTablesAndErrors) {
    // With the first component still alive, the new one would stand down. The fixture's assets
    // pointer is not renewed, so the rest of the test goes through damaged.
    GameObject::Destroy(object);  // the one built from the shipped data
    testing_support::TempDir data;
    data.WriteFile("resources/sounds.json", "not json");
    data.WriteFile("resources/attribute_info.json",
                   R"({"AttributeInfo": [{"Name": "no id"}, 7,
                       {"ID": 4, "Name": "Stamina", "maximumValue": 5000, "slotInfluence": [1, "x", 3],
                        "MinInGamevalue": 1.5, "MaxInGamevalue": 2, "InGameUnit": "%"}]})");
    // The data root has to be switched before AddComponent, which does the loading, and it is set
    // back straight afterwards. An ASSERT further down can leave the test early, and the temporary
    // root would then stay in force for later tests.
    engine::Paths::SetDataRoot(data.Path());
    testing_support::LogCapture log(true);
    object = &GameObject::Create("PreloadedAssets");
    auto& damaged = object->AddComponent<PreloadedAssets>();
    engine::Paths::Reset();

    EXPECT_EQ(PreloadedAssets::instance.Get(), &damaged);
    EXPECT_TRUE(damaged.BoxesClosed.empty());
    // The code itself is well formed; the set behind it is empty, so the lookup ends in null.
    EXPECT_EQ(damaged.GetRewardSprite("br3"), nullptr);
    EXPECT_TRUE(damaged.soundAudioClipArray.empty());
    EXPECT_TRUE(log.ContainsText("Sound table unreadable"));
    EXPECT_TRUE(log.ContainsText("Scene sprites unreadable"));

    // Of the three rows one has no ID and one is a bare number, which leaves the row with ID 4.
    ASSERT_EQ(damaged.AttributeInfo.size(), 1u) << "rows without an id are skipped";
    const TestScriptableAttribute* stamina = damaged.GetAttributeInfo(4);
    ASSERT_NE(stamina, nullptr);
    EXPECT_EQ(stamina->Name, "Stamina");
    EXPECT_EQ(stamina->maximumValue, 5000);
    // The text in the middle is dropped and the 3 moves up, so this list does not keep the
    // positions of the file.
    EXPECT_EQ(stamina->slotInfluence, (std::vector<int>{1, 3}));
    EXPECT_FLOAT_EQ(stamina->MinInGamevalue, 1.5f);
    EXPECT_FLOAT_EQ(stamina->MaxInGamevalue, 2.0f);
    EXPECT_EQ(stamina->InGameUnit, "%");
    // Loads a second time into the same component, now with a maximum of 0, which is replaced by
    // MaxAttributeValue, 10000.
    data.WriteFile("resources/attribute_info.json", R"({"AttributeInfo": [{"ID": 2, "maximumValue": 0}]})");
    engine::Paths::SetDataRoot(data.Path());
    damaged.LoadSceneAssets();
    engine::Paths::Reset();
    ASSERT_NE(damaged.GetAttributeInfo(2), nullptr);
    EXPECT_EQ(damaged.GetAttributeInfo(2)->maximumValue, PreloadedAssets::MaxAttributeValue)
        << "a bar never divides by zero";
    EXPECT_EQ(stamina->Icon, nullptr);
    EXPECT_TRUE(log.ContainsText("Attribute description without an ID skipped"));
}

// Values of the wrong kind in the scene sprites and the sound table are left out one by
// one: a name that is no text is a hole in its set, a set that is no list stays empty, a
// row without a usable id or clip is skipped, and the rest of each table loads.
TEST_F(PreloadedAssetsTest, WrongTypedValuesOfTheSceneAndSoundTablesAreLeftOutOneByOne) {
    // The component built from the shipped data has to go first, as only one instance may live.
    GameObject::Destroy(object);
    testing_support::TempDir data;
    // ShopCoins mixes a number in among names, CardStars is a text where a list belongs, and
    // textGradient starts with a bare number.
    data.WriteFile("resources/scene_sprites.json",
                   R"({"sets": {"ShopCoins": ["coin_a", 5, "coin_c"], "CardStars": "not a list"},
                       "textGradient": [7, {"name": "Gold", "top": "#FF0000", "bottom": 3}]})");
    // Two of the seven rows can be used, sounds 0 and 2. The others have no clip, an id of 999, no
    // object at all, an id that is text, or a clip that is a list.
    data.WriteFile("resources/sounds.json",
                   R"({"rows": [{"name": "Click", "sound": 0, "clip": "ClickSound", "length": 0.5},
                                {"name": "NoClip", "sound": 1}, {"name": 9, "sound": 2, "clip": "StarSound"},
                                {"sound": 999, "clip": "Far"}, "row", {"sound": "x", "clip": "Bad"},
                                {"sound": 3, "clip": ["LevelUpSound"]}]})");
    engine::Paths::SetDataRoot(data.Path());
    testing_support::LogCapture log(true);
    object = &GameObject::Create("PreloadedAssets");
    auto& loaded = object->AddComponent<PreloadedAssets>();
    engine::Paths::Reset();

    EXPECT_FALSE(log.ContainsText("Scene sprites unreadable"));
    ASSERT_EQ(loaded.ShopCoins.size(), 3);
    EXPECT_EQ(SpriteName(loaded.ShopCoins[0]), "coin_a");
    // The hole keeps its place, so coin_c stays at index 2 and code that picks a coin pack by
    // index still gets the right picture.
    EXPECT_EQ(loaded.ShopCoins[1], nullptr);
    EXPECT_EQ(SpriteName(loaded.ShopCoins[2]), "coin_c");
    EXPECT_TRUE(loaded.CardStars.empty());
    EXPECT_TRUE(loaded.CardRarityIcons.empty()) << "a set the file does not name is empty";
    ASSERT_EQ(loaded.textGradient.size(), 2u);
    // The bare number becomes an entry with a blank name instead of being dropped, so Gold keeps
    // index 1.
    EXPECT_EQ(loaded.textGradient[0].name, "");
    EXPECT_EQ(loaded.textGradient[1].name, "Gold");
    // Green tells the two colours apart: it is 0 in #FF0000 and 1 in white, while red is 1 in
    // both.
    EXPECT_FLOAT_EQ(loaded.textGradient[1].top.g, 0.0f);
    EXPECT_FLOAT_EQ(loaded.textGradient[1].bottom.g, 1.0f) << "a colour that is no text keeps white";

    ASSERT_EQ(loaded.soundAudioClipArray.size(), 2u);
    EXPECT_EQ(loaded.soundAudioClipArray[0].name, "Click");
    EXPECT_EQ(loaded.soundAudioClipArray[0].sound, static_cast<Sound>(0));
    EXPECT_EQ(loaded.soundAudioClipArray[1].name, "") << "a name that is no text is blank";
    EXPECT_EQ(loaded.soundAudioClipArray[1].sound, static_cast<Sound>(2));
    // The file itself could be parsed, so skipped rows must not be reported as an unreadable
    // table.
    EXPECT_FALSE(log.ContainsText("Sound table unreadable"));
}

}  // namespace
