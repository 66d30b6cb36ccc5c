/*
 * Builds interface objects in code and returns references, so callers can go on configuring what
 * they get. Most builders start from Panel or FullScreen, which create the object and set its
 * rectangle, and then add components. Pin, Span and EdgeBar rework the anchors of an existing
 * object, using parent sizes measured in the reference layout. Child order matters where pieces
 * overlap: backdrops are moved to the start of the sibling list so that panels are drawn over
 * them.
 */
#include "presentation/ui_factory.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "presentation/localized_text.h"
#include "presentation/ui_window.h"

engine::GameObject& UiFactory::Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size) {
    // The short form anchors at the parent's centre, so `position` is an offset from there.
    return Panel(parent, name, {0.5f, 0.5f}, position, size);
}

engine::GameObject& UiFactory::Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                     engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(o).Set(anchor, position, size);
    return o;
}

engine::Canvas& UiFactory::RootCanvas(engine::GameObject& object) {
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = kReferenceResolution;
    scaler.screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    // The canvas is the whole window: its rectangle follows the screen, divided by the scale.
    engine::RectTransform::Of(object).Stretch();
    return canvas;
}

engine::GameObject& UiFactory::FullScreen(engine::GameObject* parent, const std::string& name) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(o).Stretch();
    return o;
}

engine::Image& UiFactory::Background(engine::GameObject* parent, const std::string& name, const std::string& sprite) {
    engine::GameObject& o = FullScreen(parent, name);
    auto& image = o.AddComponent<engine::Image>();
    // A background is decoration and must not catch taps meant for controls.
    image.raycastTarget = false;
    // An empty name assigns no sprite and leaves the image as it was created.
    if (!sprite.empty()) image.sprite = engine::MakeSprite(sprite, kReferenceResolution.x, kReferenceResolution.y);
    return image;
}

namespace {

// The size the parent has in the reference layout: a parent that stretches (a full-screen panel,
// a root canvas) is the reference screen, a fixed one its own size.
engine::Vector2 ReferenceSizeOf(const engine::GameObject& object) {
    const engine::GameObject* parent = object.parent();
    const engine::RectTransform* p = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the answer is the reference resolution, which also ends the
    // recursion below at the root.
    if (!p) return UiFactory::kReferenceResolution;
    engine::Vector2 size = p->sizeDelta;
    for (int axis = 0; axis < 2; ++axis)
        if (p->anchorMin[axis] != p->anchorMax[axis]) {
            // Stretched along this axis: its reference size is that of its own parent, less the insets.
            const engine::Vector2 above = ReferenceSizeOf(*parent);
            // For a parent anchored from 0 to 1 with a sizeDelta of -100, under one 1200 wide,
            // this gives 1200 * 1 - 100 = 1100.
            size[axis] = above[axis] * (p->anchorMax[axis] - p->anchorMin[axis]) + p->sizeDelta[axis];
        }
    return size;
}

}  // namespace

// Moves the anchor to a single point while the object keeps its place in the reference layout.
// sizeDelta stays unchanged, so the object should have a fixed size, not a stretched one.
engine::GameObject& UiFactory::Pin(engine::GameObject& object, engine::Vector2 anchor) {
    engine::RectTransform& r = engine::RectTransform::Of(object);
    // Must be computed before the anchors are overwritten. Moving from the centre to the top edge
    // of a parent 1000 high turns a y of 400 into 400 + (0.5 - 1) * 1000 = -100.
    const engine::Vector2 offset = r.anchoredPosition() + (r.anchorMin - anchor) * ReferenceSizeOf(object);
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.SetAnchoredPosition(offset);
    r.Layout();
    return object;
}

engine::GameObject& UiFactory::EdgeBar(engine::GameObject& object, bool top) {
    // Pin has to come before Span: it sets both anchors to one point and would undo the horizontal
    // stretch.
    Pin(object, {0.5f, top ? 1.0f : 0.0f});
    return Span(object);
}

// Stretches a fixed-width object across its parent, keeping its reference width; on a wider parent
// it grows by the same amount. Call it once per object, since a second call would subtract the
// parent's width again.
engine::GameObject& UiFactory::Span(engine::GameObject& object) {
    engine::RectTransform& r = engine::RectTransform::Of(object);
    const float width = ReferenceSizeOf(object).x;
    r.anchorMin.x = 0.0f;
    r.anchorMax.x = 1.0f;
    // Between spread anchors, sizeDelta is the difference from the parent's width: 1000 wide in a
    // parent of 1200 becomes -200.
    r.sizeDelta.x -= width;
    r.Layout();
    return object;
}

engine::Label& UiFactory::Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vector2 position, engine::Vector2 size, float fontSize) {
    return Text(parent, name, text, {0.5f, 0.5f}, position, size, fontSize);
}

engine::Label& UiFactory::Text(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, float fontSize) {
    auto& label = Panel(parent, name, anchor, position, size).AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    return label;
}

engine::Image& UiFactory::Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vector2 position, engine::Vector2 size) {
    auto& image = Panel(parent, name, position, size).AddComponent<engine::Image>();
    image.raycastTarget = false;
    if (!sprite.empty()) image.sprite = engine::MakeSprite(sprite, size.x, size.y);
    return image;
}

engine::Button& UiFactory::ButtonObject(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                        engine::Vector2 size) {
    engine::GameObject& o = Panel(parent, name, position, size);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("ButtonBackground", size.x, size.y);
    return o.AddComponent<engine::Button>();
}

engine::Toggle& UiFactory::Switch(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size) {
    engine::GameObject& o = Panel(parent, name, position, size);
    o.AddComponent<engine::Image>().sprite = engine::MakeSprite("SwitchBackground", size.x, size.y);
    auto& toggle = o.AddComponent<engine::Toggle>();
    // The mark takes 80 percent of the switch: a 100 by 50 switch gets an 80 by 40 mark, centred.
    engine::GameObject& mark = Panel(&o, "Checkmark", {0, 0}, size * 0.8f);
    auto& markImage = mark.AddComponent<engine::Image>();
    // Taps on the mark go to the switch underneath it.
    markImage.raycastTarget = false;
    markImage.sprite = engine::MakeSprite("Checkmark");
    mark.SetActive(false);
    toggle.graphic = &mark;
    return toggle;
}

engine::Toggle& UiFactory::Tab(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size) {
    engine::Toggle& toggle = Switch(parent, name, position, size);
    // The mark is the switch's first child: the caption added after it is drawn over it.
    engine::GameObject& mark = *toggle.graphic.Get();
    // A tab's mark fills the whole face instead of the 80 percent that Switch gives it.
    engine::RectTransform::Of(mark).Stretch();
    // Switch has just added this image, so the lookup is used without a null test.
    mark.GetComponent<engine::Image>()->sprite = engine::MakeSprite("SelectedDiscipline", size.x, size.y);
    return toggle;
}

engine::Image& UiFactory::ModalBackdrop(engine::GameObject& parent, Backdrop style) {
    engine::GameObject& o = engine::GameObject::Create(kModalBackdrop, &parent);
    engine::RectTransform::Of(o).Stretch();
    // First among its siblings: drawn under the modal's panels, and the last to be asked for a tap.
    o.transform().SetSiblingIndex(0);
    engine::Image& image = o.AddComponent<engine::Image>();
    // Dim is 80 percent opaque, so the content behind stays faintly visible; other styles get a
    // fully opaque colour.
    image.color = style == Backdrop::Dim ? engine::Color{0.04f, 0.06f, 0.1f, 0.8f}
                                         : engine::Color{196.0f / 255.0f, 208.0f / 255.0f, 224.0f / 255.0f, 1.0f};
    // The backdrop catches taps that miss the modal's panels, so they do not reach the controls it
    // covers.
    image.raycastTarget = true;
    return image;
}

engine::Image& UiFactory::ModalScreenBackground(engine::GameObject& screen, const std::string& sprite) {
    ModalBackdrop(screen, kHidden);
    engine::GameObject& o = engine::GameObject::Create(sprite, &screen);
    engine::RectTransform::Of(o).Stretch();
    // Index 0 belongs to the backdrop just made. At 1 the picture is drawn over it but under the
    // screen's other children, even if those were added earlier.
    o.transform().SetSiblingIndex(1);
    engine::Image& image = o.AddComponent<engine::Image>();
    image.sprite = engine::MakeSprite(sprite);
    // The picture lets taps through to the backdrop, which is there to take them.
    image.raycastTarget = false;
    return image;
}

UIWindow& UiFactory::Window(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, bool startShown) {
    engine::GameObject& o = Panel(parent, name, position, size);
    o.AddComponent<engine::CanvasGroup>();
    auto& window = o.AddComponent<UIWindow>();
    // A window that starts shown gets its visual state applied right here; StartingState records
    // the choice in both cases.
    if (startShown) window.ApplyVisualState(WindowStatus::Shown, false);
    window.StartingState = startShown ? WindowStatus::Shown : WindowStatus::Hidden;
    return window;
}

// The component goes on the label's own object, and the label is returned so that this call can
// wrap a Text call, as InactivityWindow does.
engine::Label& UiFactory::Localized(engine::Label& label, const std::string& key) {
    LocalizedText& text = label.gameObject().AddComponent<LocalizedText>();
    text.key = key;
    text.textComponent = &label;
    return label;
}

engine::Button& UiFactory::Captioned(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                     engine::Vector2 position, engine::Vector2 size, float fontSize) {
    engine::Button& button = ButtonObject(parent, name, position, size);
    // The caption is a centred child of the button's own size, so its text area covers the whole
    // face.
    Text(&button.gameObject(), "Text", caption, {0, 0}, size, fontSize);
    return button;
}

// Builds the whole window and hands back the parts a caller needs: the text is still empty and the
// reload button has no listener yet.
UiFactory::ReloadWindow UiFactory::InactivityWindow(engine::GameObject& parent) {
    engine::GameObject& window = FullScreen(&parent, "InactivityWindow");
    ModalBackdrop(window);
    engine::GameObject& panel = Panel(&window, "InactivityPanel", {0, 0}, {900, 500});
    panel.AddComponent<engine::Image>().sprite = engine::MakeSprite("DialogPanel");
    ReloadWindow built;
    built.window = &window;
    built.text = &Text(&panel, "InactivityText", "", {0, 60}, {820, 300}, 34.0f);
    built.reload = &ButtonObject(&panel, "ReloadButton", {0, -170}, {300, 100});
    Localized(Text(&built.reload->gameObject(), "Text", "Reload", {0, 0}, {300, 100}, 36.0f), "reload");
    // Switched off once everything is in place; the caller activates the returned window when it
    // is wanted.
    window.SetActive(false);
    return built;
}
