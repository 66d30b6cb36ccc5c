/*
 * Creates the object tree of the confirmation pop-up in code and stores handles to its parts in
 * the dialog component. The tree is a host, a root below it, and under the root, from back to
 * front, the backdrop, the background button, the general layout, the box layout and the input
 * blocker. The component joins the host halfway through, because the Yes-button variants and the
 * card rows are written straight into its handles; the other handles follow once their objects
 * exist. Activation comes last: the host is switched on with the root still active, and then the
 * root is switched off.
 */
#include "presentation/confirmation_dialog_builder.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/dialog_card.h"
#include "presentation/localized_text.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using F = UiFactory;

// The LocalizedText goes on the label's own object because it looks for its Label there. Its key
// is still empty, so it leaves the label alone until a key is given.
engine::Label& LocalizedLabel(GameObject* parent, const char* name, Vector2 pos, Vector2 size, float font) {
    engine::Label& label = F::Text(parent, name, "", pos, size, font);
    label.gameObject().AddComponent<LocalizedText>();
    return label;
}

// The Yes button with a currency icon and price, or with a text only.
void YesVariants(GameObject* yesButton, engine::Handle<UIWindow>& withIcon, engine::Handle<UIWindow>& withoutIcon,
                 const char* prefix) {
    // Both windows share one place and size, since they are alternatives. The prefix keeps the
    // names of the two buttons' windows apart: "" gives "WithIcon", "Box" gives "BoxWithIcon".
    UIWindow& with = F::Window(yesButton, std::string(prefix) + "WithIcon", {0, 0}, {320, 110}, false);
    UIWindow& without = F::Window(yesButton, std::string(prefix) + "WithoutIcon", {0, 0}, {320, 110}, false);
    withIcon = &with;
    withoutIcon = &without;
}

}  // namespace

ConfirmationDialog& ConfirmationDialogBuilder::Build(GameObject* parent) {
    GameObject& host = F::FullScreen(parent, "ConfirmationDialog");
    // Built inactive, so that the dialog wakes with every reference set.
    host.SetActive(false);
    GameObject& root = F::FullScreen(&host, "DialogRoot");
    F::ModalBackdrop(root);
    // A tap beside the panel closes the dialog: a clear button over the backdrop takes it.
    engine::Button& background = F::ButtonObject(&root, "BackgroundButton", {0, 0}, {1920, 1080});
    // The size given at creation fits one screen shape only; stretching lets the button follow the
    // root on others.
    engine::RectTransform::Of(background.gameObject()).Stretch();
    // Zero alpha hides the button while its object stays active for taps. This counts on
    // ButtonObject having put an Image on the object.
    background.gameObject().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};

    // The general layout: title, one of five sections, the Yes button.
    GameObject& nonBox = F::FullScreen(&root, "NonBox");
    // Offsets run from the parent's centre with y upwards. In this panel, 320 units to each side
    // vertically, the title spans 210 to 290, the sections -110 to 190 and the Yes button -295 to
    // -185, so a taller section would run into one of its neighbours.
    GameObject& nonBoxPanel = F::Panel(&nonBox, "NonBoxPanel", {0, 0}, {900, 640});
    // The panel itself catches taps, so they never reach the background.
    nonBoxPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    // Clear of the panel's rounded corners, where the backdrop shows.
    engine::Label& topic = LocalizedLabel(&nonBoxPanel, "TopicText", {0, 250}, {700, 80}, 48);

    // The five sections have the same rectangle because they take turns in it. Their fixed icons
    // are named here; images that vary are created empty and handed to the dialog.
    GameObject& ddCoins = F::Panel(&nonBoxPanel, "DDCoins", {0, 40}, {820, 300});
    F::Picture(&ddCoins, "DDCoinsIcon", "CoinsGained", {0, 40}, {200, 200});
    engine::Label& ddCoinsAmount = F::Text(&ddCoins, "DDCoinsAmountText", "", {0, -110}, {600, 70}, 44);

    GameObject& coins = F::Panel(&nonBoxPanel, "Coins", {0, 40}, {820, 300});
    engine::Image& coinsImage = F::Picture(&coins, "CoinsImage", "", {0, 40}, {220, 220});
    engine::Label& coinsAmount = F::Text(&coins, "CoinsAmountText", "", {0, -110}, {600, 70}, 44);

    // The card takes the left half (x from -250 to -50) and the two counters the right (80 to
    // 280).
    GameObject& equipment = F::Panel(&nonBoxPanel, "Equipment", {0, 40}, {820, 300});
    GameObject& cardObject = F::Panel(&equipment, "EquipCard", {-150, 0}, {200, 250});
    auto& card = cardObject.AddComponent<DialogCard>();
    // DialogCard tests each handle before use, so a reference forgotten here raises no error; that
    // part of the card just stays unchanged.
    card.Picture = &F::Picture(&cardObject, "Picture", "", {0, 20}, {180, 200});
    card.RarityStrip = &F::Picture(&cardObject, "RarityStrip", "", {0, -110}, {200, 20});
    card.NameText = &F::Text(&cardObject, "NameText", "", {0, 110}, {200, 40}, 24);
    card.LevelText = &F::Text(&cardObject, "LevelText", "", {-80, -90}, {40, 40}, 24);
    card.NotOwnedMark = &F::Panel(&cardObject, "NotOwned", {0, 0}, {200, 250});
    card.CardsGainedText = &F::Text(&cardObject, "CardsGainedText", "", {80, 110}, {60, 40}, 24);
    // The two counters start at "0" and have an animation component each, so they can run
    // independently.
    engine::Label& fillText = F::Text(&equipment, "FillText", "0", {180, 40}, {200, 60}, 40);
    auto& fillAnim = fillText.gameObject().AddComponent<textAnimation1>();
    engine::Label& gainedText = F::Text(&equipment, "CardsGainedAnimText", "0", {180, -40}, {200, 60}, 40);
    auto& gainedAnim = gainedText.gameObject().AddComponent<textAnimation1>();

    GameObject& text = F::Panel(&nonBoxPanel, "Text", {0, 40}, {820, 300});
    engine::Label& content = LocalizedLabel(&text, "ContentText", {0, 0}, {800, 280}, 36);

    GameObject& diamonds = F::Panel(&nonBoxPanel, "Diamonds", {0, 40}, {820, 300});
    F::Picture(&diamonds, "DiamondsIcon", "DiamondsGained", {0, 40}, {200, 200});
    engine::Label& diamondsAmount = F::Text(&diamonds, "DiaondsAmountText", "", {0, -110}, {600, 70}, 44);

    engine::Button& yes = F::ButtonObject(&nonBoxPanel, "YesButton", {0, -240}, {320, 110});
    // The component has to exist before YesVariants runs, which fills its window handles by
    // reference. The host is still inactive here, so adding it early does not wake it half wired.
    auto& dialog = host.AddComponent<ConfirmationDialog>();
    YesVariants(&yes.gameObject(), dialog.WithIcon, dialog.WithoutIcon, "");
    // Icon and price hang below the window that YesVariants has just stored, so they appear and
    // vanish with it; the text of the other variant does the same.
    engine::Image& currency = F::Picture(&dialog.WithIcon->gameObject(), "CurrencyImage", "", {-90, 0}, {64, 64});
    engine::Label& price = F::Text(&dialog.WithIcon->gameObject(), "PriceText", "", {40, 0}, {200, 70}, 40);
    engine::Label& yesText = LocalizedLabel(&dialog.WithoutIcon->gameObject(), "YesText", {0, 0}, {300, 90}, 40);

    // The box layout.
    GameObject& box = F::FullScreen(&root, "Box");
    GameObject& boxPanel = F::Panel(&box, "BoxPanel", {0, 0}, {1000, 700});
    // As on the other panel, the image keeps taps on the box panel from reaching the background
    // button.
    boxPanel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    engine::Image& boxImage = F::Picture(&boxPanel, "BoxImage", "", {-260, 60}, {300, 300});
    engine::Label& boxName = F::Text(&boxPanel, "BoxNameText", "", {0, 290}, {900, 70}, 48);
    engine::Image& stageImage = F::Picture(&boxPanel, "BoxStageImage", "", {120, 200}, {80, 80});
    engine::Label& stageName = F::Text(&boxPanel, "BoxStageName", "", {280, 220}, {300, 50}, 32);
    engine::Label& stageText = F::Text(&boxPanel, "BoxStageText", "", {280, 170}, {300, 50}, 28);
    engine::Label& boxCoins = F::Text(&boxPanel, "BoxCoinsAmount", "", {200, 90}, {300, 60}, 36);
    static const char* const kRows[4] = {"Amateur", "Professional", "Champion", "Legendary"};
    // Rows are 60 apart and 50 high, centred at y = 20, -40, -100 and -160. The last one ends at
    // -185, above the top of the Yes button at -225. Index i ties a row to its amount label in
    // both arrays, while the icon names count from 1.
    for (int i = 0; i < 4; ++i) {
        GameObject& row =
            F::Panel(&boxPanel, std::string("CardsContained") + kRows[i], {200, 20.0f - 60.0f * i}, {400, 50});
        F::Picture(&row, "RarityIcon", std::string("card_rarity_icon_") + std::to_string(i + 1), {-150, 0}, {40, 40});
        dialog.CardsAmount[static_cast<size_t>(i)] = &F::Text(&row, "CardsAmount", "", {50, 0}, {250, 50}, 32);
        dialog.CardsContained[static_cast<size_t>(i)] = &row;
    }
    engine::Button& boxYes = F::ButtonObject(&boxPanel, "BoxYesButton", {0, -280}, {320, 110});
    YesVariants(&boxYes.gameObject(), dialog.BoxWithIcon, dialog.BoxWithoutIcon, "Box");
    // This picture is fixed, so the dialog gets no handle to it, unlike CurrencyImage in the
    // general layout.
    F::Picture(&dialog.BoxWithIcon->gameObject(), "BoxCurrencyImage", "DiamondIcon", {-90, 0}, {64, 64});
    engine::Label& boxPrice = F::Text(&dialog.BoxWithIcon->gameObject(), "BoxPriceText", "", {40, 0}, {200, 70}, 40);
    F::Text(&dialog.BoxWithoutIcon->gameObject(), "BoxFreeText", "FREE", {0, 0}, {300, 90}, 40);

    // The input blocker of the card count-up: over the whole screen and every layout, so
    // that no tap, beside the panel or on it, can close the dialog while it counts.
    UIWindow& block = F::Window(&root, "Block", {0, 0}, {1920, 1080}, false);
    engine::RectTransform::Of(block.gameObject()).Stretch();
    // The image is there to catch taps; its zero alpha keeps the layouts below visible.
    auto& blocker = block.gameObject().AddComponent<engine::Image>();
    blocker.sprite = engine::MakeSprite("Blocker");
    blocker.color = {0.0f, 0.0f, 0.0f, 0.0f};

    // The four Yes-button windows and the two row arrays were stored above. Whatever the component
    // needs on waking must be set before the host is activated below.
    dialog.BackgroundButton = &background;
    dialog.YesButton = &yes;
    dialog.BoxYesButton = &boxYes;
    dialog.TopicText = &topic;
    dialog.ContentText = &content;
    dialog.PriceText = &price;
    dialog.BoxPriceText = &boxPrice;
    dialog.YesText = &yesText;
    dialog.DDCoins = &ddCoins;
    dialog.Root = &root;
    dialog.Coins = &coins;
    dialog.Equipment = &equipment;
    dialog.Diamonds = &diamonds;
    dialog.Text = &text;
    dialog.Block = &block;
    dialog.Box = &box;
    dialog.NonBox = &nonBox;
    // These two refer to the visible panels, whereas Box and NonBox are the full-screen layouts
    // around them.
    dialog.BoxTransform = &boxPanel;
    dialog.NonBoxTransform = &nonBoxPanel;
    dialog.EquipCard = &card;
    dialog.CoinsImage = &coinsImage;
    dialog.BoxImage = &boxImage;
    dialog.BoxStageImage = &stageImage;
    dialog.CurrencyImage = &currency;
    dialog.CoinsAmountText = &coinsAmount;
    dialog.DDCoinsAmountText = &ddCoinsAmount;
    dialog.DiaondsAmountText = &diamondsAmount;
    dialog.BoxNameText = &boxName;
    dialog.BoxStageName = &stageName;
    dialog.BoxStageText = &stageText;
    dialog.BoxCoinsAmount = &boxCoins;
    dialog.FillTextAnim = &fillAnim;
    dialog.CardsGainedAnim = &gainedAnim;
    // The root must still be active here. Switched off first, the components below it would wake
    // only when the dialog is first opened.
    host.SetActive(true);  // everything wakes once, then the dialog closes
    root.SetActive(false);
    return dialog;
}
