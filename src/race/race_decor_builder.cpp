/*
 * Assembles the decoration as a tree under one root object, a weather branch first and then a row
 * of billboards, and hands that root back to the caller.
 */
#include "race/race_decor_builder.h"

#include "engine/game_object.h"
#include "race/billboard.h"
#include "race/weather_controller.h"

#include <string>

namespace race {

namespace {
// The returned prefab captures the pointer, not a copy of the text, so the name must outlive it,
// as string literals do.
engine::Prefab Effect(const char* name) {
    return
        [name](engine::GameObject* parent) -> engine::GameObject& { return engine::GameObject::Create(name, parent); };
}
}  // namespace

engine::GameObject& RaceDecorBuilder::Build(engine::GameObject* parent) {
    engine::GameObject& decor = engine::GameObject::Create("Decor", parent);
    engine::GameObject& weather = engine::GameObject::Create("WeatherController", &decor);
    WeatherController& controller = weather.AddComponent<WeatherController>();
    controller.effectHolder = &engine::GameObject::Create("Effects", &weather);
    controller.weatherEffects = {Effect("Sunny"), Effect("Snow"), Effect("Blizzard")};

    auto shared = std::make_shared<RenderMaterial>();
    shared->name = "Billboards";
    shared->texture = "BillboardAtlas";
    for (int i = 0; i < kBillboards; ++i) {
        engine::GameObject& board = engine::GameObject::Create("Billboard " + std::to_string(i + 1), &decor);
        // The boards stand 60 apart along x, at 40, 100 and 160.
        board.transform().SetPosition({40.0f + 60.0f * static_cast<float>(i), 4.0f, 14.0f});
        auto renderer = std::make_shared<ModelRenderer>();
        renderer->name = board.name();
        // Adds another reference to the same material, so a later change to it reaches every
        // board's renderer.
        renderer->materials.push_back(shared);
        // The move leaves the local pointer empty, so the renderer is filled in before this.
        board.AddComponent<Billboard>().renderBillboard = std::move(renderer);
    }
    return decor;
}

}  // namespace race
