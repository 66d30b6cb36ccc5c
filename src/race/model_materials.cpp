/*
 * Colours a skier's model and drives its opacity. Start paints the outfit and finds the helpers,
 * and from then on LateUpdate compares the skier's state with that of the frame before to choose a
 * fade. Fades either run as tweens or are written at once, and both change alpha through the same
 * cached colour pointers. Once rendering is disabled, both kinds of fade do nothing.
 */
#include "race/model_materials.h"

#include "engine/tween.h"
#include "race/alpha_distance.h"
#include "race/effects_starter.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/npc_player.h"
#include "race/opponent_info.h"
#include "race/player.h"

namespace race {

namespace {
// A missing renderer or slot is passed over, so a model lacking some part can still be painted.
void Paint(ModelRenderer* renderer, int slot, const engine::Color& value) {
    if (!renderer) return;
    if (RenderMaterial* m = renderer->material(slot)) {
        m->SetColor(ModelMaterials::color, value);
        m->keepOutOfScene = true;
    }
}
}  // namespace

void ModelMaterials::ApplyColors(const EquipmentColor& c) {
    // Painting replaces the whole colour, alpha included, so the remembered alpha no longer holds.
    // With -1 stored, the next immediate fade is written even if it repeats the earlier value.
    lastImmediate_ = -1.0f;
    ModelRenderer* body = bodyRenderer.get();
    Paint(body, kSkinSlot, c.Skin);
    Paint(body, kBeardSlot, c.Beard);
    Paint(body, kChestSlot, c.Chest);
    Paint(body, kSuitSlot, c.Suit);
    Paint(body, kGlovesSlot, c.Gloves);
    Paint(body, kSuitLowerSlot, c.Suit);
    Paint(body, kBootsInnerSlot, c.BootsInner);
    Paint(body, kBootsOuterSlot, c.BootsOuter);
    Paint(gunRenderer.get(), kRifleSlot, c.Rifle);
    Paint(leftPoleRenderer.get(), 0, c.Poles);
    Paint(rightPoleRenderer.get(), 0, c.Poles);
    Paint(leftSkiRenderer.get(), 0, c.Skis);
    Paint(rightSkiRenderer.get(), 0, c.Skis);
}

std::vector<ModelRenderer*> ModelMaterials::Renderers() const {
    std::vector<ModelRenderer*> out;
    for (const auto* h :
         {&bodyRenderer, &gunRenderer, &leftPoleRenderer, &rightPoleRenderer, &leftSkiRenderer, &rightSkiRenderer})
        if (ModelRenderer* r = h->get()) out.push_back(r);
    return out;
}

// The body and rifle give all their materials, while poles and skis give only slot 0, the one slot
// ApplyColors paints on them.
std::vector<RenderMaterial*> ModelMaterials::FadedMaterials() const {
    std::vector<RenderMaterial*> out;
    for (const auto* h : {&bodyRenderer, &gunRenderer})
        if (ModelRenderer* r = h->get())
            for (const auto& m : r->materials) out.push_back(m.get());
    for (const auto* h : {&leftPoleRenderer, &rightPoleRenderer, &leftSkiRenderer, &rightSkiRenderer})
        if (ModelRenderer* r = h->get())
            if (RenderMaterial* m = r->material(0)) out.push_back(m);
    return out;
}

engine::Color ModelMaterials::GetColorFromMaterial(const RenderMaterial& material, float value) {
    engine::Color c = material.GetColor(color);
    c.a = value;
    return c;
}

// Filled on first use and kept, so the renderers must be set before the first fade; one swapped in
// later would not be faded. A material without the colour gets opaque white, and an existing
// colour is left as it is. An empty list is looked up again on the next call.
const std::vector<engine::Color*>& ModelMaterials::BaseColors() {
    if (baseColors_.empty())
        for (RenderMaterial* m : FadedMaterials())
            baseColors_.push_back(&m->colors.try_emplace(color, engine::Color(1.0f)).first->second);
    return baseColors_;
}

void ModelMaterials::ApplyAlpha(float value, float duration) {
    if (renderingDisabled) return;
    // The tween moves alpha without updating the remembered value, so that value is dropped;
    // otherwise a later immediate fade to the same number would be skipped.
    lastImmediate_ = -1.0f;
    for (engine::Color* c : BaseColors()) {
        // The tween moves only the alpha: red, green and blue stay whatever the material has.
        engine::Tweens::To([c] { return c->a; }, [c](float a) { c->a = a; }, value, duration).SetTarget(this);
    }
}

void ModelMaterials::ApplyAlphaImmediate(float value) {
    // This is called every frame for a skiing computer skier, so an unchanged value costs no
    // writes.
    if (renderingDisabled || value == lastImmediate_) return;
    lastImmediate_ = value;
    for (engine::Color* c : BaseColors()) c->a = value;
}

void ModelMaterials::DisableRendering() {
    for (ModelRenderer* r : Renderers()) r->SetEnabled(false);
    renderingDisabled = true;
}

void ModelMaterials::Start() {
    Player* player = GetComponent<Player>();
    player_ = player;
    // LateUpdate relies on this result for its unchecked cast to NpcPlayer.
    isComputer_ = dynamic_cast<const NpcPlayer*>(player) != nullptr;
    if (player && player->data && player->data->opponentInfo) ApplyColors(player->data->opponentInfo->colors);
    const GameplayManager* manager = GameplayManager::instance();
    // Individual opponents race on the server's times and are never seen.
    if (dynamic_cast<const NpcPlayer*>(player) && manager &&
        manager->disciplineData.disciplineType == DisciplineType::Individual)
        DisableRendering();
    fade_ = GetComponent<AlphaDistance>();
    starter_ = GetComponent<EffectsStarter>();
    // The distance fade needs both ends, so it is set up only if the local player is already known
    // to the manager.
    if (AlphaDistance* fade = fade_.Get(); fade && manager && manager->localPlayer)
        fade->Init(&gameObject(), &manager->localPlayer->gameObject());
    started_ = true;
}

void ModelMaterials::LateUpdate() {
    const auto* player = static_cast<const Player*>(player_.Get());
    if (!player || !started_) return;
    const int state = static_cast<int>(player->playerState);
    // Both flags must be taken before lastState_ is overwritten below, or no change would ever be
    // seen.
    const bool stateChanged = state != lastState_;
    const bool wasOnPenalty = lastState_ == static_cast<int>(GameState::ONPENALTY);
    lastState_ = state;
    if (isComputer_) {
        const auto* npc = static_cast<const NpcPlayer*>(player);
        // The frame in which the skier starts sliding does not come in here: it takes the tweened
        // path below, and direct writes begin with the next frame.
        if (player->playerState == GameState::SLIDING && !stateChanged && !wasOnPenalty) {
            // While it skis its opacity follows its distance to the local skier, which the skier
            // measures every frame with the same fade (AlphaDistance gives the same figure).
            ApplyAlphaImmediate(npc->modelAlpha);
            lastAlpha_ = npc->modelAlpha;
            return;
        }
        const GameplayManager* manager = GameplayManager::instance();
        const bool massStart = manager && manager->disciplineData.disciplineType == DisciplineType::MassStart;
        // Tied to the state change, so the effect plays once on finishing rather than on every
        // frame after it.
        if (stateChanged && player->playerState == GameState::FINISHED && !massStart)
            if (EffectsStarter* starter = starter_.Get()) starter->PlayEffect(EffectsType::NpcFinishDisappear);
        // A tween starts only when the target moves. If modelAlpha drops from 1 to 0.2 at a stop,
        // one two-second fade starts; on the next frame 0.2 equals lastAlpha_ and nothing is
        // added. After the finish the fade takes 0.1 seconds.
        if (npc->modelAlpha != lastAlpha_ || stateChanged) {
            if (npc->modelAlpha != lastAlpha_)
                ApplyAlpha(npc->modelAlpha, player->playerState == GameState::FINISHED ? 0.1f : 2.0f);
            lastAlpha_ = npc->modelAlpha;
        }
        return;
    }
    // The local skier fades only on a change of state: down to 0.1 on entering the penalty loop,
    // and back to 1 on leaving it for whichever state follows.
    if (!stateChanged) return;
    if (player->playerState == GameState::ONPENALTY) ApplyAlpha(0.1f, 2.0f);
    else if (wasOnPenalty) ApplyAlpha(1.0f, 2.0f);
}

}  // namespace race
