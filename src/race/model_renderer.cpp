/*
 * Creates renderers with their own materials and looks materials up by slot.
 */
#include "race/model_renderer.h"

namespace race {

std::shared_ptr<ModelRenderer> ModelRenderer::Make(const std::string& name, int slots) {
    auto renderer = std::make_shared<ModelRenderer>();
    renderer->name = name;
    for (int i = 0; i < slots; ++i) {
        auto m = std::make_shared<RenderMaterial>();
        // With the name "ski" and two slots, the materials are "ski_0" and "ski_1".
        m->name = name + "_" + std::to_string(i);
        renderer->materials.push_back(std::move(m));
    }
    return renderer;
}

RenderMaterial* ModelRenderer::material(int slot) const {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return nullptr;
    return materials[static_cast<size_t>(slot)].get();
}

}  // namespace race
