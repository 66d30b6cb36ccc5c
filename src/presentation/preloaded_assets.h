#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/sprite_set.h"
#include "presentation/name_table.h"
#include "presentation/sound_audio_clip.h"
#include "presentation/test_scriptable_attribute.h"
#include "presentation/text_gradient.h"

namespace engine {
class Image;
}

// The shared display data of every screen: fixed name tables, the sprite sets
// picked by a number, single icons, the sound table, the reward-code sprite lookup
// and the time texts. Every lookup by a number is bounded: outside a table it
// gives the blank entry or no sprite, with one log line.
class PreloadedAssets : public engine::Component {
public:
    static inline engine::Handle<PreloadedAssets> instance;

    static constexpr int MaxAttributeValue = 10000;

    // --- fixed tables ------------------------------------------------------------------
    const NameTable AttributeNames{
        "AttributeNames",
        {"", "Speed", "Strenght", "Aerodynamics", "Stamina", "Boost Effectivity", "Boost Duration", "Boost Recovery",
         "Shooting Stand", "Shooting Prone", "Hearth Rate Slowdown", "Hold Breath", ""}};
    const NameTable Rarities{"Rarities", {"", "Amateur", "Professional", "Champion", "Legendary"}};
    const NameTable SetNames{"SetNames", {"", "Viking Spirit", "Woodpecker", "Salty Pretzel", "Swiss Cheese"}};
    const NameTable ReccomendedSetNames{"ReccomendedSetNames",
                                        {"", "Viking Spirit", "Woodpecker", "Salty Pretzel", "Swiss Cheese"}};
    const NameTable DisciplineNames{"DisciplineNames", {"", "Individual", "Sprint", "Pursuit", "Mass start"}};
    const NameTable DisciplineNameKeys{"DisciplineNameKeys",
                                       {"", "discipline1", "discipline2", "discipline3", "discipline4"}};
    const NameTable EquipmentTypes{"EquipmentTypes", {"", "Skis", "Suit", "Boots", "Poles", "Rifle"}};
    const NameTable EquipmentTypesKeys{"EquipmentTypesKeys", {"", "skis", "suit", "boots", "poles", "rifle"}};
    const NameTable EquipmentColorByRarityHex{"EquipmentColorByRarityHex",
                                              {"FFFFFF", "A2F7FF", "006D21", "F000E5", "B8A400"}};
    const std::vector<int> CardStartingLevels{0, 1, 3, 6, 9};
    static const NameTable ArenaNames;
    static const NameTable CountriesShort;
    static const NameTable CountriesFull;
    // Carried for completeness; no screen reads them.
    static const NameTable EquipmentColorsHex;
    static const NameTable Weather;
    static const NameTable VenueNamesByID;
    static const std::vector<int> VenueNationsByID;

    // The level at which a card of that rarity starts; 0 outside 0..4.
    int CardStartingLevel(int rarity) const;

    // --- sprite sets loaded from the built-in resources ---------------------------------
    engine::SpriteSet Avatars;
    engine::SpriteSet BoxesClosed;
    engine::SpriteSet BoxesOpened;
    engine::SpriteSet StageLogos;
    engine::SpriteSet TeamLogo;
    engine::SpriteSet flags;
    engine::SpriteSet Equipment;
    engine::SpriteSet EquipmentPlaceholders;

    // --- sprites and sets of the scene ---------------------------------------------------
    engine::SpriteRef CoinIcon, DiamondIcon, CoinsGained, DiamondsGained, TrophyIcon;
    engine::SpriteSet ShopCoins;
    engine::SpriteSet CardRarityIcons, CardBackground, CardBackgroundSmall, CardStars, RarityBackgrounds;
    engine::SpriteSet EquipmentSetIcons;
    engine::SpriteSet attribute_icon;
    engine::SpriteSet DisciplineIcons, DisciplineIconsSelected;
    engine::SpriteSet SortedStars;
    engine::SpriteRef UprgadeButtonSprite, InfoButtonSprite;
    engine::SpriteRef BaseBlue, BaseYellow, BaseGreen;
    engine::SpriteRef CaptainIcon, AssistantIcon;
    engine::SpriteRef ZobacikMessage, ZobacikRequest, ChatMessageBackground, ChatMessageBackgroundMe,
        ChatMessageBackgroundGreen;
    engine::SpriteRef Checkmark, Warning;
    engine::SpriteRef HexagonGold, HexagonComplete, ChallangeBoxTopNormal, ChallangeBoxTopGreen,
        ChallangeBoxBottomNormal, ChallangeBoxBottomGreen;
    engine::SpriteRef BoxStarGold, BoxStarGrey;
    engine::SpriteRef Rank1, Rank2, Rank3;
    engine::SpriteRef DesectedDiscipline, SelectedDiscipline;
    std::vector<TextGradient> textGradient;
    std::vector<TestScriptableAttribute> AttributeInfo;
    std::vector<SoundAudioClip> soundAudioClipArray;
    engine::SpriteRef DownloadedSprite;

    // The gradient of a special-name number; none for 0 (a plain name) and unknown numbers.
    const TextGradient* GetTextGradient(int specialName) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- lookups -------------------------------------------------------------------------
    // The icon of a reward code; none for a code that names nothing.
    engine::SpriteRef GetRewardSprite(const std::string& reward) const;
    engine::SpriteRef GetEquipmentSprite(int equipmentID, int slot) const;
    // The first attribute description whose `ID` equals `AttributeID`; none when absent.
    const TestScriptableAttribute* GetAttributeInfo(int AttributeID) const;
    // Fetches "Images/<name>.png" from the server into `myImage`; the default sprite on failure.
    void DownloadSprite(const std::string& name, engine::Image* myImage, engine::SpriteRef defaultSprite);

    // --- time texts -----------------------------------------------------------------------
    static std::string FormatRaceTime(float TimeInSeconds);
    static std::string FormatRemainingTime(std::chrono::milliseconds time_rem, bool showMS);
    static std::string FormatRemainingTime(float seconds, bool showMS);
    static std::string FormatRemainingTime(int seconds, bool showMS);

    // Reads the whole rest of a code as a 32-bit decimal (optional sign); none when it
    // is empty, has other characters or does not fit.
    static std::optional<int> ParseCodeNumber(const std::string& text);

    // Reads the sound table "resources/sounds.json", the scene sprites
    // "resources/scene_sprites.json" and the attribute descriptions
    // "resources/attribute_info.json" from the data folder.
    void LoadSceneAssets();

private:
    void LoadAttributeInfo();
    engine::Routine DownloadSpriteIE(std::string name, engine::Handle<engine::Image> image,
                                     engine::SpriteRef defaultSprite);
    bool duplicate_ = false;
};
