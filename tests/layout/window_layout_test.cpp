// Every screen the shipped scripts reach, at a 16:9, a 4:3 and a 21:9 window: the client runs
// each script headless against its fake server with the screen at that size, and every half
// second of game time the UI trees are looked at as the window would draw them. A fault is one
// that lasts from one look to the next (a window sliding in is not one):
//  - an active, visible control whose rectangle leaves the window;
//  - a visible text whose rectangle leaves the window;
//  - two visible texts whose inked lines overlap, where nothing drawn between them hides the lower;
//  - a shown ModalBackdrop that does not cover the whole window;
//  - two active controls that overlap where nothing drawn between them hides the lower whole, so
//    that a tap meant for one may land on the other (a small badge on a control's corner may);
//  - a text partly covered by a picture drawn after it;
//  - a button that shows only its bare face, with no caption or picture on it;
//  - a control cut by a scroll list's viewport along the axis the list does not scroll;
//  - a text below a contrast of 4.5 against what is drawn under it;
//  - the player's top bar (avatar, name, trophies, currencies) partly or wholly under a picture
//    drawn after it, other than a modal's;
//  - a shown picture whose sprite has no art, which the window draws as a blank square.
// What a scroll list's viewport or a RectMask cuts away is not seen.
// And each script must still pass at that size.
//
// The race screen has its own test of the same kind (tests/race): the race scene is left out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_dump.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "layout/script_servers.h"
#include "support/art_check.h"
#include "support/client_fixture.h"
#include "support/contrast_check.h"

namespace layout_test {
namespace {

using engine::GameObject;
using engine::ScreenRect;

struct WindowShape {
    const char* name;
    int width, height;
};

const WindowShape kShapes[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"21x9", 2520, 1080}};

// Pixels a rectangle may stand out of the window by rounding alone.
constexpr float kSlack = 1.0f;
// Inked lines that share less than this many pixels each way only touch.
constexpr float kTouch = 2.0f;
// A control smaller than this either way (reference canvas pixels) is a badge, which may sit on a
// bigger control's corner.
constexpr float kBadge = 64.0f;

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.width >= inner.x + inner.width - kSlack &&
           outer.y + outer.height >= inner.y + inner.height - kSlack;
}

std::string Describe(const ScreenRect& r) {
    std::ostringstream out;
    out << static_cast<int>(std::lround(r.x)) << "," << static_cast<int>(std::lround(r.y)) << " "
        << static_cast<int>(std::lround(r.width)) << "x" << static_cast<int>(std::lround(r.height));
    return out.str();
}

// A glow or sparkle over what it lights up, a reward icon on its way into the top bar, or the
// tutorial's pointer: drawn over other things on purpose.
bool Passing(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        const std::string& name = p->name();
        if (name == "AddRewardsAnimation" || (name.size() > 6 && name.compare(name.size() - 6, 6, "Effect") == 0))
            return true;
        // The tutorial's pointers and panels lie over the screen it teaches.
        if (name.rfind("Tutorial", 0) == 0 && name != "TutorialManager") return true;
    }
    return false;
}

// Whether `o` is `outer` or lies under it.
bool Within(const GameObject& o, const GameObject& outer) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &outer) return true;
    return false;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// One thing the window draws, in drawing order.
struct Drawn {
    const GameObject* object;
    ScreenRect rect;  // as drawn, cut to the scroll viewports above it
    enum Kind { Picture, Text } kind;
    float alpha;
    ScreenRect ink;      // Text: the line's inked box (an estimate: DejaVu Sans averages 0.55 em a letter)
    bool plain = false;  // Picture: the bare face of a button or a switch, which says nothing by itself
};

// The UI trees as the window would draw them: visible objects only, with their effective alpha.
class Walk {
public:
    std::vector<Drawn> drawn;
    struct Control {
        const GameObject* object;
        ScreenRect rect;
        size_t drawnBefore;   // the count of things drawn before the control's own picture
        size_t drawnAfter;    // and before what is drawn after it
        size_t drawnEnd = 0;  // the count once its children are drawn
    };
    std::vector<Control> controls;
    // Controls that a scroll list's viewport cuts along an axis it does not scroll: no drag brings them whole.
    struct Cut {
        const GameObject* object;
        ScreenRect whole, shown;
    };
    std::vector<Cut> cut;
    std::vector<std::pair<const GameObject*, ScreenRect>> backdrops;

    void Root(GameObject& root) {
        if (!root.activeInHierarchy()) return;
        if (!root.GetComponent<engine::Canvas>() && !root.GetComponent<engine::RectTransform>()) return;
        engine::RectTransform::Layout(root);
        Object(root, 1.0f, std::nullopt, 0);
    }

private:
    // `fixed`: the axes a scroll list above cuts without scrolling them (1: across, 2: up and down).
    void Object(const GameObject& o, float alpha, std::optional<ScreenRect> clip, int fixed) {
        if (!o.IsAlive() || !o.activeSelf()) return;
        if (const auto* g = o.GetComponent<engine::CanvasGroup>())
            alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
        if (alpha <= 0.01f) return;
        const auto* rt = o.GetComponent<engine::RectTransform>();
        if (rt) {
            ScreenRect rect = rt->GetScreenRect();
            const ScreenRect whole = rect;
            if (clip) rect = Intersect(rect, *clip);
            const bool shows = rect.width > 0.5f && rect.height > 0.5f;
            if (shows) {
                const size_t before = drawn.size();
                if (const auto* image = o.GetComponent<engine::Image>(); image && image->enabled()) {
                    const float a = image->color.a * alpha;
                    const std::string sprite = image->sprite ? image->sprite->name : "";
                    if (a > 0.01f)
                        drawn.push_back({&o, rect, Drawn::Picture, a, rect,
                                         sprite == "ButtonBackground" || sprite == "SwitchBackground"});
                }
                if (const auto* label = o.GetComponent<engine::Label>(); label && label->enabled()) {
                    const float a = label->color.a * alpha;
                    const std::string plain = label->PlainText();
                    if (a > 0.05f && plain.find_first_not_of(" \t\n") != std::string::npos)
                        drawn.push_back({&o, rect, Drawn::Text, a, Ink(*label, *rt, whole, plain, clip)});
                }
                for (const auto* s : o.GetComponents<engine::Selectable>())
                    if (s->enabled()) {
                        controls.push_back({&o, rect, before, drawn.size()});
                        if (((fixed & 1) && rect.width + kSlack < whole.width) ||
                            ((fixed & 2) && rect.height + kSlack < whole.height))
                            cut.push_back({&o, whole, rect});
                        break;
                    }
                if (o.name() == "ModalBackdrop") backdrops.emplace_back(&o, whole);
            }
            if (const auto* list = o.GetComponent<engine::ScrollList>(); list && list->enabled()) {
                const engine::RectTransform* view = list->viewport.Get();
                const ScreenRect viewRect = view ? view->GetScreenRect() : whole;
                clip = clip ? Intersect(*clip, viewRect) : viewRect;
                fixed |= (list->horizontal ? 0 : 1) | (list->vertical ? 0 : 2);
            }
            if (const auto* mask = o.GetComponent<engine::RectMask>(); mask && mask->enabled())
                clip = clip ? Intersect(*clip, whole) : whole;
        }
        // The object's own control, when it is one, is the last one found so far.
        const bool isControl = !controls.empty() && controls.back().object == &o;
        const size_t control = controls.size() - 1;
        for (const auto& child : o.children()) Object(*child, alpha, clip, fixed);
        if (isControl) controls[control].drawnEnd = drawn.size();
    }

    static ScreenRect Ink(const engine::Label& label, const engine::RectTransform& rt, const ScreenRect& whole,
                          const std::string& plain, std::optional<ScreenRect> clip) {
        const float scale = rt.size().y > 0.0f ? whole.height / rt.size().y : 1.0f;
        const float px = label.fontSize * scale;
        size_t letters = 0;
        for (unsigned char c : plain)
            if ((c & 0xC0) != 0x80) ++letters;
        const float width = std::min(whole.width, 0.55f * px * static_cast<float>(letters));
        const float height = std::min(whole.height, 1.2f * px);
        float x = whole.x + (whole.width - width) * 0.5f;
        if (label.alignment == engine::TextAlignment::Left) x = whole.x;
        if (label.alignment == engine::TextAlignment::Right) x = whole.x + whole.width - width;
        ScreenRect ink{x, whole.y + (whole.height - height) * 0.5f, width, height};
        return clip ? Intersect(ink, *clip) : ink;
    }
};

// The faults of one look, each by a key that stays the same while the fault lasts.
std::map<std::string, std::string> Faults(const WindowShape& shape) {
    Walk walk;
    for (GameObject* root : engine::Canvas::LoadedRoots()) walk.Root(*root);
    const ScreenRect window{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    std::map<std::string, std::string> faults;
    for (const auto& c : walk.controls)
        // A catcher of taps over the whole window (a backdrop that closes its pop-up) may reach beyond it.
        if (!Covers(window, c.rect) && !Covers(c.rect, window))
            faults["control " + PathOf(*c.object)] =
                "control " + PathOf(*c.object) + " at " + Describe(c.rect) + " leaves the window";
    for (const Drawn& d : walk.drawn)
        if (d.kind == Drawn::Text && !Covers(window, d.rect))
            faults["text " + PathOf(*d.object)] = "text " + PathOf(*d.object) + " \"" +
                                                  d.object->GetComponent<engine::Label>()->PlainText() + "\" at " +
                                                  Describe(d.rect) + " leaves the window";
    for (const auto& [o, rect] : walk.backdrops)
        if (!Covers(rect, window))
            faults["backdrop " + PathOf(*o)] =
                "backdrop " + PathOf(*o) + " at " + Describe(rect) + " leaves part of the window uncovered";

    for (const auto& c : walk.cut)
        faults["cut " + PathOf(*c.object)] = "control " + PathOf(*c.object) + " at " + Describe(c.whole) +
                                             " is cut to " + Describe(c.shown) +
                                             " by its list's viewport along the axis the list does not scroll";

    // A button that shows only its bare face: nothing says what a tap on it does.
    for (const auto& c : walk.controls) {
        if (c.drawnAfter == c.drawnBefore || !walk.drawn[c.drawnBefore].plain) continue;
        // Its caption or icon may be its own child or a sibling laid over it.
        bool says = false;
        for (size_t k = c.drawnAfter; k < walk.drawn.size() && !says; ++k) {
            const ScreenRect& r = walk.drawn[k].rect;
            says = !walk.drawn[k].plain && !Covers(r, window) &&
                   Covers(c.rect, {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f, 0.0f});
        }
        if (!says)
            faults["blank " + PathOf(*c.object)] =
                "control " + PathOf(*c.object) + " at " + Describe(c.rect) + " shows neither a caption nor a picture";
    }

    // Controls that overlap where nothing drawn after the lower one and before the upper one hides
    // the lower one whole. A catcher of taps over the whole window, a control inside another and a badge
    // (smaller than kBadge of the reference canvas either way) are left alone.
    const float scale = std::min(shape.width / 1920.0f, shape.height / 1080.0f);
    const auto badge = [&](const ScreenRect& r) { return r.width < kBadge * scale || r.height < kBadge * scale; };
    for (size_t i = 0; i < walk.controls.size(); ++i) {
        const Walk::Control& lower = walk.controls[i];
        // A tap area that draws nothing is not seen to overlap.
        if (Covers(lower.rect, window) || badge(lower.rect) || lower.drawnEnd == lower.drawnBefore) continue;
        for (size_t j = i + 1; j < walk.controls.size(); ++j) {
            const Walk::Control& upper = walk.controls[j];
            if (Covers(upper.rect, window) || badge(upper.rect) || upper.drawnEnd == upper.drawnBefore) continue;
            if (Within(*upper.object, *lower.object) || Within(*lower.object, *upper.object)) continue;
            const ScreenRect both = Intersect(lower.rect, upper.rect);
            if (both.width < kTouch || both.height < kTouch) continue;
            // Hidden whole, as under a modal's backdrop, the lower one is not seen at all.
            bool hidden = false;
            for (size_t k = lower.drawnAfter; k < upper.drawnBefore && !hidden; ++k)
                hidden = walk.drawn[k].kind == Drawn::Picture && walk.drawn[k].alpha >= 0.5f &&
                         Covers(walk.drawn[k].rect, lower.rect);
            if (hidden) continue;
            faults["controls " + PathOf(*lower.object) + " | " + PathOf(*upper.object)] =
                "controls overlap: " + PathOf(*lower.object) + " at " + Describe(lower.rect) + " and " +
                PathOf(*upper.object) + " at " + Describe(upper.rect);
        }
    }

    // A text partly covered by a picture drawn after it: the player reads half of it. One that is
    // hidden whole (under a modal's backdrop, say) is not read at all.
    for (size_t i = 0; i < walk.drawn.size(); ++i) {
        const Drawn& text = walk.drawn[i];
        if (text.kind != Drawn::Text) continue;
        for (size_t k = i + 1; k < walk.drawn.size(); ++k) {
            const Drawn& cover = walk.drawn[k];
            if (cover.kind != Drawn::Picture || cover.alpha < 0.5f || Passing(*cover.object)) continue;
            const ScreenRect both = Intersect(text.ink, cover.rect);
            if (both.width < kTouch || both.height < kTouch) continue;
            if (Covers(cover.rect, text.ink)) break;
            faults["covered " + PathOf(*text.object) + " | " + PathOf(*cover.object)] =
                "text " + PathOf(*text.object) + " \"" + text.object->GetComponent<engine::Label>()->PlainText() +
                "\" at " + Describe(text.ink) + " is partly covered by " + PathOf(*cover.object) + " at " +
                Describe(cover.rect);
            break;
        }
    }

    // A text that does not stand out from what is drawn under it.
    // One fading in or out is on its way; one that a picture drawn after it hides whole is not read.
    std::set<std::string> steady;
    for (size_t i = 0; i < walk.drawn.size(); ++i) {
        const Drawn& d = walk.drawn[i];
        if (d.kind != Drawn::Text || d.alpha < 0.95f) continue;
        bool hidden = false;
        for (size_t k = i + 1; k < walk.drawn.size() && !hidden; ++k)
            hidden = walk.drawn[k].kind == Drawn::Picture && walk.drawn[k].alpha >= 0.5f &&
                     Covers(walk.drawn[k].rect, d.ink);
        if (!hidden) steady.insert(PathOf(*d.object));
    }
    for (const testing_support::LowContrast& low : testing_support::LowContrastLabels(4.5f))
        if (steady.count(low.path))
            faults["contrast " + low.path] = "text " + low.path + " \"" + low.text + "\" reads at a contrast of " +
                                             std::to_string(low.ratio) + " against what lies under it (" +
                                             testing_support::Describe({low}) + ")";

    // Nothing but a modal window lies over the player's top bar.
    for (size_t i = 0; i < walk.drawn.size(); ++i) {
        const GameObject* frame = walk.drawn[i].object;
        while (frame && frame->name() != "PlayerFrame") frame = frame->parent();
        if (!frame) continue;
        for (size_t k = i + 1; k < walk.drawn.size(); ++k) {
            const Drawn& cover = walk.drawn[k];
            if (cover.object->name() == "ModalBackdrop") break;
            if (cover.kind != Drawn::Picture || cover.alpha < 0.5f || Passing(*cover.object) ||
                Within(*cover.object, *frame))
                continue;
            const ScreenRect both = Intersect(walk.drawn[i].ink, cover.rect);
            if (both.width < kTouch || both.height < kTouch) continue;
            faults["top bar " + PathOf(*walk.drawn[i].object)] = "top bar's " + PathOf(*walk.drawn[i].object) +
                                                                  " lies under " + PathOf(*cover.object) + " at " +
                                                                  Describe(cover.rect);
            break;
        }
    }

    for (const testing_support::MissingArt& m : testing_support::SpritesWithoutArt())
        faults["art " + m.path + " " + m.sprite] = "picture " + m.path + " shows sprite \"" + m.sprite +
                                                  "\", which has no art";

    // Texts that overlap where nothing drawn after the lower one and before the upper one hides it.
    for (size_t i = 0; i < walk.drawn.size(); ++i) {
        const Drawn& lower = walk.drawn[i];
        if (lower.kind != Drawn::Text) continue;
        for (size_t j = i + 1; j < walk.drawn.size(); ++j) {
            const Drawn& upper = walk.drawn[j];
            if (upper.kind != Drawn::Text) continue;
            const ScreenRect both = Intersect(lower.ink, upper.ink);
            if (both.width < kTouch || both.height < kTouch) continue;
            bool hidden = false;
            for (size_t k = i + 1; k < j && !hidden; ++k)
                hidden = walk.drawn[k].kind == Drawn::Picture && walk.drawn[k].alpha >= 0.5f &&
                         Covers(walk.drawn[k].rect, both);
            if (hidden) continue;
            const auto text = [](const Drawn& d) { return d.object->GetComponent<engine::Label>()->PlainText(); };
            faults["overlap " + PathOf(*lower.object) + " | " + PathOf(*upper.object)] =
                "texts overlap: " + PathOf(*lower.object) + " \"" + text(lower) + "\" at " + Describe(lower.ink) +
                " and " + PathOf(*upper.object) + " \"" + text(upper) + "\" at " + Describe(upper.ink);
        }
    }
    return faults;
}

struct LayoutCase {
    ScriptServer script;
    WindowShape shape;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.script.script << " at " << c.shape.width << " x " << c.shape.height;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    std::string name = std::string(info.param.script.script) + "_" + info.param.shape.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class WindowLayout : public testing_support::ClientFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayout, EveryScreenOfTheScriptFitsTheWindowAndTheScriptPasses) {
    const LayoutCase& c = GetParam();
    const std::shared_ptr<void> state = c.script.route(server);
    app::Options options = Options();
    options.script = std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + c.script.script;
    options.windowWidth = c.shape.width;
    options.windowHeight = c.shape.height;
    // Whole races run in a sanitizer build: the command that waits for one needs long enough.
    options.scriptTimeout = c.script.races ? 3000.0 : 120.0;
    std::ostringstream errors;
    app::Client client(options, trace, errors);
    client.Boot();
    ASSERT_EQ(engine::Screen::width(), c.shape.width) << "a headless run lays out for the window's size";
    ASSERT_EQ(engine::Screen::height(), c.shape.height);

    std::map<std::string, std::string> previous;
    std::map<std::string, std::string> found;  // key: what and where first seen
    std::set<std::string> screens;
    double nextLook = 0.0;
    const bool done = RunUntil(
        client,
        [&] {
            if (client.ShouldQuit()) return true;
            const double now = client.runtime().unscaledTime();
            const std::string scene = client.ActiveSceneName();
            if (now < nextLook || scene == "RaceScene" || scene.empty()) return false;
            nextLook = now + 0.5;
            screens.insert(scene);
            std::map<std::string, std::string> faults = Faults(c.shape);
            for (const auto& [key, what] : faults)
                if (previous.count(key) && !found.count(key)) found[key] = scene + ": " + what;
            previous = std::move(faults);
            return false;
        },
        20000.0, 1200, c.script.races ? 0.05 : 1.0 / 60.0);
    ASSERT_TRUE(done) << "the script did not end\n" << trace.str() << errors.str();
    if (client.ExitStatus() != 0) {
        // What the screen showed when the script gave up.
        std::string dump;
        for (GameObject* root : engine::Canvas::LoadedRoots())
            if (root->activeInHierarchy()) dump += engine::ScreenDump::Dump(*root);
        ADD_FAILURE() << "the script failed: " << errors.str() << "\n" << trace.str() << "\nthe screen:\n" << dump;
    }
    EXPECT_FALSE(screens.empty());

    std::string report;
    for (const auto& [key, what] : found) report += "  " + what + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " layout faults at " << c.shape.width << " x " << c.shape.height
                               << " on " << c.script.script << ":\n"
                               << report;
}

std::vector<LayoutCase> Cases() {
    std::vector<LayoutCase> cases;
    for (const ScriptServer& script : ShippedScripts())
        for (const WindowShape& shape : kShapes) cases.push_back({script, shape});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedScripts, WindowLayout, ::testing::ValuesIn(Cases()), CaseName);

TEST(ShippedScriptTable, NamesEveryScriptOfTheDataFolder) {
    std::set<std::string> listed, shipped;
    for (const ScriptServer& s : ShippedScripts()) listed.insert(s.script);
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts"))
        if (entry.path().extension() == ".txt") shipped.insert(entry.path().filename().string());
    EXPECT_EQ(listed, shipped) << "a new shipped script needs its server in tests/layout/script_servers.cpp";
}

}  // namespace
}  // namespace layout_test
