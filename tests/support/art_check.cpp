/*
 * Finds visible images for which the data folder holds no picture, and turns the findings into
 * text for a failure message. SpritesWithoutArt starts at each active UI root; Visit then goes
 * down the tree, handing the accumulated opacity and path from parent to child. Names are checked
 * against a set built from the data folder on first use and kept for the rest of the process, so
 * files added later are not seen.
 */
#include "support/art_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>

#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

namespace {

// The names the window's sprite cache answers to: each picture's stem and every longer tail of
// its path ("btn-next", "buttons/btn-next", "images/buttons/btn-next").
const std::set<std::string>& PictureNames() {
    static const std::set<std::string> names = [] {
        namespace fs = std::filesystem;
        std::set<std::string> found;
        const fs::path root = engine::Paths::DataRoot();
        std::error_code ec;
        // The error-code overloads end the loop instead of throwing when the folder is missing or
        // unreadable.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string ext = it->path().extension().string();
            // tolower is undefined for negative values, hence the unsigned char; ".PNG" then
            // counts as ".png".
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg" && ext != ".bmp") continue;
            fs::path rel = it->path().lexically_relative(root);
            rel.replace_extension();
            std::string key;
            // Goes from the last part to the first and leaves at begin(), before the decrement
            // could step in front of it.
            for (auto part = std::prev(rel.end());; --part) {
                key = key.empty() ? part->string() : part->string() + "/" + key;
                found.insert(key);
                if (part == rel.begin()) break;
            }
        }
        return found;
    }();
    return names;
}

// An object counts as inside itself.
bool Inside(const engine::GameObject& o, const engine::GameObject* root) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

void Visit(const engine::GameObject& o, float alpha, const engine::GameObject* within, const std::string& path,
           std::vector<MissingArt>& found) {
    if (!o.IsAlive() || !o.activeSelf()) return;
    // Nested groups multiply: 0.5 within 0.5 gives 0.25, or 0.5 if the inner one ignores its
    // parents.
    if (const auto* g = o.GetComponent<engine::CanvasGroup>())
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (alpha <= 0.01f) return;
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    const auto* rt = o.GetComponent<engine::RectTransform>();
    const auto* image = o.GetComponent<engine::Image>();
    // The filter limits what is reported, not the descent, since the path and opacity come from
    // the ancestors of `within`.
    if (rt && image && image->enabled() && (!within || Inside(o, within))) {
        const engine::ScreenRect r = rt->GetScreenRect();
        // The image's own tint counts for itself only; children receive just the group opacity.
        const bool shown = image->color.a * alpha > 0.01f && image->fillAmount() > 0.0f && r.width > 0.5f &&
                           r.height > 0.5f;
        const engine::SpriteRef& sprite = image->sprite;
        const std::string name = sprite ? sprite->name : std::string();
        // A picture with no sprite at all draws as a plain rectangle of its tint: a coloured panel or
        // bar means to, and so may a white panel under other things; a bare white one is a picture
        // that never came.
        const bool white = image->color.r > 0.95f && image->color.g > 0.95f && image->color.b > 0.95f;
        const bool bare = o.children().empty();
        // Sprites with their own bytes pass. A nameless one is reported only if white and
        // childless, a named one if the set lacks its name.
        if (shown && !(sprite && sprite->encoded) && (name.empty() ? white && bare : !PictureNames().count(name)))
            found.push_back({here, name});
    }
    for (const auto& child : o.children()) Visit(*child, alpha, within, here, found);
}

}  // namespace

std::vector<MissingArt> SpritesWithoutArt(const engine::GameObject* within) {
    std::vector<MissingArt> found;
    for (engine::GameObject* root : engine::Canvas::LoadedRoots())
        if (root->activeInHierarchy()) Visit(*root, 1.0f, within, "", found);
    return found;
}

// Gives an empty string when nothing was found.
std::string Describe(const std::vector<MissingArt>& found) {
    std::string out;
    for (const MissingArt& m : found) out += "  " + m.path + " shows sprite \"" + m.sprite + "\", which has no art\n";
    return out;
}

}  // namespace testing_support
