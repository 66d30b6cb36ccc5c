/*
 * Picks a tile number when the billboard wakes and turns it into a texture offset when it starts.
 * The number comes from the manager's match record, else from the shared MatchInfo instance, and
 * only without either from a random draw.
 */
#include "race/billboard.h"

#include "engine/log.h"
#include "engine/random.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"

namespace race {

// Tile 4 reads index 3, the offset (0.5, -0.25). Tile 9 and unknown numbers give the same offset,
// so only `known` tells them apart.
engine::Vector2 Billboard::TileOffset(int tile, bool* known) {
    static const engine::Vector2 kTiles[] = {{0.0f, 0.0f},   {0.5f, 0.0f},   {0.0f, -0.25f},
                                             {0.5f, -0.25f}, {0.0f, -0.5f},  {0.5f, -0.5f},
                                             {0.0f, -0.75f}, {0.5f, -0.75f}, {1.5f, 1.0f}};
    if (known) *known = tile >= 1 && tile <= 9;
    return tile >= 1 && tile <= 9 ? kTiles[tile - 1] : engine::Vector2(1.5f, 1.0f);
}

void Billboard::Awake() {
    const GameplayManager* manager = GameplayManager::instance();
    std::shared_ptr<MatchInfo> record = manager && manager->matchInfo ? manager->matchInfo : MatchInfo::instance;
    // The upper bound is left out of the draw, so it gives 1 to 8 and never the ninth tile.
    id = record ? record->bilboard : engine::Random::Range(1, 9);
}

void Billboard::Start() {
    bool known = false;
    const engine::Vector2 offset = TileOffset(id, &known);
    if (!known) engine::Log::Error("Billboard received incorrect id");
    if (ModelRenderer* r = renderBillboard.get())
        if (RenderMaterial* shared = r->sharedMaterial()) shared->textureOffset = offset;
}

}  // namespace race
