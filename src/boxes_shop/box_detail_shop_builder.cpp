/*
 * Assembles the box contents window in code and stores a handle to each part that changes in the
 * BoxDetailShopScript on its root. The script is added to an inactive root, filled in place by
 * place, and woken only at the end, so the wiring has to be complete before the last two
 * activations. What the panels display is left to the script, which fills them each time the
 * window is shown.
 */
#include "boxes_shop/box_detail_shop_builder.h"

#include <string>

#include "boxes_shop/box_detail_shop_script.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localized_text.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using F = UiFactory;

constexpr const char* kRarities[4] = {"Amateur", "Professional", "Champion", "Legendary"};

}  // namespace

BoxDetailShopScript& BoxDetailShopBuilder::Build(GameObject* parent) {
    UIWindow& window = F::Window(parent, "BoxDetailShop", {0, 0}, {1080, 900}, false);
    GameObject& root = window.gameObject();
    engine::RectTransform::Of(root).Stretch();
    root.SetActive(false);
    auto& script = root.AddComponent<BoxDetailShopScript>();
    script.Window = &window;
    F::ModalBackdrop(root);
    // A tap beside the boxes closes the window: a clear button over the backdrop takes it.
    engine::Button& close = F::ButtonObject(&root, "Background", {0, 0}, {1920, 1080});
    engine::RectTransform::Of(close.gameObject()).Stretch();
    close.gameObject().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // The listener keeps a handle instead of a reference, so a tap that comes after the window is
    // gone finds null and does nothing.
    const engine::Handle<UIWindow> target(&window);
    close.onClick.AddListener(&root, [target] {
        if (UIWindow* w = target.Get()) w->Hide(true);
    });
    GameObject& content = F::Panel(&root, "Content", {0, 0}, {1040, 520});
    script.Content = &engine::RectTransform::Of(content);
    for (int i = 0; i < BoxDetailShopScript::kPanels; ++i) {
        BoxDetailShopScript::BoxPanel& panel = script.Boxes[static_cast<std::size_t>(i)];
        // The centres run from -416 to 416 in steps of 208, so the row is symmetric about the
        // content's middle and panels 200 wide keep a gap of 8.
        GameObject& box = F::Panel(&content, "Box" + std::to_string(i + 1), {-416.0f + 208.0f * i, 0}, {200, 500});
        box.AddComponent<engine::Image>().sprite = engine::MakeSprite("BoxDetailPanel");
        panel.Panel = &box;
        panel.BoxIcon = &F::Picture(&box, "BoxIcon", "", {0, 160}, {160, 160});
        panel.NameText = &F::Text(&box, "NameText", "", {0, 60}, {190, 40}, 26);
        engine::Label& stage = F::Text(&box, "StageText", "", {0, 20}, {190, 36}, 22);
        auto& localized = stage.gameObject().AddComponent<LocalizedText>();
        localized.key = "stage_x";
        localized.textComponent = &stage;
        panel.StageText = &stage;
        panel.StageLocText = &localized;
        panel.CoinIcon = &F::Picture(&box, "CoinIcon", "CoinIcon", {-50, -30}, {40, 40});
        panel.CoinText = &F::Text(&box, "CoinText", "", {30, -30}, {120, 40}, 26);
        for (int r = 0; r < 4; ++r) {
            // Row r must stand for the same rarity as entry r of the script's BoxCardAmounts,
            // because the script matches them by index alone. The rows lie at -80, -125, -170 and
            // -215.
            GameObject& row = F::Panel(&box, kRarities[r], {0, -80.0f - 45.0f * r}, {190, 40});
            F::Picture(&row, "RarityIcon", std::string("card_rarity_icon_") + std::to_string(r + 1), {-60, 0},
                       {36, 36});
            panel.RarityRows[static_cast<std::size_t>(r)] = &row;
            panel.RarityCounts[static_cast<std::size_t>(r)] = &F::Text(&row, "Count", "", {30, 0}, {120, 40}, 26);
        }
        // Each place starts hidden, and the script switches on those it fills.
        box.SetActive(false);
    }
    // Woken once, so that the panel is the shared instance, then put away until shown.
    root.SetActive(true);
    root.SetActive(false);
    return script;
}
