#include "race/model_materials.h"

#include "engine/tween.h"
#include "race/opponent_info.h"
#include "race/player.h"

namespace race {

namespace {
void Paint(ModelRenderer* renderer, int slot, const engine::Color& value) {
    if (!renderer) return;
    if (RenderMaterial* m = renderer->material(slot)) {
        m->SetColor(ModelMaterials::color, value);
        m->keepOutOfScene = true;
    }
}
}  // namespace

void ModelMaterials::ApplyColors(const EquipmentColor& c) {
    ModelRenderer* body = bodyRenderer.Get();
    Paint(body, kSkinSlot, c.Skin);
    Paint(body, kBeardSlot, c.Beard);
    Paint(body, kChestSlot, c.Chest);
    Paint(body, kSuitSlot, c.Suit);
    Paint(body, kGlovesSlot, c.Gloves);
    Paint(body, kSuitLowerSlot, c.Suit);
    Paint(body, kBootsInnerSlot, c.BootsInner);
    Paint(body, kBootsOuterSlot, c.BootsOuter);
    Paint(gunRenderer.Get(), kRifleSlot, c.Rifle);
    Paint(leftPoleRenderer.Get(), 0, c.Poles);
    Paint(rightPoleRenderer.Get(), 0, c.Poles);
    Paint(leftSkiRenderer.Get(), 0, c.Skis);
    Paint(rightSkiRenderer.Get(), 0, c.Skis);
}

std::vector<ModelRenderer*> ModelMaterials::Renderers() const {
    std::vector<ModelRenderer*> out;
    for (const auto* h : {&bodyRenderer, &gunRenderer, &leftPoleRenderer, &rightPoleRenderer, &leftSkiRenderer,
                          &rightSkiRenderer})
        if (ModelRenderer* r = h->Get()) out.push_back(r);
    return out;
}

std::vector<RenderMaterial*> ModelMaterials::FadedMaterials() const {
    std::vector<RenderMaterial*> out;
    for (const auto* h : {&bodyRenderer, &gunRenderer})
        if (ModelRenderer* r = h->Get())
            for (const auto& m : r->materials) out.push_back(m.get());
    for (const auto* h : {&leftPoleRenderer, &rightPoleRenderer, &leftSkiRenderer, &rightSkiRenderer})
        if (ModelRenderer* r = h->Get())
            if (RenderMaterial* m = r->material(0)) out.push_back(m);
    return out;
}

engine::Color ModelMaterials::GetColorFromMaterial(const RenderMaterial& material, float value) {
    engine::Color c = material.GetColor(color);
    c.a = value;
    return c;
}

void ModelMaterials::ApplyAlpha(float value, float duration) {
    if (renderingDisabled) return;
    for (RenderMaterial* m : FadedMaterials()) {
        // The tween moves only the alpha: red, green and blue stay whatever the material has.
        engine::Tweens::To([m] { return m->GetColor(color).a; },
                           [m](float a) {
                               engine::Color c = m->GetColor(color);
                               c.a = a;
                               m->SetColor(color, c);
                           },
                           value, duration)
            .SetTarget(this);
    }
}

void ModelMaterials::ApplyAlphaImmediate(float value) {
    if (renderingDisabled) return;
    for (RenderMaterial* m : FadedMaterials()) m->SetColor(color, GetColorFromMaterial(*m, value));
}

void ModelMaterials::DisableRendering() {
    for (ModelRenderer* r : Renderers()) r->SetEnabled(false);
    renderingDisabled = true;
}

void ModelMaterials::Start() {
    const Player* player = GetComponent<Player>();
    if (player && player->data && player->data->opponentInfo) ApplyColors(player->data->opponentInfo->colors);
}

}  // namespace race
