#include "cards/equipment_colors.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/web_request.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_settings.h"

namespace {

std::optional<int> HexByte(const std::string& text, std::size_t at) {
    // from_chars takes a minus sign too; a channel is two hex digits and nothing else.
    if (!std::isxdigit(static_cast<unsigned char>(text[at])) ||
        !std::isxdigit(static_cast<unsigned char>(text[at + 1]))) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    if (error != std::errc() || end != first + 2) {
        return std::nullopt;
    }
    return value;
}

// The table as the server sends it: {"items": [{"key": "12", "value": {"Suit": "#FF0000", ...}}]}.
struct ColourHexes {
    std::optional<std::string> Suit, Chest, Waist, Gloves, Skin, Beard, BootsInner, BootsOuter, Rifle;
    FIVESHOT_FIELDS(ColourHexes, Suit, Chest, Waist, Gloves, Skin, Beard, BootsInner, BootsOuter, Rifle)
};
struct ColourItem {
    std::string key;
    std::optional<ColourHexes> value;
    FIVESHOT_FIELDS(ColourItem, key, value)
};
struct ColourTable {
    std::optional<std::vector<ColourItem>> items;
    FIVESHOT_FIELDS(ColourTable, items)
};

}  // namespace

void EquipmentColors::Awake() {
    if (instance && instance.Get() != this) {
        duplicate_ = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

std::optional<engine::Color> EquipmentColors::hexToColor(const std::string& hex) {
    std::string digits;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == '#') {
            continue;
        }
        if (hex[i] == '0' && i + 1 < hex.size() && (hex[i + 1] == 'x' || hex[i + 1] == 'X')) {
            ++i;
            continue;
        }
        digits += hex[i];
    }
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const auto r = HexByte(digits, 0);
    const auto g = HexByte(digits, 2);
    const auto b = HexByte(digits, 4);
    const auto a = digits.size() == 8 ? HexByte(digits, 6) : std::optional<int>(255);
    if (!r || !g || !b || !a) {
        return std::nullopt;
    }
    return engine::Color(*r / 255.0f, *g / 255.0f, *b / 255.0f, *a / 255.0f);
}

std::string EquipmentColors::colorToHex(const engine::Color& color) {
    auto byte = [](float channel) {
        const long value = std::lround(static_cast<double>(channel) * 255.0);
        return static_cast<unsigned>(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buffer;
}

bool EquipmentColors::ReadTable(const std::string& text) {
    const engine::JsonResult<ColourTable> table = engine::JsonFields::Read<ColourTable>(text);
    if (!table.HasValue() || !table.value->items) {
        return false;
    }
    // The table read so far stays in use until the new one has been read whole.
    std::map<int, EquipmentColor> read;
    for (const ColourItem& item : *table.value->items) {
        // An item that is no object, or whose key is no text, reads as one without a key.
        const std::string& keyText = item.key;
        int nationality = 0;
        const auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), nationality);
        if (keyText.empty() || error != std::errc() || end != keyText.data() + keyText.size() || !item.value) {
            engine::Log::Error("unreadable colour item skipped: " + keyText);
            continue;
        }
        const ColourHexes& hexes = *item.value;
        EquipmentColor set;
        const std::pair<const std::optional<std::string>*, engine::Color*> slots[] = {
            {&hexes.Suit, &set.Suit},
            {&hexes.Chest, &set.Chest},
            {&hexes.Waist, &set.Waist},
            {&hexes.Gloves, &set.Gloves},
            {&hexes.Skin, &set.Skin},
            {&hexes.Beard, &set.Beard},
            {&hexes.BootsInner, &set.BootsInner},
            {&hexes.BootsOuter, &set.BootsOuter},
            {&hexes.Rifle, &set.Rifle}};
        bool readable = true;
        for (const auto& [hex, colour] : slots) {
            const std::optional<engine::Color> read = *hex ? hexToColor(**hex) : std::nullopt;
            if (!read) {
                readable = false;
                break;
            }
            *colour = *read;
        }
        if (!readable) {
            engine::Log::Error("unreadable colour item skipped: " + keyText);
            continue;
        }
        set.Poles = set.Chest;
        set.Skis = set.Suit;
        if (read.count(nationality) != 0) {
            engine::Log::Info("trying to add duplicate key value: " + keyText);
            continue;
        }
        read.emplace(nationality, set);
    }
    nationColors = std::move(read);
    return true;
}

EquipmentColor& EquipmentColors::GetEquipmentColors(int nationality) {
    auto it = nationColors.find(nationality);
    if (it == nationColors.end()) {
        engine::Log::Warning("No nation colours for nationality " + std::to_string(nationality) + ": the default set");
        defaultSet_ = EquipmentColor{};  // handed out by reference: a caller's change never sticks
        return defaultSet_;
    }
    it->second.Poles = it->second.Chest;
    it->second.Skis = it->second.Suit;
    return it->second;
}

void EquipmentColors::LoadEquipmentColors() {
    engine::Log::Info("getting equipment colors");
    engine::StartCoroutine(*this, Download());
}

engine::Routine EquipmentColors::Download() {
    // A download that fails keeps the table of the last one: races and models go on in colour.
    const std::string base = PlayerManager::Instance() != nullptr ? PlayerManager::Instance()->RequestAddress
                                                                  : ServerSettings::Current().RequestAddress;
    auto request = engine::WebRequest::Get(base + "CountryColors.JSON");
    request->SetTimeout(ServerSettings::Current().RequestTimeoutSeconds);
    request->Send();
    co_await engine::WaitFor(request);
    if (request->Failed()) {
        // An error page is no colour table: the download has not arrived.
        ErrorMessage::Show(request->error);
        co_return;
    }
    if (PlayerManager* player = PlayerManager::Instance()) {
        const engine::Handle<EquipmentColors> self(this);
        player->CheckResponseForMultiLogin(request->text);
        if (!self) {
            co_return;
        }
    }
    if (request->Failed() || request->text.rfind(PlayerManager::kMultiLoginPrefix, 0) == 0) {
        co_return;  // the error panel or the reload window already tells the player
    }
    if (!ReadTable(request->text)) {
        // A reply that is no table at all is a failed download: without the panel the
        // loading screen would wait for the colours in silence.
        engine::Log::Error("The nation colour table could not be read");
        ErrorMessage::Show("The nation colour table could not be read");
        co_return;
    }
    MyUIEvents::OnColorsLoad.Invoke();
    isReady = true;
}

void EquipmentColors::Start() {
    // Kept across scene changes, once the start scene has finished waking its objects.
    if (gameObject().parent() == nullptr) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}
