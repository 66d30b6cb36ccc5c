/*
 * Draws the loaded UI trees with SDL, each object before its children, handing alpha and the clip
 * rectangle down by value. DrawObject turns a rectangle into a screen quad and sends images and
 * labels to DrawQuad or DrawSliced, which offer textures to the sprite cache's Draw first and use
 * SDL when it declines. CoversWindow can run before DrawLoadedScenes; laidOut_ then carries the
 * finished layout over to it. masks_ collects, during one pass, the objects that cut what lies
 * under them.
 */
#include "engine/render/ui_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/direct_blend.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"

namespace engine::render {

namespace {

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SDL_Vertex Vertex(Vector2 p, SDL_Color c, Vector2 uv) { return SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}}; }

// Expects corners in the order top-left, top-right, bottom-right, bottom-left. The strict
// comparisons also turn away mirrored and empty quads, which then take the geometry path in
// DrawQuad.
bool AxisAligned(const Quad& q) {
    return q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x && q[0].x < q[1].x &&
           q[0].y < q[3].y;
}

SDL_Rect Bounds(const Quad& q) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const Vector2& p : q) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Rounds outwards, so partly covered pixels count: 10.2 to 20.1 becomes x 10 with width 11.
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    return SDL_Rect{x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0};
}

SDL_BlendMode FillBlend(SDL_Color c) { return c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

}  // namespace

Quad ScreenQuad(const RectTransform& rect) {
    // World corners: bottom-left, top-left, top-right, bottom-right. Their screen
    // points are the engine's screen rect, rotation and mirroring kept.
    const auto c = rect.GetWorldCorners();
    // Starting at c[1] turns the bottom-left-first order into the top-left-first order that
    // AxisAligned and DrawQuad rely on.
    return {Screen::FromWorld(c[1]), Screen::FromWorld(c[2]), Screen::FromWorld(c[3]), Screen::FromWorld(c[0])};
}

namespace {

// Objects of the game world (skiers, cameras, managers) are no UI; world views draw them.
bool IsUiRoot(const GameObject& root) {
    return root.activeInHierarchy() && (root.GetComponent<Canvas>() || root.GetComponent<RectTransform>());
}

}  // namespace

void UiDrawer::LayOutRoots() {
    // The engine's layout, brought up to date with whatever moved since the last frame.
    for (GameObject* root : Canvas::LoadedRoots())
        if (IsUiRoot(*root)) RectTransform::Layout(*root);
}

// Brings the layout up to date first, since the test reads screen corners. Objects moved between
// this call and DrawLoadedScenes are drawn where they stood here, because the layout is not run
// again.
bool UiDrawer::CoversWindow() {
    LayOutRoots();
    laidOut_ = true;
    for (GameObject* root : Canvas::LoadedRoots())
        if (IsUiRoot(*root) && Covers(*root, 1.0f, 0)) return true;
    return false;
}

// Answers true only when a single opaque picture is found to fill the output; false may also mean
// that the search stopped early.
bool UiDrawer::Covers(const GameObject& o, float alpha, int depth) {
    // Backgrounds stand near the top of their tree; deeper objects are not searched.
    constexpr int kDepth = 3;
    if (!o.IsAlive() || !o.activeSelf()) return false;
    // A group of 0.8 under an alpha of 0.5 gives 0.4, or 0.8 if it ignores its parents. DrawObject
    // uses the same rule, and the two must agree for the answer to match what is drawn.
    if (const auto* g = o.GetComponent<CanvasGroup>()) alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (Byte(alpha) < 255) return false;  // everything below is translucent
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect) {
        const auto* image = o.GetComponent<Image>();
        // Each condition rules out a way for something to show through: missing art, a translucent
        // tint, a partial fill or transparent pixels. Sliced pictures are not considered, even
        // when they would fill the window.
        if (image && image->enabled() && image->sprite && sprites_.HasFile(image->sprite->name) &&
            Byte(image->color.a) == 255 && image->type != ImageType::Filled && image->fillAmount() >= 1.0f &&
            !sprites_.Slices(image->sprite->name) && sprites_.Opaque(sprites_.Get(image->sprite->name))) {
            const Quad q = ScreenQuad(*rect);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            // The whole pixels the copy fills, as the renderer cuts its rectangle.
            const SDL_Rect area =
                SpriteCache::Pixels(SDL_FRect{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y});
            // In a 1280 by 720 output, an area from -2 with width 1284 ends at 1282 and covers the
            // width; one starting at 1 fails.
            if (AxisAligned(q) && area.x <= 0 && area.y <= 0 && area.x + area.w >= w && area.y + area.h >= h)
                return true;
        }
        // What a scroll list or a mask holds is cut to it.
        if (o.GetComponent<ScrollList>() || o.GetComponent<RectMask>()) return false;
    }
    // Roots have depth 0, so four levels are tested, the last without going on to its children.
    if (depth >= kDepth) return false;
    for (const auto& child : o.children())
        if (Covers(*child, alpha, depth + 1)) return true;
    return false;
}

void UiDrawer::DrawLoadedScenes() {
    // The list holds plain pointers to objects met in the previous pass, which may be gone by now.
    masks_.clear();
    if (!laidOut_) LayOutRoots();
    // The flag is good for one drawing only, so a frame without CoversWindow runs the layout
    // itself.
    laidOut_ = false;
    for (GameObject* root : Canvas::LoadedRoots())
        if (IsUiRoot(*root)) DrawObject(*root, 1.0f, Clip{});
    // The clip is renderer state and would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiDrawer::ApplyClip(const Clip& clip) { SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr); }

// Paints in the order image, label, children, so later things lie on top. `alpha` and `clip` are
// copies, so what one object changes does not reach its siblings.
void UiDrawer::DrawObject(const GameObject& o, float alpha, Clip clip) {
    if (!o.IsAlive() || !o.activeSelf()) return;
    if (const auto* g = o.GetComponent<CanvasGroup>()) alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (alpha <= 0.001f) return;  // nothing below shows
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect) {
        const Quad quad = ScreenQuad(*rect);
        if (const auto* image = o.GetComponent<Image>(); image && image->enabled()) {
            Color c = image->color;
            c.a *= alpha;
            const bool placeholder = image->sprite && !sprites_.HasFile(image->sprite->name);
            const SDL_Rect area = Bounds(quad);
            // A picture as large as the screen (a background, a vignette) without its art
            // would hide everything under it, so it is left out.
            const bool screenSized = static_cast<float>(area.w) * static_cast<float>(area.h) >
                                     0.4f * static_cast<float>(Screen::width()) * static_cast<float>(Screen::height());
            // The limit is 40% of the screen's area: on 1280 by 720 that is 368640 pixels, so a
            // missing picture of 800 by 500 is left out while one of 400 by 300 is not.
            if (c.a > 0.001f && !(placeholder && screenSized)) {
                // Without a sprite this stays null, and DrawQuad paints a plain rectangle in the
                // image's colour.
                SDL_Texture* t = image->sprite ? sprites_.Get(image->sprite->name) : nullptr;
                const bool filled = image->type == ImageType::Filled || image->fillAmount() < 1.0f;
                const SpriteCache::Border* slices = image->sprite ? sprites_.Slices(image->sprite->name) : nullptr;
                // Slicing needs the whole, upright picture; in other cases it is stretched as one
                // quad. The last argument is pixels per canvas unit, 1.5 for 300 pixels over 200
                // units, and the size check keeps that division from zero.
                if (t && slices && !filled && AxisAligned(quad) && rect->size().x > 0.0f)
                    DrawSliced(t, quad, c, *slices, (quad[1].x - quad[0].x) / rect->size().x);
                else
                    DrawQuad(t, quad, c, filled ? image->fillAmount() : 1.0f);
                // A plain control gets an edge a shade darker than its face, so that a
                // white button on a white panel still shows where it stands.
                if (!t && o.GetComponent<Selectable>()) DrawEdge(quad, Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a});
            }
        }
        if (const auto* label = o.GetComponent<Label>(); label && label->enabled() && !label->text().empty())
            DrawLabel(o, *rect, quad, alpha);

        // A scroll list shows its content only inside its viewport.
        if (const auto* list = o.GetComponent<ScrollList>(); list && list->enabled()) {
            // The viewport is only noted here; its clip starts when the walk reaches that object.
            // Without a viewport the list itself is the mask and is found by the search just
            // below.
            const RectTransform* view = list->viewport.Get();
            masks_.push_back(view ? &view->gameObject() : &o);
        }
        if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) masks_.push_back(&o);
        // Comes after the object's own image and label, so a mask cuts its children but not
        // itself.
        if (std::find(masks_.begin(), masks_.end(), &o) != masks_.end()) {
            // The clip is an upright rectangle, so a rotated mask cuts to its bounding box.
            SDL_Rect r = Bounds(quad);
            if (clip.on) {
                SDL_Rect both;
                // Nested masks only narrow: 0 to 100 inside 60 to 200 leaves 60 to 100. With
                // nothing left the children are skipped, and the renderer still has the parent's
                // clip.
                if (!SDL_IntersectRect(&clip.rect, &r, &both)) return;  // wholly clipped away
                r = both;
            }
            clip.on = true;
            clip.rect = r;
            ApplyClip(clip);
        }
    }
    // Each child starts from this object's clip: a scroll list or a mask among them cuts only
    // what lies under it, never the siblings drawn after it.
    for (const auto& child : o.children()) {
        DrawObject(*child, alpha, clip);
        // The child may have narrowed the renderer's clip, which does not go back by itself when
        // the call returns.
        ApplyClip(clip);
    }
}

void UiDrawer::DrawLabel(const GameObject&, const RectTransform& rect, const Quad& quad, float alpha) {
    const Label& label = *rect.gameObject().GetComponent<Label>();
    // The quad's top and left edges serve as the text's axes, so a label turns and mirrors with
    // its rectangle.
    const Vector2 u = quad[1] - quad[0];
    const Vector2 v = quad[3] - quad[0];
    const float w = glm::length(u), h = glm::length(v);
    const Vector2 size = rect.size();
    // Keeps the divisions by w, h and size.x below away from zero.
    if (w < 1.0f || h < 1.0f || size.x <= 0.0f) return;
    const float scale = w / size.x;
    const TextCache::Layout& layout = text_.LayOut(label, w, h, scale);
    const Vector2 ux = u / w, vy = v / h;
    for (const TextCache::Piece& p : layout.pieces) {
        Color c = p.ownColor ? p.color : label.color;
        // A run's own colour replaces the label's, so the label's alpha is multiplied in
        // separately: label 0.5, run 1 and group 0.8 give 0.4. Other words already carry it in
        // `c`, hence the factor 1.
        c.a *= alpha * (p.ownColor ? label.color.a : 1.0f);
        // Maps layout pixels onto the screen. Turned a quarter, with ux (0, 1) and vy (-1, 0), a
        // piece at (10, 5) lands at (-5, 10) from the quad's first corner.
        const Vector2 tl = quad[0] + ux * p.x + vy * p.y;
        const Quad piece{tl, tl + ux * p.w, tl + ux * p.w + vy * p.h, tl + vy * p.h};
        DrawQuad(p.texture, piece, c);
    }
}

void UiDrawer::DrawEdge(const Quad& q, Color color) {
    const float w = glm::length(q[1] - q[0]), h = glm::length(q[3] - q[0]);
    // With strips of 2 pixels on each side, this leaves at least 4 pixels of the face visible.
    if (w < 8.0f || h < 8.0f) return;
    const Vector2 u = (q[1] - q[0]) / w * 2.0f, v = (q[3] - q[0]) / h * 2.0f;
    DrawQuad(nullptr, {q[0], q[1], q[1] + v, q[0] + v}, color);
    DrawQuad(nullptr, {q[3] - v, q[2] - v, q[2], q[3]}, color);
    // The side strips leave out the top and bottom ones, so corners of a translucent edge are not
    // blended twice.
    DrawQuad(nullptr, {q[0] + v, q[0] + v + u, q[3] - v + u, q[3] - v}, color);
    DrawQuad(nullptr, {q[1] + v - u, q[1] + v, q[2] - v, q[2] - v - u}, color);
}

// `border` holds left, top, right and bottom in picture pixels, and `q` must be axis-aligned,
// since only its extents are read.
void UiDrawer::DrawSliced(SDL_Texture* texture, const Quad& q, Color color, const std::array<int, 4>& border,
                          float scale) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Borders wider than the picture (a broken manifest) shrink to what it has.
    float l = static_cast<float>(border[0]), t = static_cast<float>(border[1]);
    float r = static_cast<float>(border[2]), b = static_cast<float>(border[3]);
    // For a picture 20 wide, borders of 15 and 10 both become 10; the middle column is then empty
    // and skipped in the loop.
    if (l + r > static_cast<float>(tw)) l = r = static_cast<float>(tw) / 2.0f;
    if (t + b > static_cast<float>(th)) t = b = static_cast<float>(th) / 2.0f;
    // The corners keep their size on the canvas (picture pixels as canvas units), and
    // shrink together where the rectangle is smaller than two of them.
    const float w = q[1].x - q[0].x, h = q[3].y - q[0].y;
    // At scale 1.5, borders of 10 and 10 want 30 pixels; a width of 24 lowers the factor to 1.2,
    // so each corner gets 12. Without borders the division is avoided.
    const float kx = std::min(scale, (l + r) > 0.0f ? w / (l + r) : scale);
    const float ky = std::min(scale, (t + b) > 0.0f ? h / (t + b) : scale);
    const float srcX[4] = {0.0f, l, static_cast<float>(tw) - r, static_cast<float>(tw)};
    const float srcY[4] = {0.0f, t, static_cast<float>(th) - b, static_cast<float>(th)};
    // Whole pixels, so that neighbouring slices share their edges and no seam shows between them.
    const float dstX[4] = {std::round(q[0].x), std::round(q[0].x + l * kx), std::round(q[1].x - r * kx),
                           std::round(q[1].x)};
    const float dstY[4] = {std::round(q[0].y), std::round(q[0].y + t * ky), std::round(q[3].y - b * ky),
                           std::round(q[3].y)};
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Colour and alpha modulation stay on the texture between draws, so they are set again for
    // every use.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SetTextureBlend(texture, c);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Remembers the mode just chosen, so the SDL copy below uses it whatever mode the texture has
    // after the sprite cache's attempt.
    SDL_GetTextureBlendMode(texture, &blend);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int sw = static_cast<int>(std::lround(srcX[col + 1] - srcX[col]));
            const int sh = static_cast<int>(std::lround(srcY[row + 1] - srcY[row]));
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
            if (sw <= 0 || sh <= 0 || dw <= 0.0f || dh <= 0.0f) continue;
            const SDL_Rect src{static_cast<int>(std::lround(srcX[col])), static_cast<int>(std::lround(srcY[row])), sw,
                               sh};
            const SDL_Rect dst{static_cast<int>(dstX[col]), static_cast<int>(dstY[row]), static_cast<int>(dw),
                               static_cast<int>(dh)};
            if (!sprites_.Draw(texture, src, dst, c)) {
                SDL_SetTextureBlendMode(texture, blend);
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            }
        }
    }
}

// Blending is skipped only if both the tint and the picture are opaque; either one being
// translucent needs what lies underneath.
void UiDrawer::SetTextureBlend(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureBlendMode(texture, color.a == 255 && sprites_.Opaque(texture) ? SDL_BLENDMODE_NONE
                                                                                 : SDL_BLENDMODE_BLEND);
}

// `fill` keeps the left share of the quad, clamped to 0 to 1; at zero nothing is drawn.
void UiDrawer::DrawQuad(SDL_Texture* texture, const Quad& q, Color color, float fill) {
    fill = Mathf::Clamp01(fill);
    if (fill <= 0.0f) return;
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (c.a == 0) return;  // nothing would change
    // Set before the paths split, because both the plain rectangle and the untextured triangles
    // use the renderer's blend mode.
    if (!texture) SDL_SetRenderDrawBlendMode(renderer_, FillBlend(c));
    if (AxisAligned(q)) {
        const SDL_FRect dst{q[0].x, q[0].y, (q[1].x - q[0].x) * fill, q[3].y - q[0].y};
        if (!texture) {
            // A large translucent fill (a modal screen's backdrop) blends faster directly.
            if (c.a < 255 && direct_ && dst.w * dst.h >= static_cast<float>(DirectBlend::kMinArea) &&
                direct_->FillRect(SpriteCache::Pixels(dst), c))
                return;
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The source is cut by the same share as the target, so the picture is cropped, not
        // squeezed: 64 wide at 0.25 reads 16. At least one column is read, as a tiny fill would
        // round to zero.
        const SDL_Rect src{0, 0,
                           fill < 1.0f ? std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))) : tw,
                           th};
        // This attempt works on whole pixels; the SDL copy after it keeps the fractional
        // rectangle.
        if (sprites_.Draw(texture, src, SpriteCache::Pixels(dst), c)) return;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SetTextureBlend(texture, c);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // Rotated or mirrored: two triangles.
    const Vector2 tr = q[0] + (q[1] - q[0]) * fill;
    // Both right-hand corners move along their own edges, so a partial fill follows the rotation,
    // and the texture coordinates stop at `fill` to match.
    const Vector2 br = q[3] + (q[2] - q[3]) * fill;
    const SDL_Vertex vertices[4] = {Vertex(q[0], c, {0, 0}), Vertex(tr, c, {fill, 0}), Vertex(br, c, {fill, 1}),
                                    Vertex(q[3], c, {0, 1})};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // The vertices carry the tint on this path, so the modulation left by an earlier copy is
        // set back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SetTextureBlend(texture, c);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

}  // namespace engine::render
