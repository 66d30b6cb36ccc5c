/*
 * Fills the box contents window from a text of box sizes and a stage. ShowBoxDetailShop parses the
 * sizes, hides what an earlier call left, looks up each size in the catalogue and writes the boxes
 * found into the next panels before it shows the window. Panels, catalogue and assets may each be
 * absent, and the parts that need them are then skipped.
 */
#include "boxes_shop/box_detail_shop_script.h"

#include <charconv>
#include <vector>

#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

namespace {

// Splits at semicolons and keeps the order and any duplicates. An empty piece is passed over
// silently and an unreadable one is logged, so "11;;x;13" gives 11 and 13.
std::vector<int> ReadSizes(const std::string& text) {
    std::vector<int> sizes;
    std::size_t start = 0;
    while (start <= text.size()) {
        // A missing separator gives npos, which is cut down to the text's length. The last piece
        // then ends there, and the next start lies past the text and ends the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int size = 0;
        if (first != last) {
            const auto [at, error] = std::from_chars(first, last, size);
            // The whole piece has to be a number: "12a" parses as 12 but stops before the end, so
            // it is refused.
            if (error == std::errc() && at == last) {
                sizes.push_back(size);
            } else {
                engine::Log::Warning("Box size not readable: " + std::string(first, last));
            }
        }
        start = end + 1;
    }
    return sizes;
}

}  // namespace

void BoxDetailShopScript::Awake() {
    ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "BoxDetailShopScript");
}

void BoxDetailShopScript::OnDestroy() { ReleaseInstance(this); }

void BoxDetailShopScript::ShowBoxDetailShop(const std::string& BoxSizes, int stage) {
    const std::vector<int> sizes = ReadSizes(BoxSizes);
    if (stage == 0) {
        const PlayerManager* player = PlayerManager::Instance();
        stage = player != nullptr ? player->max_stage : 0;
    }
    // Panels are reused between calls, so all are hidden first; otherwise a call with fewer boxes
    // would still show some of the last one's.
    for (const BoxPanel& panel : Boxes) {
        if (engine::GameObject* o = panel.Panel.Get()) o->SetActive(false);
    }
    const BoxPreviewDatabase* catalogue = BoxPreviewDatabase::instance.get();
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    // Five places: sizes past them are left out, and a size the catalogue lacks at this
    // stage leaves its place empty.
    int place = 0;
    for (std::size_t i = 0; i < sizes.size() && place < kPanels; ++i) {
        if (i == 0 || i == 1) {
            // One box is shown centred, two or more from the left.
            if (engine::RectTransform* content = Content.Get()) content->pivot.x = i == 0 ? 0.5f : 0.0f;
        }
        const BoxPreview* box = catalogue != nullptr ? catalogue->GetByStageSize(stage, sizes[i]) : nullptr;
        if (box == nullptr) {
            engine::Log::Warning("No box of size " + std::to_string(sizes[i]) + " at stage " + std::to_string(stage));
            continue;
        }
        engine::Log::Info(box->Name + " " + std::to_string(box->Size) + " " + std::to_string(box->Legendary) + " " +
                          std::to_string(box->Amateur));
        // The place moves on only for a box that was found, so the boxes shown have no gap between
        // them. If the second of three sizes is unknown, the third takes the second panel.
        const BoxPanel& panel = Boxes[static_cast<std::size_t>(place++)];
        if (engine::GameObject* o = panel.Panel.Get()) o->SetActive(true);
        const bool coins = box->Coins > 0;
        if (engine::Label* text = panel.CoinText.Get()) {
            text->gameObject().SetActive(coins);
            if (coins) text->SetText(std::to_string(box->Coins));
        }
        if (engine::Image* icon = panel.CoinIcon.Get()) icon->gameObject().SetActive(coins);
        if (engine::Image* icon = panel.BoxIcon.Get(); icon != nullptr && assets != nullptr) {
            icon->sprite = assets->BoxesClosed.At(box->Size);
        }
        if (engine::Label* name = panel.NameText.Get()) name->SetText(box->Name);
        if (engine::Label* stageText = panel.StageText.Get()) stageText->SetText(std::to_string(stage));
        if (LocalizedText* localized = panel.StageLocText.Get()) {
            localized->ReplaceTextVariable(std::to_string(stage), "", "");
        }
        // The order must be that of the panel's rarity rows, since the loop below pairs them by
        // index.
        BoxCardAmounts = {box->Amateur, box->Professional, box->Champion, box->Legendary};
        for (std::size_t r = 0; r < 4; ++r) {
            const int count = BoxCardAmounts[r];
            if (engine::GameObject* row = panel.RarityRows[r].Get()) row->SetActive(count >= 1);
            if (engine::Label* text = panel.RarityCounts[r].Get()) text->SetText(std::to_string(count) + "x");
        }
    }
    // The window opens even when no size gave a box.
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
}
