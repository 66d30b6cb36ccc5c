/*
 * Dresses a model by painting one material per part with colours from the shared nation table.
 * AddTo builds the component with its materials and a tap listener. UpdateColors and
 * GetRandomNationColors differ in the nation they pick, and both end in Apply. The strip does not
 * depend on the nation: it follows the suit equipped in the stored discipline and is repainted
 * even while the table is not ready.
 */
#include "cards/equipment_color_script.h"

#include <string>
#include <utility>

#include "cards/all_equipment_data.h"
#include "cards/equipment_colors.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {

void Paint(const std::shared_ptr<race::RenderMaterial>& material, const engine::Color& color) {
    if (material) material->SetColor(EquipmentColorScript::kBaseColor, color);
}

}  // namespace

EquipmentColorScript& EquipmentColorScript::AddTo(engine::GameObject& model) {
    auto& script = model.AddComponent<EquipmentColorScript>();
    // The list holds the addresses of the component's own pointers, so the loop below fills the
    // fields themselves and Paint later finds a material for each part.
    const std::pair<std::shared_ptr<race::RenderMaterial>*, const char*> parts[] = {
        {&script.RarityStrip, "RarityStrip"},
        {&script.Suit, "Suit"},
        {&script.Chest, "Chest"},
        {&script.Waist, "Waist"},
        {&script.Gloves, "Gloves"},
        {&script.Skin, "Skin"},
        {&script.Beard, "Beard"},
        {&script.BootsInner, "BootsInner"},
        {&script.BootsOuter, "BootsOuter"},
        {&script.Rifle, "Rifle"},
        {&script.Poles, "Poles"},
        {&script.Skis, "Skis"}};
    for (const auto& [material, name] : parts) {
        *material = std::make_shared<race::RenderMaterial>();
        (*material)->name = name;
    }
    // A tap on the athlete dresses it in the colours of a nation drawn at random.
    if (model.GetComponent<engine::Image>() == nullptr) {
        // Alpha 0 keeps the added image unseen; an image the model already has is left as it is.
        model.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
    // The listener holds a handle instead of the component, so a tap after the component is gone
    // does nothing.
    const engine::Handle<EquipmentColorScript> target(&script);
    model.AddComponent<engine::Button>().onClick.AddListener(&model, [target] {
        if (EquipmentColorScript* s = target.Get()) s->GetRandomNationColors();
    });
    return script;
}

void EquipmentColorScript::UpdateColors(int currentDiscipline) {
    // Stored before Apply, which reads the field to find the suit.
    discipline = currentDiscipline;
    const PlayerManager* player = PlayerManager::Instance();
    Apply(player != nullptr ? player->nationality : 0);
}

void EquipmentColorScript::GetRandomNationColors() {
    const EquipmentColors* table = EquipmentColors::instance.Get();
    const int nations = table != nullptr ? static_cast<int>(table->nationColors.size()) : 0;
    // With fewer than two nations there is nothing to draw from; the first stands in.
    Apply(nations > 1 ? engine::Random::Range(1, nations) : 1);
}

void EquipmentColorScript::Apply(int nationality) {
    EquipmentColors* table = EquipmentColors::instance.Get();
    // Until the table is ready the parts keep the colours they have.
    if (table != nullptr && table->isReady) {
        colors = table->GetEquipmentColors(nationality);
        Paint(Suit, colors.Suit);
        Paint(Chest, colors.Chest);
        Paint(Waist, colors.Waist);
        Paint(Gloves, colors.Gloves);
        Paint(Skin, colors.Skin);
        Paint(Beard, colors.Beard);
        Paint(BootsInner, colors.BootsInner);
        Paint(BootsOuter, colors.BootsOuter);
        Paint(Rifle, colors.Rifle);
        Paint(Poles, colors.Chest);
        Paint(Skis, colors.Suit);
    }
    // The strip stays white when no suit is equipped, the assets are not there or the hex text is
    // no colour.
    engine::Color strip(1.0f);
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    const int suitID = catalogue ? catalogue->GetEquippedItemID(1, discipline, 2) : 0;
    if (suitID != 0) {
        const int rarity = catalogue->GetEquipemntRarity(suitID);
        const PreloadedAssets* assets = PreloadedAssets::instance.Get();
        if (assets != nullptr) {
            if (const auto color = EquipmentColors::hexToColor(assets->EquipmentColorByRarityHex.At(rarity))) {
                strip = *color;
            }
        }
    }
    Paint(RarityStrip, strip);
}
