#pragma once

#include "race/render_material.h"

#include <memory>
#include <string>
#include <vector>

namespace race {

// A mesh with its material slots, drawn while enabled. Each renderer owns its materials
// unless the scene shares one material between several renderers (billboards). It is plain
// data held by the component that draws it, so a crowd of skiers adds nothing to the frame.
class ModelRenderer {
public:
    std::string name;
    std::vector<std::shared_ptr<RenderMaterial>> materials;

    // A renderer with `slots` fresh materials named after it and the slot.
    static std::shared_ptr<ModelRenderer> Make(const std::string& name, int slots);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // The material in `slot`, or null for a slot the mesh does not have.
    RenderMaterial* material(int slot) const;
    // The first material (the shared one of a billboard).
    RenderMaterial* sharedMaterial() const { return material(0); }

private:
    bool enabled_ = true;
};

}  // namespace race
