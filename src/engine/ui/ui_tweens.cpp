// The tween shortcuts on UI elements (declared with the others in engine/tween.h),
// kept here so that the tween core knows nothing of the UI.

#include "engine/handle.h"
#include "engine/tween.h"
#include "engine/tween_kinds.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using namespace tween_detail;

Tween Tweens::MoveAnchored(RectTransform& rect, Vector2 end, float duration) {
    Handle<RectTransform> h(&rect);
    return MakeValue<Vector2>([h] { return h ? h->anchoredPosition() : Vector2(0.0f); },
                              [h](Vector2 v) {
                                  if (h) h->SetAnchoredPosition(v);
                              },
                              end, duration, &rect);
}

Tween Tweens::Fade(CanvasGroup& group, float end, float duration) {
    Handle<CanvasGroup> h(&group);
    return MakeValue<float>([h] { return h ? h->alpha : 0.0f; },
                            [h](float v) {
                                if (h) h->alpha = v;
                            },
                            end, duration, &group);
}

Tween Tweens::Fade(Graphic& graphic, float end, float duration) {
    Handle<Graphic> h(&graphic);
    return MakeValue<float>([h] { return h ? h->color.a : 0.0f; },
                            [h](float v) {
                                if (h) h->color.a = v;
                            },
                            end, duration, &graphic);
}

Tween Tweens::ColorTo(Graphic& graphic, Color end, float duration) {
    Handle<Graphic> h(&graphic);
    return MakeValue<Vector4>([h] { return h ? h->color : Color(1.0f); },
                              [h](Vector4 v) {
                                  if (h) h->color = v;
                              },
                              end, duration, &graphic);
}

Tween Tweens::FillAmount(Image& image, float end, float duration) {
    Handle<Image> h(&image);
    return MakeValue<float>([h] { return h ? h->fillAmount() : 0.0f; },
                            [h](float v) {
                                if (h) h->SetFillAmount(v);
                            },
                            end, duration, &image);
}

}  // namespace engine
