#pragma once

#include "engine/component.h"
#include "race/render_material.h"

#include <memory>
#include <string>
#include <vector>

namespace race {

// A mesh on a skier or on the track, with its material slots. Each renderer owns its
// materials unless the scene shares one material between several renderers (billboards).
// Switching the component off stops it being drawn.
class ModelRenderer : public engine::Component {
public:
    std::vector<std::shared_ptr<RenderMaterial>> materials;

    // A renderer with `slots` fresh materials named after the object and the slot.
    static ModelRenderer& Add(engine::GameObject& object, int slots);

    // The material in `slot`, or null for a slot the mesh does not have.
    RenderMaterial* material(int slot) const;
    // The first material (the shared one of a billboard).
    RenderMaterial* sharedMaterial() const { return material(0); }
};

}  // namespace race
