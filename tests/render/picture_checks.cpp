/*
 * Checks a drawn picture, or the layout behind it, and reports through gtest assertion results.
 * TextShown splits a rectangle's pixels into text and background by colour, cuts the resulting
 * mask to its ink and scores it against masks of the same text drawn by the window at nearby
 * sizes, plain and bold. NothingOutside needs no picture: it walks the object trees of the loaded
 * canvases and compares each visible object's RectOf with the window's size. Rectangles are in
 * whole window pixels, with right and bottom exclusive.
 */
#include "render/picture_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace render_test {

using engine::Color;
using engine::render::Picture;

PixelRect RectOf(const engine::GameObject& object) {
    const auto* r = object.GetComponent<engine::RectTransform>();
    if (!r) return {};
    const engine::ScreenRect s = r->GetScreenRect();
    // The edges are rounded, not the size, so rectangles that share an edge still share it in
    // pixels. With x 10.4 and width 5.2 the edges are 10 and 16, a width of 6, where rounding the
    // width alone gives 5.
    const int x0 = static_cast<int>(std::lround(s.x)), y0 = static_cast<int>(std::lround(s.y));
    return {x0, y0, static_cast<int>(std::lround(s.x + s.width)) - x0,
            static_cast<int>(std::lround(s.y + s.height)) - y0};
}

float Distance(Color a, Color b) {
    const engine::Vector3 d{a.r - b.r, a.g - b.g, a.b - b.b};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Color DominantColor(const Picture& picture, PixelRect rect) {
    // Colours are counted in buckets of 32 steps a channel, so slight shading does not split a
    // background. The result is the first pixel met in the fullest bucket, not an average; an
    // empty rectangle gives Color{0.0f}.
    std::map<int, int> counts;
    std::map<int, Color> sample;
    for (int y = rect.y; y < rect.bottom(); ++y)
        for (int x = rect.x; x < rect.right(); ++x) {
            const Color c = picture.At(x, y);
            const int key =
                (static_cast<int>(c.r * 31) << 10) | (static_cast<int>(c.g * 31) << 5) | static_cast<int>(c.b * 31);
            ++counts[key];
            sample.emplace(key, c);
        }
    int best = -1, most = 0;
    for (const auto& [key, n] : counts)
        if (n > most) {
            most = n;
            best = key;
        }
    return best < 0 ? Color{0.0f} : sample[best];
}

namespace {

struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    // Outside the mask reads as off, which lets Overlap run over the larger of two sizes.
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[static_cast<size_t>(y * w + x)]; }
};

// The mask cut to its ink, with the ink's size.
Mask Crop(const Mask& m) {
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.At(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Mask out;
    // x1 is still -1 when no pixel was on; the empty mask has width 0, which TextShown tests for.
    if (x1 < 0) return out;
    out.w = x1 - x0 + 1;
    out.h = y1 - y0 + 1;
    out.on.resize(static_cast<size_t>(out.w * out.h));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.on[static_cast<size_t>(y * out.w + x)] = m.At(x + x0, y + y0);
    return out;
}

Mask InkOf(engine::render::Window& window, const std::string& text, int size, bool bold) {
    const Picture p = window.TextInk(text, size, bold);
    Mask m{p.width, p.height, {}};
    m.on.resize(static_cast<size_t>(p.width * p.height));
    // The fourth byte is alpha, and At takes any value but zero as ink.
    for (size_t i = 0; i < m.on.size(); ++i) m.on[i] = p.rgba[i * 4 + 3];
    return Crop(m);
}

// Overlap over union of two masks laid on each other at their top-left corners.
float Overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (int y = 0; y < std::max(a.h, b.h); ++y)
        for (int x = 0; x < std::max(a.w, b.w); ++x) {
            const bool p = a.At(x, y), q = b.At(x, y);
            both += p && q;
            either += p || q;
        }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 0.0f;
}

}  // namespace

::testing::AssertionResult TextShown(engine::render::Window& window, const Picture& picture, PixelRect rect,
                                     const std::string& text, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return ::testing::AssertionFailure() << "\"" << text << "\" has no rectangle";
    const Color background = DominantColor(picture, rect);
    // With the two colours this close, the nearest-colour split below could not tell text from
    // background.
    if (Distance(background, color) < 0.2f)
        return ::testing::AssertionFailure() << "\"" << text << "\" is drawn in the colour of what lies behind it";
    Mask drawn{rect.w, rect.h, {}};
    drawn.on.resize(static_cast<size_t>(rect.w * rect.h));
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x) {
            const Color c = picture.At(rect.x + x, rect.y + y);
            drawn.on[static_cast<size_t>(y * rect.w + x)] = Distance(c, color) < Distance(c, background);
        }
    const Mask ink = Crop(drawn);
    if (ink.w == 0)
        return ::testing::AssertionFailure() << "no pixel of \"" << text << "\"'s colour in its rectangle at " << rect.x
                                             << "," << rect.y << " " << rect.w << "x" << rect.h;
    float best = 0.0f;
    for (bool bold : {false, true}) {
        // The size whose ink is as wide as what was drawn: widths grow with the size.
        int lo = 4, hi = 200;
        // Finds the smallest size from 4 to 200 whose ink is at least as wide as the drawn ink, or
        // 200 if none is.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (InkOf(window, text, mid, bold).w < ink.w) lo = mid + 1;
            else hi = mid;
        }
        // The neighbours are tried too, as width alone may settle one size off: for 30 it compares
        // 29, 30 and 31.
        for (int size = std::max(4, lo - 1); size <= lo + 1; ++size)
            best = std::max(best, Overlap(ink, InkOf(window, text, size, bold)));
    }
    if (best < 0.6f)
        return ::testing::AssertionFailure()
               << "the pixels in \"" << text << "\"'s rectangle match its glyphs by only " << best;
    return ::testing::AssertionSuccess();
}

namespace {

// alpha is passed by value, so a group fades only its own subtree: groups of 0.5 inside 0.5 give
// 0.25, unless the inner one ignores its parents.
void Walk(const engine::GameObject& o, float alpha, int width, int height, std::string& out) {
    if (!o.IsAlive() || !o.activeSelf()) return;
    if (const auto* g = o.GetComponent<engine::CanvasGroup>())
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (alpha <= 0.001f) return;
    const auto* label = o.GetComponent<engine::Label>();
    const auto* image = o.GetComponent<engine::Image>();
    const bool shows = (label && label->enabled() && !label->PlainText().empty() && label->color.a > 0.0f) ||
                       (image && image->enabled() && image->color.a > 0.0f && image->fillAmount() > 0.0f);
    if (shows) {
        const PixelRect r = RectOf(o);
        // One pixel of slack on each side allows for rounding: in a window 1920 wide a right edge
        // of 1921 passes and 1922 fails.
        if (r.w > 0 && r.h > 0 && (r.x < -1 || r.y < -1 || r.right() > width + 1 || r.bottom() > height + 1))
            out += "  " + o.name() + " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                   std::to_string(r.w) + "x" + std::to_string(r.h) + "\n";
    }
    for (const auto& child : o.children()) Walk(*child, alpha, width, height, out);
}

}  // namespace

::testing::AssertionResult NothingOutside(int width, int height) {
    std::string out;
    for (const engine::GameObject* root : engine::Canvas::LoadedRoots())
        if (root->activeInHierarchy() && root->GetComponent<engine::RectTransform>())
            Walk(*root, 1.0f, width, height, out);
    if (out.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn outside the " << width << "x" << height << " window:\n" << out;
}

}  // namespace render_test
