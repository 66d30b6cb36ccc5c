#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
class Toggle;
}  // namespace engine

class LocalizedText;

// One tab of the shop. Pressing it snaps the shop to its section; while the player
// scrolls, it marks itself selected when its section has reached the view's origin and
// the next one has not.
class ShopButtonScript : public engine::Component {
public:
    int ButtonNr = 1;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Label> label;
    engine::Handle<LocalizedText> labelText;
    engine::Handle<engine::GameObject> CheckMark;
    bool isSelected = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowText();
    bool isON() const { return isSelected; }
    void Select();
    void Deselect();

    // The label's width when open: its preferred width and 15 units.
    float OpenWidth() const;
    // The label's width while its tab is not selected: the tab's own width less a margin, so
    // every tab says which section it leads to (the selected one opens to its text's width).
    float ClosedWidth() const;

private:
    void TweenWidth(float width);
    engine::ScopedSubscriptions subscriptions_;
    engine::Tween widthTween_;
};
