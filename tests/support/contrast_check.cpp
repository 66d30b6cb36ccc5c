/*
 * Finds labels that are hard to read by replaying the paint order of the loaded UI. One Walk is
 * shared by all canvas roots: Visit adds the pictures it meets to a growing list, and Check mixes
 * those recorded so far under a label's centre and compares the label's colours with the result.
 * The order therefore carries the meaning: an object's picture is recorded before its own label is
 * checked, and a parent is handled before its children. LowContrastLabels lays out a root before
 * walking it, since the walk reads screen rectangles, and Describe turns the findings into text.
 */
#include "support/contrast_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"

namespace testing_support {

namespace {

// The window's own background, under every screen (render/window.cpp).
const engine::Color kWindowBackground{196.0f / 255.0f, 208.0f / 255.0f, 224.0f / 255.0f, 1.0f};

// Undoes the sRGB curve for one channel in 0 to 1, because luminance is a sum of linear light. A
// channel of 0.5 gives about 0.214, not 0.5.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The three weights add up to 1, so white gives 1 and black gives 0.
float Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// The opacity comes in as `alpha`, already multiplied by the groups' alpha, so `top.a` is not read
// here. The result is opaque, which lets calls be chained from the bottom layer up.
engine::Color Over(engine::Color under, engine::Color top, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a, 1.0f};
}

// The sprites that have art: a picture file of that name anywhere under the data folder, as
// the window looks them up.
std::set<std::string> SpritesWithArt() {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code ec;
    // The error_code forms keep file system errors from throwing. If the data folder cannot be
    // opened the loop does not run and the set stays empty, so each image with a sprite then
    // counts as having no art.
    for (fs::recursive_directory_iterator it(engine::Paths::DataRoot(), fs::directory_options::skip_permission_denied,
                                             ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        // std::tolower needs a value in the unsigned char range, hence the parameter type.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        // Only the bare name is kept, so "ui/coin.PNG" is stored as "coin" and equal names in
        // different folders become one entry.
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp") names.insert(it->path().stem().string());
    }
    return names;
}

bool Contains(const engine::ScreenRect& r, engine::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// A picture already painted; `alpha` is its tint's alpha times that of the groups above it, so
// `color.a` must not be applied again.
struct Drawn {
    engine::ScreenRect rect;
    engine::Color color;
    float alpha;
};

// The state of one pass over all roots. LowContrastLabels fills it by position, so the order of
// the fields matters.
struct Walk {
    float minimum;
    const engine::GameObject* within;
    std::set<std::string> art;
    std::vector<Drawn> drawn;
    std::vector<LowContrast> found;

    // `root` counts as inside itself.
    static bool Inside(const engine::GameObject& o, const engine::GameObject* root) {
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (p == root) return true;
        return false;
    }

    // `alpha` and `clips` describe what the ancestors impose, and `path` names them. Changes made
    // here reach the children but not the siblings: a group at 0.5 inside another at 0.5 draws its
    // content at 0.25.
    void Visit(const engine::GameObject& o, float alpha, const std::vector<engine::ScreenRect>& clips,
               const std::string& path) {
        if (!o.IsAlive() || !o.activeSelf()) return;
        if (const auto* g = o.GetComponent<engine::CanvasGroup>())
            alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
        if (alpha <= 0.001f) return;
        const std::string here = path.empty() ? o.name() : path + "/" + o.name();
        const engine::RectTransform* rect = o.GetComponent<engine::RectTransform>();
        // A copy, so that a scroll list found below clips this object's children only.
        std::vector<engine::ScreenRect> inner = clips;
        if (rect) {
            const engine::ScreenRect r = rect->GetScreenRect();
            if (const auto* image = o.GetComponent<engine::Image>(); image && image->enabled()) {
                // An image filled to 0 paints nothing; any larger fill counts as the full
                // rectangle.
                const float a = image->color.a * alpha * (image->fillAmount() > 0.0f ? 1.0f : 0.0f);
                // The window leaves out a picture as large as the screen that has no art (it would
                // hide everything under it as a blank).
                const bool placeholder = image->sprite && !art.count(image->sprite->name);
                // More than 40% of the screen's area counts as screen-sized: on 1000 by 500,
                // anything above 200,000 square units. An image without a sprite is a plain colour
                // panel and is recorded at any size.
                const bool screenSized = r.width * r.height > 0.4f * static_cast<float>(engine::Screen::width()) *
                                                                  static_cast<float>(engine::Screen::height());
                if (a > 0.001f && r.width > 0.0f && r.height > 0.0f && !(placeholder && screenSized))
                    drawn.push_back({r, image->color, a});
            }
            if (const auto* label = o.GetComponent<engine::Label>(); label && label->enabled())
                Check(o, *label, r, alpha, clips, here);
            // The children are cut to the viewport, or to the list's own rectangle when no
            // viewport is set. The label above was checked against `clips`, since a list does not
            // clip its own object.
            if (const auto* list = o.GetComponent<engine::ScrollList>(); list && list->enabled()) {
                const engine::RectTransform* view = list->viewport.Get();
                inner.push_back(view ? view->GetScreenRect() : r);
            }
        }
        for (const auto& child : o.children()) Visit(*child, alpha, inner, here);
    }

    void Check(const engine::GameObject& o, const engine::Label& label, const engine::ScreenRect& r, float alpha,
               const std::vector<engine::ScreenRect>& clips, const std::string& path) {
        if (label.PlainText().find_first_not_of(" \n\t") == std::string::npos) return;
        // The filter sits here and not in Visit, because pictures outside `within` can still lie
        // under its labels.
        if (within && !Inside(o, within)) return;
        // A text on its way in or out is not read yet.
        if (label.color.a * alpha < 0.5f || r.width < 1.0f || r.height < 1.0f) return;
        const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(engine::Screen::width()) ||
            centre.y > static_cast<float>(engine::Screen::height()))
            return;
        // Nested lists add up: the centre must lie in all the clips, or the label is scrolled out
        // of view.
        for (const engine::ScreenRect& clip : clips)
            if (!Contains(clip, centre)) return;
        engine::Color under = kWindowBackground;
        // Goes from the earliest picture to the latest, so an opaque one hides whatever was mixed
        // before it.
        for (const Drawn& d : drawn)
            if (Contains(d.rect, centre)) under = Over(under, d.color, d.alpha);
        // Rich text may change colour midway, so the runs are judged separately; sprite runs and
        // blank runs have no letters to read.
        std::vector<engine::Color> colors;
        if (label.richText) {
            for (const engine::RichText::Run& run : label.Runs())
                if (run.sprite < 0 && run.text.find_first_not_of(" \n\t") != std::string::npos)
                    colors.push_back(run.color ? *run.color : label.color);
        }
        // Plain text, or rich text without a readable run, is judged by the label's own colour.
        if (colors.empty()) colors.push_back(label.color);
        for (const engine::Color& c : colors) {
            // A see-through letter takes on part of its background, which lowers its contrast, so
            // the mixed colour is the one compared.
            const engine::Color text = Over(under, c, c.a * alpha);
            const float ratio = ContrastRatio(text, under);
            if (ratio < minimum) {
                // The first failing colour settles it, so a label is reported at most once.
                found.push_back({path, label.PlainText(), text, under, ratio});
                return;
            }
        }
    }
};

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Black on white
// gives 1.05 / 0.05 = 21, and equal colours give 1.
float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<LowContrast> LowContrastLabels(float minimum, const engine::GameObject* within) {
    Walk walk{minimum, within, SpritesWithArt(), {}, {}};
    for (engine::GameObject* root : engine::Canvas::LoadedRoots()) {
        if (!root->activeInHierarchy()) continue;
        // Roots with neither component are not UI trees and have no rectangles to compare.
        if (!root->GetComponent<engine::Canvas>() && !root->GetComponent<engine::RectTransform>()) continue;
        engine::RectTransform::Layout(*root);
        walk.Visit(*root, 1.0f, {}, "");
    }
    return walk.found;
}

std::string Describe(const std::vector<LowContrast>& found) {
    std::ostringstream out;
    // Rounds to the nearest of 0 to 255, so a channel of 0.5 prints as 128.
    auto rgb = [](engine::Color c) {
        return std::to_string(static_cast<int>(std::lround(c.r * 255))) + "," +
               std::to_string(static_cast<int>(std::lround(c.g * 255))) + "," +
               std::to_string(static_cast<int>(std::lround(c.b * 255)));
    };
    for (const LowContrast& f : found)
        out << f.path << " \"" << f.text.substr(0, 40) << "\": " << rgb(f.color) << " on " << rgb(f.under)
            << ", ratio " << f.ratio << "\n";
    return out.str();
}

}  // namespace testing_support
