#pragma once

#include "cards/equipment_color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "race/game_state.h"
#include "race/model_renderer.h"

#include <memory>
#include <vector>

namespace race {

class AlphaDistance;
class EffectsStarter;

// Paints a skier in its nation's outfit colours and fades the whole model in and out
// (penalty loops, computer skiers near the camera, the finish). Colours live on the
// renderers' own material copies, so skiers can differ.
class ModelMaterials : public engine::Component {
public:
    // The shader colour property every colour and fade works on.
    static constexpr const char* color = "_BaseColor";
    // Body slots of the skier model. The chest shares the outer boots' slot: it is painted
    // first and the boots' colour then wins, as the model's outfit is laid out.
    static constexpr int kSkinSlot = 0, kBeardSlot = 1, kChestSlot = 3, kBootsOuterSlot = 3, kSuitSlot = 4,
                         kGlovesSlot = 5, kSuitLowerSlot = 6, kBootsInnerSlot = 8, kRifleSlot = 1;
    static constexpr int kBodySlots = 9, kRifleSlots = 2;

    bool renderingDisabled = false;
    std::shared_ptr<ModelRenderer> bodyRenderer;
    std::shared_ptr<ModelRenderer> gunRenderer;
    std::shared_ptr<ModelRenderer> leftPoleRenderer;
    std::shared_ptr<ModelRenderer> rightPoleRenderer;
    std::shared_ptr<ModelRenderer> leftSkiRenderer;
    std::shared_ptr<ModelRenderer> rightSkiRenderer;

    void ApplyColors(const EquipmentColor& colors);
    // Tweens every material's alpha to `value` over `duration` seconds, each keeping its own
    // red, green and blue. Nothing once rendering is disabled.
    void ApplyAlpha(float value, float duration);
    void ApplyAlphaImmediate(float value);
    void DisableRendering();
    static engine::Color GetColorFromMaterial(const RenderMaterial& material, float value);

    // The skier's entry is known from its Init, which the spawner runs before the first frame:
    // the outfit is painted from the entry's nation colours then.
    void Start() override;
    // Follows the skier's race: a computer skier's opacity (by distance while it skis, faded
    // at its stops, penalty loops and finish) and the local skier's penalty fades.
    void LateUpdate() override;

private:
    // The "_BaseColor" of every faded material, looked up once (the colours of a material
    // stay in the same place for its lifetime).
    const std::vector<engine::Color*>& BaseColors();
    std::vector<engine::Color*> baseColors_;
    float lastImmediate_ = -1.0f;
    engine::Handle<engine::Component> player_;
    engine::Handle<AlphaDistance> fade_;
    engine::Handle<EffectsStarter> starter_;
    bool isComputer_ = false;
    bool started_ = false;
    int lastState_ = -1;
    float lastAlpha_ = 1.0f;
    // Every material the fades touch: all of the body and the rifle, and each pole and ski.
    std::vector<RenderMaterial*> FadedMaterials() const;
    std::vector<ModelRenderer*> Renderers() const;
};

}  // namespace race
