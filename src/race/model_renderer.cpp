#include "race/model_renderer.h"

#include "engine/game_object.h"

namespace race {

ModelRenderer& ModelRenderer::Add(engine::GameObject& object, int slots) {
    ModelRenderer& renderer = object.AddComponent<ModelRenderer>();
    for (int i = 0; i < slots; ++i) {
        auto m = std::make_shared<RenderMaterial>();
        m->name = object.name() + "_" + std::to_string(i);
        renderer.materials.push_back(std::move(m));
    }
    return renderer;
}

RenderMaterial* ModelRenderer::material(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return nullptr;
    return materials[static_cast<size_t>(slot)].get();
}

}  // namespace race
