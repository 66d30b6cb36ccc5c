/*
 * Writes a tree of game objects as text, after a layout that brings the rectangles up to date.
 * Both dumps share one recursive helper that appends to a single string, asking each object for
 * the UI components it knows and adding their fields in a fixed order. Numbers pass through one
 * formatter and shown texts through one quoting function, so a line break within a text cannot
 * split an object's line.
 */
#include "engine/ui/screen_dump.h"

#include <charconv>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out + "\"";
}

void DumpObject(const GameObject& o, int depth, std::string& out) {
    // Tests the object's own flag only: an inactive ancestor above the dumped root does not hide
    // it.
    if (!o.IsAlive() || !o.activeSelf()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.name();
    if (const auto* g = o.GetComponent<CanvasGroup>()) {
        out += " alpha=" + ScreenDump::Number(g->alpha);
        // Written only when they differ from the usual, as are scale and image alpha below.
        if (!g->blocksRaycasts) out += " noinput";
        if (!g->interactable) out += " inert";
    }
    const Vector3 s = o.transform().localScale();
    if (s != Vector3(1.0f)) {
        if (s.x == s.y && s.y == s.z) out += " scale=" + ScreenDump::Number(s.x);
        else out += " scale=" + ScreenDump::Number(s.x) + "," + ScreenDump::Number(s.y) + "," + ScreenDump::Number(s.z);
    }
    if (const auto* l = o.GetComponent<Label>(); l && l->enabled()) out += " text=" + Quoted(l->text());
    if (const auto* i = o.GetComponent<Image>(); i && i->enabled()) {
        out += " sprite=" + (i->sprite ? i->sprite->name : std::string("none"));
        // A filled image always states its amount, even at 1; the other types only when it is not
        // 1.
        if (i->type == ImageType::Filled || i->fillAmount() != 1.0f)
            out += " fill=" + ScreenDump::Number(i->fillAmount());
        if (i->color.a != 1.0f) out += " image_alpha=" + ScreenDump::Number(i->color.a);
    }
    if (const auto* t = o.GetComponent<Toggle>()) out += t->isOn() ? " on" : " off";
    if (const auto* sl = o.GetComponent<Slider>()) out += " value=" + ScreenDump::Number(sl->value());
    if (const auto* in = o.GetComponent<InputField>()) out += " input=" + Quoted(in->text());
    if (const auto* d = o.GetComponent<Dropdown>()) out += " choice=" + std::to_string(d->value());
    // An object may carry several selectables; the first one switched off writes the word, once. A
    // blocking CanvasGroup shows as "inert" on its own line instead.
    for (const auto* sel : o.GetComponents<Selectable>())
        if (!sel->interactable) {
            out += " disabled";
            break;
        }
    if (const auto* r = o.GetComponent<RectTransform>()) {
        const ScreenRect rect = r->GetScreenRect();
        out += " rect=" + ScreenDump::Number(rect.x) + "," + ScreenDump::Number(rect.y) + "," +
               ScreenDump::Number(rect.width) + "x" + ScreenDump::Number(rect.height);
    }
    out += '\n';
    for (const auto& child : o.children()) DumpObject(*child, depth + 1, out);
}

}  // namespace

std::string ScreenDump::Number(float value) {
    // Only a NaN differs from itself.
    if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    // Rounded in double: 0.12345 becomes 0.123.
    double v = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // -0.0004 rounds to -0, which equals 0 and is replaced by a plain 0.
    if (v == 0.0) v = 0.0;  // no "-0"
    char buffer[32];
    // Gives the shortest form without regard to the locale, so 1.5 is "1.5" and has no trailing
    // zeros.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::string ScreenDump::Dump(GameObject& root) {
    // Ancestors come first, since the root's place on the screen depends on them; Layout then
    // covers what lies below. The scene dump starts at real roots and needs no such step.
    RectTransform::LayoutAbove(root);
    RectTransform::Layout(root);
    std::string out;
    DumpObject(root, 0, out);
    return out;
}

std::string ScreenDump::Dump(Scene& scene) {
    std::string out;
    for (GameObject* root : scene.GetRootGameObjects()) {
        RectTransform::Layout(*root);
        DumpObject(*root, 0, out);
    }
    return out;
}

}  // namespace engine
