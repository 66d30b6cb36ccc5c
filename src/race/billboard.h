#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "race/model_renderer.h"

#include <memory>

namespace race {

// A billboard along the track: it shows one tile of the advertising texture, chosen by the
// match record. The tile is set on the shared material, so every billboard shows the same.
class Billboard : public engine::Component {
public:
    static constexpr const char* BaseMap = "_BaseMap";

    int id = 1;
    std::shared_ptr<ModelRenderer> renderBillboard;

    // The texture offset of tile `id`: eight cells, two across and four down, and 9 (or any
    // number without a cell) off the texture.
    static engine::Vector2 TileOffset(int id, bool* known = nullptr);

    void Awake() override;
    void Start() override;
};

}  // namespace race
