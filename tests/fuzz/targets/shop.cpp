// The shop of getShopData.php as the player object handles it: read, logged through the redaction,
// its reset time parsed and the per-level deal scaled.

#include <nlohmann/json.hpp>

#include "boxes_shop/shop_data.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"
#include "profile/player_manager.h"

FIVESHOT_FUZZ_TARGET(shop) {
    const std::string logged = PlayerManager::RedactForLog(input);
    const nlohmann::json shown = nlohmann::json::parse(logged, nullptr, false);
    if (!shown.is_discarded()) fuzz::Check(fuzz::KeepsNoSecret(shown, "<redacted>"), "no token reaches the log");

    engine::JsonResult<ShopData> read = engine::JsonFields::Read<ShopData>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    for (const int level : {0, 1, 13, 100, 2'147'483'647}) {
        ShopData shop = *read.value;
        if (!shop.ParseResetTime()) continue;
        shop.UpdatePerLevelItems(level);
    }
}
