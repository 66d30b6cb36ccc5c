#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/single_instance.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The box contents panel of the shop's box offers and the championship results: what up
// to five boxes of a stage contain, from the box catalogue.
class BoxDetailShopScript : public engine::Component, public engine::SingleInstance<BoxDetailShopScript> {
public:
    static constexpr int kPanels = 5;

    struct BoxPanel {
        engine::Handle<engine::GameObject> Panel;
        engine::Handle<engine::Image> BoxIcon;
        engine::Handle<engine::Label> NameText;
        engine::Handle<engine::Label> StageText;
        engine::Handle<LocalizedText> StageLocText;
        engine::Handle<engine::Image> CoinIcon;
        engine::Handle<engine::Label> CoinText;
        std::array<engine::Handle<engine::GameObject>, 4> RarityRows;
        std::array<engine::Handle<engine::Label>, 4> RarityCounts;
    };

    std::array<BoxPanel, kPanels> Boxes;
    engine::Handle<engine::RectTransform> Content;
    engine::Handle<UIWindow> Window;
    std::array<int, 4> BoxCardAmounts{};

    static BoxDetailShopScript* Instance() { return instance(); }

    void Awake() override;
    void OnDestroy() override;

    // Sizes separated by ";" ("11;12;13"), at `stage`; stage 0 means the player's highest stage.
    void ShowBoxDetailShop(const std::string& BoxSizes, int stage);
    void ShowBoxDetailShop(const std::string& BoxSizes) { ShowBoxDetailShop(BoxSizes, 0); }
};
