/*
 * Reads label markup in one pass into runs of text that share a style. Parse gathers characters
 * and, at each tag it accepts, closes the run under the old style before going on with the new
 * one. Colours and sizes are stacks and bold and italic are counters, so a closing tag returns to
 * the enclosing value. Strip is built on Parse, so both agree on what is markup.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine {

namespace {

struct Style {
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
    std::vector<float> sizes;
};

std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    const auto* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    // The whole string must be the number: "12px" stops at the 'p' and is refused, and so is an
    // empty string.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

// Applies one tag to the style. False when the tag is not one of ours; the caller
// then keeps it as text. `sprite` receives the index of a sprite tag.
bool ApplyTag(const std::string& tag, Style& style, int& sprite) {
    sprite = -1;
    if (tag == "b") {
        ++style.bold;
        return true;
    }
    if (tag == "/b") {
        // A closing tag with nothing open is refused, so it shows as text; the same holds for the
        // other closing tags.
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (tag == "i") {
        ++style.italic;
        return true;
    }
    if (tag == "/i") {
        if (style.italic == 0) return false;
        --style.italic;
        return true;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (style.sizes.empty()) return false;
        style.sizes.pop_back();
        return true;
    }
    // Asks for at least one character after the separator, so the substr below is never empty.
    if (tag.rfind("color", 0) == 0 && tag.size() > 6 && (tag[5] == ' ' || tag[5] == '=')) {
        std::string value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The '#' is required here, although ParseHexColor also reads digits without it.
        if (value.empty() || value.front() != '#') return false;
        const auto c = RichText::ParseHexColor(value);
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        const auto v = ParseInt(tag.substr(5));
        if (!v || *v <= 0) return false;
        style.sizes.push_back(static_cast<float>(*v));
        return true;
    }
    if (tag.rfind("sprite=", 0) == 0) {
        const auto v = ParseInt(tag.substr(7));
        if (!v || *v < 0) return false;
        sprite = *v;
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(const std::string& text) {
    std::string hex = !text.empty() && text.front() == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255, each then divided by 255.
    unsigned parts[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        const char* b = hex.data() + i * 2;
        const auto r = std::from_chars(b, b + 2, v, 16);
        // Both characters must be hex digits: "1G" stops after the first and the whole colour is
        // refused.
        if (r.ec != std::errc() || r.ptr != b + 2) return std::nullopt;
        parts[i] = v;
    }
    return Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
}

std::vector<RichText::Run> RichText::Parse(const std::string& markup) {
    std::vector<Run> runs;
    Style style;
    std::string pending;
    auto flush = [&] {
        // Neighbouring tags leave no empty run between them.
        if (pending.empty()) return;
        Run r;
        r.text = std::move(pending);
        // A moved-from string has no specified content, so it is emptied before it is used again.
        pending.clear();
        if (!style.colors.empty()) r.color = style.colors.back();
        r.bold = style.bold > 0;
        r.italic = style.italic > 0;
        if (!style.sizes.empty()) r.size = style.sizes.back();
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const size_t close = markup.find('>', i + 1);
            const size_t nextOpen = markup.find('<', i + 1);
            // A '<' opens a tag only when a '>' comes before the next '<': in "a < b <b>c" the
            // first one stays text.
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                const std::string tag = markup.substr(i + 1, close - i - 1);
                // Tried on a copy, because flush() must still see the old style: "a<b>c</b>" gives
                // a plain "a" and a bold "c".
                Style trial = style;
                int sprite = -1;
                if (ApplyTag(tag, trial, sprite)) {
                    flush();
                    style = std::move(trial);
                    if (sprite >= 0) {
                        Run r;
                        r.sprite = sprite;
                        runs.push_back(std::move(r));
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag only the '<' is added here; the scan goes on right after it.
        pending += markup[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(const std::string& markup) {
    std::string out;
    for (const auto& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace engine
