#include "race/model_materials.h"

#include "engine/tween.h"
#include "race/opponent_info.h"
#include "race/alpha_distance.h"
#include "race/effects_starter.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/npc_player.h"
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
    const GameplayManager* manager = GameplayManager::instance();
    // Individual opponents race on the server's times and are never seen.
    if (dynamic_cast<const NpcPlayer*>(player) && manager &&
        manager->disciplineData.disciplineType == DisciplineType::Individual)
        DisableRendering();
    if (AlphaDistance* fade = GetComponent<AlphaDistance>(); fade && manager && manager->localPlayer)
        fade->Init(&gameObject(), &manager->localPlayer->gameObject());
    started_ = true;
}

void ModelMaterials::LateUpdate() {
    const Player* player = GetComponent<Player>();
    if (!player || !started_) return;
    const int state = static_cast<int>(player->playerState);
    const bool stateChanged = state != lastState_;
    const bool wasOnPenalty = lastState_ == static_cast<int>(GameState::ONPENALTY);
    lastState_ = state;
    if (const auto* npc = dynamic_cast<const NpcPlayer*>(player)) {
        AlphaDistance* fade = GetComponent<AlphaDistance>();
        if (player->playerState == GameState::SLIDING && !stateChanged && !wasOnPenalty) {
            // While it skis its opacity follows its distance to the local skier.
            ApplyAlphaImmediate(fade && fade->target ? fade->GetAlpha() : npc->modelAlpha);
            lastAlpha_ = npc->modelAlpha;
            return;
        }
        const GameplayManager* manager = GameplayManager::instance();
        const bool massStart = manager && manager->disciplineData.disciplineType == DisciplineType::MassStart;
        if (stateChanged && player->playerState == GameState::FINISHED && !massStart)
            if (EffectsStarter* starter = GetComponent<EffectsStarter>()) starter->PlayEffect(EffectsType::NpcFinishDisappear);
        if (npc->modelAlpha != lastAlpha_ || stateChanged) {
            if (npc->modelAlpha != lastAlpha_)
                ApplyAlpha(npc->modelAlpha, player->playerState == GameState::FINISHED ? 0.1f : 2.0f);
            lastAlpha_ = npc->modelAlpha;
        }
        return;
    }
    if (!stateChanged) return;
    if (player->playerState == GameState::ONPENALTY) ApplyAlpha(0.1f, 2.0f);
    else if (wasOnPenalty) ApplyAlpha(1.0f, 2.0f);
}

}  // namespace race
