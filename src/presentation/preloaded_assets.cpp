/*
 * Fills and serves the display data that the screens share. Awake registers the first holder in
 * `instance`, loads the resource sprite sets from their manifests and calls LoadSceneAssets, which
 * reads three JSON files. Sprites reach their members through tables that pair a name with a
 * member pointer. The lookups just read what was loaded, so Awake must have run before them.
 * Downloaded pictures take another path: a coroutine waits for the server and then writes into the
 * image if it still exists. Time texts go to TimeFormatter, the remaining times with unit marks
 * from the localisation store.
 */
#include "presentation/preloaded_assets.h"

#include "boxes_shop/reward_code.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cards/all_equipment_data.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/url.h"
#include "engine/web_request.h"
#include "presentation/localization_manager.h"
#include "presentation/time_formatter.h"
#include "profile/player_manager.h"

// Name tables, laid out by hand.
// clang-format off
const NameTable PreloadedAssets::ArenaNames{
    "ArenaNames",
    {"Emmental", "Lakewood", "Old Oak", "Frost Hills", "Cozy Cottage", "King of Mountains", "Deep Forest",
     "Sitting Bull", "Silver birch", "White Gate", "Gelato alla Vaniglia", "Waterfall", "Erik the Red",
     "Road to Beijing", "Challenger I", "Challenger II", "Challenger III", "Master I", "Master II", "Master III",
     "Champion", "Grand Champion", "Ultimate Champion"}};

// Both country tables share the order of the nationality numbers; the names have one
// entry more at the end ("Other"), which has no code.
const NameTable PreloadedAssets::CountriesShort{"CountriesShort", {
    "QVL", "AFG", "ALB", "ALG", "AND", "ANG", "ANT", "ARG", "ARM", "ARU", "ASA", "AUS", "AUT", "AZE", "BAH", "BAN",
    "BAR", "BDI", "BEL", "BEN", "BER", "BHU", "BIH", "BIZ", "BLR", "BOL", "BOT", "BRA", "BRN", "BRU", "BUL", "BUR",
    "CAF", "CAM", "CAN", "CAY", "CGO", "CHA", "CHI", "CHN", "CIV", "CMR", "COD", "COK", "COL", "COM", "CPV", "CRC",
    "CRO", "CUB", "CYP", "CZE", "DEN", "DJI", "DMA", "DOM", "ECU", "EGY", "ERI", "ESA", "ESP", "EST", "ETH", "FIJ",
    "FIN", "FRA", "FRO", "FSM", "GAB", "GAM", "GBR", "GBS", "GEO", "GEQ", "GER", "GHA", "GRE", "GRN", "GUA", "GUI",
    "GUM", "GUY", "HAI", "HKG", "HON", "HUN", "INA", "IND", "IRI", "IRL", "IRQ", "ISL", "ISR", "ISV", "ITA", "IVB",
    "JAM", "JOR", "JPN", "KAZ", "KEN", "KGZ", "KIR", "KOR", "KOS", "KSA", "KUW", "LAO", "LAT", "LBA", "LBN", "LBR",
    "LCA", "LES", "LIE", "LTU", "LUX", "MAC", "MAD", "MAR", "MAS", "MAW", "MDA", "MDV", "MEX", "MGL", "MHL", "MKD",
    "MLI", "MLT", "MNE", "MON", "MOZ", "MRI", "MTN", "MYA", "NAM", "NCA", "NED", "NEP", "NGR", "NIG", "NOR", "NRU",
    "NZL", "OMA", "PAK", "PAN", "PAR", "PER", "PHI", "PLE", "PLW", "PNG", "POL", "POR", "PRK", "PUR", "QAT", "ROU",
    "RSA", "RUS", "RWA", "SAM", "SEN", "SEY", "SGP", "SKN", "SLE", "SLO", "SMR", "SOL", "SOM", "SRB", "SRI", "SSD",
    "STP", "SUD", "SUI", "SUR", "SVK", "SWE", "SWZ", "SYR", "TAN", "TGA", "THA", "TJK", "TKM", "TLS", "TOG", "TPE",
    "TTO", "TUN", "TUR", "TUV", "UAE", "UGA", "UKR", "URU", "USA", "UZB", "VAN", "VEN", "VIE", "VIN", "YEM", "ZAM",
    "ZIM", "EUR",
}};

// The position is the nationality number, so an entry inserted or removed here must be matched in
// CountriesShort: 94 reads "ITA" there and "Italy" here. "Other" sits at 210, one past the last
// code, so asking CountriesShort for 210 gives the blank entry and a log line.
const NameTable PreloadedAssets::CountriesFull{"CountriesFull", {
    "Qorvel Games", "Afganistan", "Albania", "Algeria", "Andorra", "Angola", "Antigua and Barbuda", "Argentina",
    "Armenia", "Aruba", "American Samoa", "Australia", "Austria", "Azerbaijan", "Bahamas", "Bangladesh", "Barbados",
    "Burundi", "Belgium", "Benin", "Bermuda", "Bhutan", "Bosnia and Herzegovina", "Belize", "Belarus", "Bolivia",
    "Botswana", "Brazil", "Bahrain", "Brunei", "Bulgaria", "Burkina Faso", "Central African Republic", "Cambodia",
    "Canada", "Cayman Islands", "Republic of the Congo", "Chad", "Chile", "China", "Ivory Coast", "Cameroon",
    "Democratic Republic of the Congo", "Cook Islands", "Colombia", "Comoros", "Cape Verde", "Costa Rica", "Croatia",
    "Cuba", "Cyprus", "Czech Republic", "Denmark", "Djibouti", "Dominica", "Dominican Republic", "Ecuador", "Egypt",
    "Eritrea", "El Salvador", "Spain", "Estonia", "Ethiopia", "Fiji", "Finland", "France", "Faroe Islands",
    "Federated States of Micronesia", "Gabon", "The Gambia", "Great Britain", "Guinea-Bissau", "Georgia",
    "Equatorial Guinea", "Germany", "Ghana", "Greece", "Grenada", "Guatemala", "Guinea", "Guam", "Guyana", "Haiti",
    "Hong Kong, China", "Honduras", "Hungary", "Indonesia", "India", "Iran", "Ireland", "Iraq", "Iceland", "Israel",
    "Virgin Islands", "Italy", "British Virgin Islands", "Jamaica", "Jordan", "Japan", "Kazakhstan", "Kenya",
    "Kyrgyzstan", "Kiribati", "South Korea", "Kosovo", "Saudi Arabia", "Kuwait", "Laos", "Latvia", "Libya",
    "Lebanon", "Liberia", "Saint Lucia", "Lesotho", "Liechtenstein", "Lithuania", "Luxembourg", "Macau",
    "Madagascar", "Morocco", "Malaysia", "Malawi", "Moldova", "Maldives", "Mexico", "Mongolia", "Marshall Islands",
    "North Macedonia", "Mali", "Malta", "Montenegro", "Monaco", "Mozambique", "Mauritius", "Mauritania", "Myanmar",
    "Namibia", "Nicaragua", "Netherlands", "Nepal", "Nigeria", "Niger", "Norway", "Nauru", "New Zealand", "Oman",
    "Pakistan", "Panama", "Paraguay", "Peru", "Philippines", "Palestine", "Palau", "Papua New Guinea", "Poland",
    "Portugal", "North Korea", "Puerto Rico", "Qatar", "Romania", "South Africa", "Russia", "Rwanda", "Samoa",
    "Senegal", "Seychelles", "Singapore", "Saint Kitts and Nevis", "Sierra Leone", "Slovenia", "San Marino",
    "Solomon Islands", "Somalia", "Serbia", "Sri Lanka", "South Sudan", "São Tomé and Príncipe", "Sudan",
    "Switzerland", "Suriname", "Slovakia", "Sweden", "Swaziland", "Syria", "Tanzania", "Tonga", "Thailand",
    "Tajikistan", "Turkmenistan", "East Timor", "Togo", "Chinese Tapei", "Trinidad and Tobago", "Tunisia", "Turkey",
    "Tuvalu", "United Arab Emirates", "Uganda", "Ukraine", "Uruguay", "United States", "Uzbekistan", "Vanuatu",
    "Venezuela", "Vietnam", "Saint Vincent and the Grenadines", "Yemen", "Zambia", "Zimbabwe", "Europe", "Other",
}};

const NameTable PreloadedAssets::EquipmentColorsHex{
    "EquipmentColorsHex",
    {"010000", "6FAAE6", "E00000", "FFFFFE", "0027EB", "010000", "111168", "FEF100", "00B315", "096A15", "FF7E2A",
     "970092", "D563D1", "C78458", "EEBFA5", "593B2A", "F6D9CA", "EEB787"}};

const NameTable PreloadedAssets::Weather{"Weather", {"Sunny", "Snow", "Blizzard", "este nieco?", "???"}};

// The position is the venue number, and VenueNationsByID runs parallel to it. Both hold 27 entries
// and have to grow together.
const NameTable PreloadedAssets::VenueNamesByID{
    "VenueNamesByID",
    {"Lenzerheide", "Antholz-Anterselva", "Pokljuka", "Arber", "Ruhpolding", "Hochfilzen", "Obertilliach", "Osrblie",
     "Nove Mesto", "Sjusjoen", "Oslo Holmenkollen", "Koscielisko", "Duszniki Zdroj", "Canmore", "Soldier Hollow, Utah",
     "Minsk-Raubichi", "Krasnoyarsk", "Kontiolahti", "Otepaeae", "Ridnaun-Val Ridanna", "Martell-Val Martello",
     "Oberhof", "Station Des Rousses", "Oestersund", "Idre", "Beijing", "Alpensia"}};

// Each entry is a nationality number for the country tables: venue 0, Lenzerheide, has 178, which
// reads "SUI" and "Switzerland". This is a plain vector, not a NameTable, so operator[] does no
// range check and gives no blank entry; the caller has to keep the index within 0..26.
const std::vector<int> PreloadedAssets::VenueNationsByID{178, 94, 169, 74, 74, 12, 12, 180, 51, 142, 142, 154, 154, 34,
                                                        200, 24, 161, 64, 61, 94, 94, 74, 65, 181, 181, 39, 103};
// clang-format on

namespace {

// Pairs a sprite name with the member it fills, so one loop can assign them all. A new icon needs
// its member in the header and a row in kSceneSprites; without the row the member is never filled
// here.
struct NamedSprite {
    const char* name;
    engine::SpriteRef PreloadedAssets::*field;
};

// The same pairing for whole sets. What `name` means depends on the table: a key under "sets" in
// the scene file for kSceneSets, a manifest name for kResourceSets.
struct NamedSet {
    const char* name;
    engine::SpriteSet PreloadedAssets::*field;
};

constexpr NamedSprite kSceneSprites[] = {
    {"CoinIcon", &PreloadedAssets::CoinIcon},
    {"DiamondIcon", &PreloadedAssets::DiamondIcon},
    {"CoinsGained", &PreloadedAssets::CoinsGained},
    {"DiamondsGained", &PreloadedAssets::DiamondsGained},
    {"TrophyIcon", &PreloadedAssets::TrophyIcon},
    {"UprgadeButtonSprite", &PreloadedAssets::UprgadeButtonSprite},
    {"InfoButtonSprite", &PreloadedAssets::InfoButtonSprite},
    {"BaseBlue", &PreloadedAssets::BaseBlue},
    {"BaseYellow", &PreloadedAssets::BaseYellow},
    {"BaseGreen", &PreloadedAssets::BaseGreen},
    {"CaptainIcon", &PreloadedAssets::CaptainIcon},
    {"AssistantIcon", &PreloadedAssets::AssistantIcon},
    {"ZobacikMessage", &PreloadedAssets::ZobacikMessage},
    {"ZobacikRequest", &PreloadedAssets::ZobacikRequest},
    {"ChatMessageBackground", &PreloadedAssets::ChatMessageBackground},
    {"ChatMessageBackgroundMe", &PreloadedAssets::ChatMessageBackgroundMe},
    {"ChatMessageBackgroundGreen", &PreloadedAssets::ChatMessageBackgroundGreen},
    {"Checkmark", &PreloadedAssets::Checkmark},
    {"Warning", &PreloadedAssets::Warning},
    {"HexagonGold", &PreloadedAssets::HexagonGold},
    {"HexagonComplete", &PreloadedAssets::HexagonComplete},
    {"ChallangeBoxTopNormal", &PreloadedAssets::ChallangeBoxTopNormal},
    {"ChallangeBoxTopGreen", &PreloadedAssets::ChallangeBoxTopGreen},
    {"ChallangeBoxBottomNormal", &PreloadedAssets::ChallangeBoxBottomNormal},
    {"ChallangeBoxBottomGreen", &PreloadedAssets::ChallangeBoxBottomGreen},
    {"BoxStarGold", &PreloadedAssets::BoxStarGold},
    {"BoxStarGrey", &PreloadedAssets::BoxStarGrey},
    {"Rank1", &PreloadedAssets::Rank1},
    {"Rank2", &PreloadedAssets::Rank2},
    {"Rank3", &PreloadedAssets::Rank3},
    {"DesectedDiscipline", &PreloadedAssets::DesectedDiscipline},
    {"SelectedDiscipline", &PreloadedAssets::SelectedDiscipline},
};

// The names must match the keys in scene_sprites.json letter for letter. A key that is not found
// leaves its set empty, and no line is logged for it.
constexpr NamedSet kSceneSets[] = {
    {"ShopCoins", &PreloadedAssets::ShopCoins},
    {"CardRarityIcons", &PreloadedAssets::CardRarityIcons},
    {"CardBackground", &PreloadedAssets::CardBackground},
    {"CardBackgroundSmall", &PreloadedAssets::CardBackgroundSmall},
    {"CardStars", &PreloadedAssets::CardStars},
    {"RarityBackgrounds", &PreloadedAssets::RarityBackgrounds},
    {"EquipmentSetIcons", &PreloadedAssets::EquipmentSetIcons},
    {"attribute_icon", &PreloadedAssets::attribute_icon},
    {"DisciplineIcons", &PreloadedAssets::DisciplineIcons},
    {"DisciplineIconsSelected", &PreloadedAssets::DisciplineIconsSelected},
    {"SortedStars", &PreloadedAssets::SortedStars},
};

// Loaded once in Awake through LoadManifest and not touched by LoadSceneAssets, so running
// LoadSceneAssets again leaves these sets as they are.
constexpr NamedSet kResourceSets[] = {
    {"images/Avatars", &PreloadedAssets::Avatars},
    {"images/BoxesSetClosed", &PreloadedAssets::BoxesClosed},
    {"images/BoxesSetOpen", &PreloadedAssets::BoxesOpened},
    {"images/_areny/stages_logo", &PreloadedAssets::StageLogos},
    {"images/_teams/LogoTeam", &PreloadedAssets::TeamLogo},
    {"images/flag", &PreloadedAssets::flags},
    {"images/_loadouts/equipment200x250", &PreloadedAssets::Equipment},
    {"images/_loadouts/placeholder_equipment", &PreloadedAssets::EquipmentPlaceholders},
};

const std::string kResourceFolder = "resources";

// Takes a pointer to member, so one function serves every unit word. The fallback is used just
// when no localisation store exists; a store whose word is empty returns that empty word.
std::string UnitWord(std::string LocalizationManager::*field, const char* fallback) {
    if (LocalizationManager* store = LocalizationManager::instance.Get()) return store->*field;
    return fallback;
}

// Built anew on each call, not cached, so a time text formatted after the store's words change
// uses the new ones.
TimeFormatter::UnitMarks CurrentMarks() {
    TimeFormatter::UnitMarks m;
    m.days = TimeFormatter::FirstCharacter(UnitWord(&LocalizationManager::Days, "days"));
    m.hours = TimeFormatter::FirstCharacter(UnitWord(&LocalizationManager::Hours, "hours"));
    m.minutes = TimeFormatter::FirstCharacter(UnitWord(&LocalizationManager::Minutes, "minutes"));
    m.seconds = TimeFormatter::FirstCharacter(UnitWord(&LocalizationManager::Seconds, "seconds"));
    m.milliseconds = TimeFormatter::FirstCharacter(UnitWord(&LocalizationManager::Miliseconds, "miliseconds"));
    return m;
}

// The size a PNG's header gives (its IHDR chunk); the sizes stay as they are otherwise.
void PngSize(const std::string& bytes, float& width, float& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes is the least that holds both sizes: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height. The length test comes first, which keeps the reads
    // below inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0) return;
    auto word = [&](size_t at) {
        uint32_t v = 0;
        // PNG stores numbers with the highest byte first: 00 00 01 2C gives 1 * 256 + 44 = 300.
        // The cast to unsigned char matters where char is signed, as a byte of 0x80 or more would
        // otherwise widen to a negative number and set all the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = static_cast<float>(word(16));
    height = static_cast<float>(word(20));
}

}  // namespace

// Runs the whole load for the first holder. A second one returns before loading, so its sets and
// tables stay empty and nobody should keep a pointer to it.
void PreloadedAssets::Awake() {
    if (PreloadedAssets* existing = instance.Get(); existing && existing != this) {
        engine::Log::Warning("More than one instance of PreloadedAssets found");
        // Start and OnDestroy test this flag, so a rejected holder neither marks itself to survive
        // scene changes nor clears the handle of the first one.
        duplicate_ = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    // One holder for the whole run: the loading scene that holds it is unloaded once the
    // home scene is up, and every later screen still reads the tables.
    if (!gameObject().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
    const std::string root = (engine::Paths::DataRoot() / kResourceFolder).string();
    // The manifests are looked up under the full path of the resource folder, while the JSON files
    // below go through ReadDataFile with a path that starts at the folder name.
    for (const NamedSet& s : kResourceSets) this->*(s.field) = engine::SpriteSet::LoadManifest(root, s.name);
    LoadSceneAssets();
}

// Repeats the mark set in Awake, which also catches a holder that got rid of its parent in
// between. One that still has a parent is not marked.
void PreloadedAssets::Start() {
    // Kept across scene changes, once the start scene has finished waking: every
    // later screen reads the tables and sprites through `instance`.
    if (!duplicate_ && gameObject().parent() == nullptr) engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// Clears the handle only if it still points at this object, so the end of any other holder cannot
// take the tables away from the screens.
void PreloadedAssets::OnDestroy() {
    if (!duplicate_ && instance.Get() == this) instance.Reset();
}

// Rarity 3 gives 6 and rarity 4 gives 9; rarity 5 is logged and gives 0. Rarity 0 gives 0 as well,
// so the result alone does not tell a caller that the number was out of range.
int PreloadedAssets::CardStartingLevel(int rarity) const {
    if (rarity >= 0 && rarity < static_cast<int>(CardStartingLevels.size()))
        return CardStartingLevels[static_cast<size_t>(rarity)];
    engine::Log::Warning("Table CardStartingLevels has no entry " + std::to_string(rarity));
    return 0;
}

// The number is the position in `textGradient`, so the row order in the scene file decides which
// gradient a name gets. Row 0 is never handed out, because 0 means a plain name: with three rows,
// 1 and 2 give a gradient while 3 is logged. The pointer goes into the vector and is valid until
// LoadSceneAssets fills it again.
const TextGradient* PreloadedAssets::GetTextGradient(int specialName) const {
    if (specialName <= 0) return nullptr;
    if (specialName >= static_cast<int>(textGradient.size())) {
        engine::Log::Warning("No text gradient " + std::to_string(specialName));
        return nullptr;
    }
    return &textGradient[static_cast<size_t>(specialName)];
}

namespace {

// data/Resources/scene_sprites.json: the sprite sets by name and the text gradients.
struct TextGradientRow {
    std::string name;
    std::string top;
    std::string bottom;
    FIVESHOT_FIELDS(TextGradientRow, name, top, bottom)
};
// `sets` stays raw JSON so that each set is converted on its own: one of the wrong shape comes out
// empty without costing the others.
struct SceneSpritesFile {
    std::optional<nlohmann::json> sets;  // set name -> list of sprite names; the names come from kSceneSets
    std::optional<std::vector<TextGradientRow>> textGradient;
    FIVESHOT_FIELDS(SceneSpritesFile, sets, textGradient)
};

// data/Resources/sounds.json: one row per sound id; a row without its id or clip is left out.
struct SoundRow {
    // Optional, so that a missing id can be told from the valid id 0.
    std::optional<int> sound;
    std::optional<std::string> clip;
    std::string name;
    float length = 0.0f;
    FIVESHOT_FIELDS(SoundRow, sound, clip, name, length)
};
struct SoundTable {
    std::optional<std::vector<SoundRow>> rows;
    FIVESHOT_FIELDS(SoundTable, rows)
};

// data/Resources/attribute_info.json: the attribute descriptions of the loadout screens.
struct AttributeRow {
    // Optional for the same reason as a sound's id: a default of 0 would turn a row without an id
    // into the description of attribute 0.
    std::optional<int> ID;
    std::string Icon;
    std::string Name;
    std::string nameTranslationKey;
    // The default 0 doubles as the mark of a missing value, which LoadAttributeInfo replaces with
    // MaxAttributeValue.
    int maximumValue = 0;
    std::vector<std::optional<int>> slotInfluence;  // an entry that is no number is left out
    std::string Info;
    std::string infoTranslationKey;
    float MinInGamevalue = 0.0f;
    float MaxInGamevalue = 0.0f;
    std::string InGameUnit;
    FIVESHOT_FIELDS(AttributeRow, ID, Icon, Name, nameTranslationKey, maximumValue, slotInfluence, Info,
                    infoTranslationKey, MinInGamevalue, MaxInGamevalue, InGameUnit)
};
struct AttributeFile {
    std::optional<std::vector<AttributeRow>> AttributeInfo;
    FIVESHOT_FIELDS(AttributeFile, AttributeInfo)
};

}  // namespace

// Handles the three files independently, so an unreadable one does not stop the others. Running it
// again replaces the attribute, gradient and sound lists instead of adding to them, which makes
// pointers handed out earlier by GetAttributeInfo and GetTextGradient invalid.
void PreloadedAssets::LoadSceneAssets() {
    LoadAttributeInfo();
    const auto sprites = engine::Assets::ReadDataFile(kResourceFolder + "/scene_sprites.json");
    // A failed read is turned into an empty result, so the one HasValue test below covers both a
    // missing file and bad JSON; the log line then tells the two apart.
    const auto scene = sprites.Ok() ? engine::JsonFields::Read<SceneSpritesFile>(sprites.text)
                                    : engine::JsonResult<SceneSpritesFile>{};
    if (!scene.HasValue()) {
        engine::Log::Error("Scene sprites unreadable: " + (sprites.Ok() ? std::string("not JSON") : sprites.error));
    } else {
        // These names come from kSceneSprites, not from the file. They are still assigned only
        // after the file was read, so a failed read leaves the icons as they were.
        for (const NamedSprite& s : kSceneSprites) this->*(s.field) = engine::MakeSprite(s.name);
        // Without a "sets" object the loop is skipped and the sets keep their former content. With
        // one, every set in kSceneSets is replaced, by an empty set if the file does not list it.
        if (const auto& sets = scene.value->sets; sets && sets->is_object()) {
            for (const NamedSet& s : kSceneSets) {
                engine::SpriteSet set(s.name, {});
                // A set that is no list stays empty; a name that is no text is a hole in the set.
                if (const auto names = sets->find(s.name); names != sets->end()) {
                    // Optional elements keep the positions intact, and the lookups pick sprites by
                    // position. From ["a", 5, "c"] the set gets a sprite, a hole and a sprite, so
                    // "c" is still number 2; dropping the 5 would move it to 1.
                    const auto list = engine::JsonFields::FromJson<std::vector<std::optional<std::string>>>(*names);
                    if (list.HasValue())
                        for (const auto& n : *list.value) set.Add(n ? engine::MakeSprite(*n) : nullptr);
                }
                this->*(s.field) = std::move(set);
            }
        }
        // Cleared before the rows are tested, so a readable file without gradients leaves the list
        // empty and not with older rows.
        textGradient.clear();
        if (const auto& rows = scene.value->textGradient) {
            for (const TextGradientRow& g : *rows) {
                TextGradient t;
                t.name = g.name;
                // A colour that does not parse keeps the default of TextGradient. The row is added
                // all the same, since leaving it out would shift the special-name number of each
                // later row.
                if (auto c = engine::RichText::ParseHexColor(g.top)) t.top = *c;
                if (auto c = engine::RichText::ParseHexColor(g.bottom)) t.bottom = *c;
                textGradient.push_back(t);
            }
        }
    }

    // Emptied before the file is read, so after a failed read there are no sound entries at all,
    // not those of an earlier load.
    soundAudioClipArray.clear();
    const auto sounds = engine::Assets::ReadDataFile(kResourceFolder + "/sounds.json");
    const auto table =
        sounds.Ok() ? engine::JsonFields::Read<SoundTable>(sounds.text) : engine::JsonResult<SoundTable>{};
    if (!table.HasValue() || !table.value->rows) {
        engine::Log::Error("Sound table unreadable: " + (sounds.Ok() ? std::string("no rows") : sounds.error));
        // Ends the whole method, which is harmless while the sounds are the last part. A step
        // added after the loop would be skipped whenever the sound table cannot be read.
        return;
    }
    for (const SoundRow& row : *table.value->rows) {
        if (!row.sound || !row.clip) continue;
        const int id = *row.sound;
        // Must come before the cast to Sound below, so that the enum never holds a number outside
        // 0..kSoundCount - 1. Such a row is dropped without a log line.
        if (id < 0 || id >= kSoundCount) continue;
        SoundAudioClip entry;
        entry.name = row.name;
        entry.sound = static_cast<Sound>(id);
        // The clip is registered with its length before it is requested by the same name; keep the
        // two calls in this order.
        engine::Audio::RegisterClip(*row.clip, row.length);
        entry.audioClip = engine::Audio::Clip(*row.clip);
        soundAudioClipArray.push_back(std::move(entry));
    }
}

// Called first by LoadSceneAssets, so the early return for an unreadable sound table cannot skip
// it. On failure the list stays empty and GetAttributeInfo finds nothing.
void PreloadedAssets::LoadAttributeInfo() {
    AttributeInfo.clear();
    const auto file = engine::Assets::ReadDataFile(kResourceFolder + "/attribute_info.json");
    const auto read =
        file.Ok() ? engine::JsonFields::Read<AttributeFile>(file.text) : engine::JsonResult<AttributeFile>{};
    if (!read.HasValue() || !read.value->AttributeInfo) {
        engine::Log::Error("Attribute descriptions unreadable: " +
                           (file.Ok() ? std::string("no AttributeInfo list") : file.error));
        return;
    }
    for (const AttributeRow& row : *read.value->AttributeInfo) {
        if (!row.ID) {
            // A row without its id could never be found; skip it rather than guess one.
            engine::Log::Error("Attribute description without an ID skipped");
            continue;
        }
        TestScriptableAttribute a;
        a.ID = *row.ID;
        // An empty icon name makes no sprite, and Icon keeps its default.
        if (!row.Icon.empty()) a.Icon = engine::MakeSprite(row.Icon);
        a.Name = row.Name;
        a.nameTranslationKey = row.nameTranslationKey;
        a.maximumValue = row.maximumValue;
        // Negative values are caught here too, not only 0, so each stored description has a
        // maximum of at least 1.
        if (a.maximumValue <= 0) {
            // The loadout bars divide by it: a missing or broken value fills at 100 %.
            engine::Log::Error("Attribute description " + std::to_string(a.ID) + " has no maximumValue; " +
                               std::to_string(MaxAttributeValue) + " is used");
            a.maximumValue = MaxAttributeValue;
        }
        // Here the gaps close, unlike in the sprite sets: [1, "x", 3] becomes 1, 3. The entries
        // count by their value, so readers must not rely on their position.
        for (const std::optional<int>& slot : row.slotInfluence)
            if (slot) a.slotInfluence.push_back(*slot);
        a.Info = row.Info;
        a.infoTranslationKey = row.infoTranslationKey;
        a.MinInGamevalue = row.MinInGamevalue;
        a.MaxInGamevalue = row.MaxInGamevalue;
        a.InGameUnit = row.InGameUnit;
        AttributeInfo.push_back(std::move(a));
    }
}

// Searches by the ID field, not by position, so the row order in the file matters only when two
// rows share an ID. An unknown ID gives null without a log line, and the caller has to test for
// it. The pointer is valid until the attributes are loaded again.
const TestScriptableAttribute* PreloadedAssets::GetAttributeInfo(int AttributeID) const {
    for (const TestScriptableAttribute& a : AttributeInfo)
        if (a.ID == AttributeID) return &a;
    return nullptr;
}

std::optional<int> PreloadedAssets::ParseCodeNumber(const std::string& text) { return ReadCodeNumber(text); }

engine::SpriteRef PreloadedAssets::GetRewardSprite(const std::string& reward) const {
    // The kind letter is read in either case, the two-letter box and rarity forms only
    // as "br" and "er": an upper-case "BR3" or "ER2" then reads "R3" or "R2" as a number,
    // which does not parse, so such a code names nothing.
    const RewardCode code = ReadRewardCode(reward, RewardDialect::SpriteLookup);
    // ReadRewardCode splits the code into a kind and a number, and what the number means depends
    // on the kind: a box index, a card id or a rarity. For coins and diamonds it is ignored, so
    // any amount shows the same icon.
    switch (code.kind) {
    case RewardKind::BoxBySize: return BoxesClosed.At(code.number);
    case RewardKind::CardRarityBox: {
        // Without a catalogue every card counts as rarity 1, as a card it lacks does.
        const AllEquipmentData* catalogue = AllEquipmentData::instance.get();
        // The code carries a card id, not a rarity. The catalogue turns the id into the card's
        // rarity, and that picks the closed box.
        return BoxesClosed.At(catalogue ? catalogue->GetEquipemntRarity(code.number) : 1);
    }
    case RewardKind::Coins: return CoinsGained;
    case RewardKind::Diamonds: return DiamondsGained;
    case RewardKind::CardOfRarity: return CardRarityIcons.At(code.number);
    // Card ids start at 1 and the set at 0, so card 1 takes sprite 0 and card 12 takes sprite 11.
    // An id below 1 stands for no particular card and shows the first placeholder.
    case RewardKind::Card: return code.number < 1 ? EquipmentPlaceholders.At(0) : Equipment.At(code.number - 1);
    // Also covers any kind without an icon of its own; callers must be ready for no sprite.
    default: return nullptr;
    }
}

// An id of 0 or less means an empty slot, shown by the placeholder of that slot. Slots count from
// 1: id 0 with slot 3 gives placeholder 2, and a slot of 0 or less gives placeholder 0.
engine::SpriteRef PreloadedAssets::GetEquipmentSprite(int equipmentID, int slot) const {
    if (equipmentID > 0) return Equipment.At(equipmentID - 1);
    return EquipmentPlaceholders.At(slot > 0 ? slot - 1 : 0);
}

// Returns at once, and the picture arrives later. The raw pointer becomes a handle here because
// the image may be destroyed while the request runs. The name and the default sprite are passed on
// by value, since the coroutine outlives this call and references to the caller's objects could
// dangle.
void PreloadedAssets::DownloadSprite(const std::string& name, engine::Image* myImage, engine::SpriteRef defaultSprite) {
    engine::StartCoroutine(*this,
                           DownloadSpriteIE(name, engine::Handle<engine::Image>(myImage), std::move(defaultSprite)));
}

engine::Routine PreloadedAssets::DownloadSpriteIE(std::string name, engine::Handle<engine::Image> image,
                                                  engine::SpriteRef defaultSprite) {
    const PlayerManager* player = PlayerManager::Instance();
    const std::string base = player ? player->RequestAddress : std::string();
    // The name becomes one path segment, so it can never reach another address or folder.
    auto request = engine::WebRequest::Get(base + "Images/" + engine::PercentEncode(name) + ".png");
    request->Send();
    // Other code runs during this wait, so anything read before it may have changed. That is why
    // the image is taken from its handle only afterwards, on both the failure and the success
    // path.
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        engine::Log::Info(request->error);
        // Without a default sprite the image keeps what it showed before the request.
        if (defaultSprite)
            if (engine::Image* i = image.Get()) i->sprite = defaultSprite;
        co_return;
    }
    // The whole picture, pivot at its centre; its bytes stay with it for a window to draw.
    engine::Sprite sprite{
        name, 0.0f, 0.0f, {0.5f, 0.5f}, std::make_shared<const std::string>(std::move(request->text))};
    // The sprite was built with size 0 by 0, and this fills in the real size. Data without a PNG
    // header keeps 0 by 0. It has to happen before the next line, which moves the sprite into a
    // shared object that is const.
    PngSize(*sprite.encoded, sprite.width, sprite.height);
    DownloadedSprite = std::make_shared<const engine::Sprite>(std::move(sprite));
    // No wait lies between storing DownloadedSprite and reading it here, so with several downloads
    // under way each image gets its own picture. The member itself holds just the one that
    // finished last.
    if (engine::Image* i = image.Get()) i->sprite = DownloadedSprite;
}

std::string PreloadedAssets::FormatRaceTime(float TimeInSeconds) {
    return TimeFormatter::FormatRaceTime(TimeInSeconds);
}

// The other two overloads end up here, so the choice of unit marks is made in one place.
std::string PreloadedAssets::FormatRemainingTime(std::chrono::milliseconds time_rem, bool showMS) {
    return TimeFormatter::FormatRemainingTime(time_rem, showMS, CurrentMarks());
}

// An empty text means that ToMilliseconds gave no number for the input. Overloads exist for float
// and int, so a double argument is ambiguous and needs a cast at the call.
std::string PreloadedAssets::FormatRemainingTime(float seconds, bool showMS) {
    const auto ms = TimeFormatter::ToMilliseconds(static_cast<double>(seconds));
    return ms ? FormatRemainingTime(std::chrono::milliseconds(*ms), showMS) : std::string();
}

std::string PreloadedAssets::FormatRemainingTime(int seconds, bool showMS) {
    // Widened before the multiplication: 3,000,000 seconds are 3,000,000,000 ms, which exceeds the
    // 32-bit limit of 2,147,483,647.
    return FormatRemainingTime(std::chrono::milliseconds(static_cast<int64_t>(seconds) * 1000), showMS);
}
