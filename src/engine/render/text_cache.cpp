/*
 * Turns label text into positioned word pictures and keeps fonts, words and finished layouts
 * between frames. LayOut answers from layouts_ when it can; otherwise it calls Build, several
 * times if the text has to shrink, and Build splits the runs with Tokenize, gets each picture from
 * Word and fills lines. Layouts hold plain texture pointers that words_ owns, so a word may go
 * only after the last layout showing it has gone. frame_ stamps what is used, and EndFrame
 * advances it and sweeps by those stamps.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine::render {

namespace {

struct Token {
    std::string text;
    int size = 0;
    bool bold = false;
    bool ownColor = false;
    Color color{1.0f};
    int spaces = 0;        // blanks after the word
    bool newline = false;  // a line break after the word (and its blanks)
};

// Splits the runs into words with their style; blanks and line breaks stay with the
// word before them.
std::vector<Token> Tokenize(const std::vector<RichText::Run>& runs, float baseSize, float pixelScale, int minSize) {
    std::vector<Token> tokens;
    for (const RichText::Run& run : runs) {
        if (run.sprite >= 0) continue;  // inline pictures are not drawn
        // `minSize` is already in pixels, so it is compared after scaling: a run of size 20 at
        // pixelScale 1.5 asks for 30 and stays 30 unless `minSize` is larger.
        const int size = std::max(
            {4, minSize, static_cast<int>(std::lround((run.size ? *run.size : baseSize) * pixelScale))});
        Token current;
        current.size = size;
        current.bold = run.bold;
        current.ownColor = run.color.has_value();
        if (run.color) current.color = *run.color;
        // Resets only the word, its blanks and the break; size, weight and colour stay for the
        // next word of the same run.
        auto flush = [&]() {
            if (!current.text.empty() || current.spaces > 0 || current.newline) tokens.push_back(current);
            current.text.clear();
            current.spaces = 0;
            current.newline = false;
        };
        for (char c : run.text) {
            if (c == '\n') {
                // Flushed at once, even without a word, so "a\n\nb" gives "a" with a break, an
                // empty token with a break, then "b".
                current.newline = true;
                flush();
            } else if (c == ' ' || c == '\t') {
                ++current.spaces;
            } else {
                // Blanks close a word only when the next one begins, so "a  b" becomes "a" with
                // two blanks and "b" with none.
                if (current.spaces > 0) flush();
                current.text += c;
            }
        }
        // A run's end also ends the word, so a word styled in two halves becomes two tokens with
        // no blank between them.
        flush();
    }
    return tokens;
}

// The length of the longest start of `text` that is whole UTF-8 characters and measures at most
// `width` pixels in `font`; at least one character, so a break always moves on.
size_t FittingPrefix(TTF_Font* font, const std::string& text, float width) {
    // Steps over one character: continuation bytes have the form 10xxxxxx, so from the start of a
    // two-byte letter it returns 2. `text` must not be empty.
    auto next = [&text](size_t i) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    size_t best = next(0);
    for (size_t end = best; end < text.size();) {
        end = next(end);
        int w = 0;
        // Measures the whole prefix each time, since kerning makes the width differ from the sum
        // of its characters. A failed measurement ends the search like a prefix that is too wide.
        if (TTF_SizeUTF8(font, text.substr(0, end).c_str(), &w, nullptr) != 0 || static_cast<float>(w) > width) break;
        best = end;
    }
    return best;
}

}  // namespace

// Opens the files only to see that they exist. Without a bold file both slots name the regular
// one; without the regular file both stay empty, which makes ok() false and Font return null.
TextCache::TextCache(SDL_Renderer* renderer, const std::string& fontDir) : renderer_(renderer) {
    const std::string regular = fontDir + "/DejaVuSans.ttf";
    const std::string bold = fontDir + "/DejaVuSans-Bold.ttf";
    if (SDL_RWops* probe = SDL_RWFromFile(regular.c_str(), "rb")) {
        SDL_RWclose(probe);
        fontPath_[0] = regular;
        fontPath_[1] = regular;
        if (SDL_RWops* b = SDL_RWFromFile(bold.c_str(), "rb")) {
            SDL_RWclose(b);
            fontPath_[1] = bold;
        }
    } else {
        error_ = "no font at " + regular + " (Debian package fonts-dejavu-core)";
    }
}

// Has to run while the renderer and SDL_ttf are still up, because both are needed to release these
// objects. Failed entries are stored as null, hence the checks.
TextCache::~TextCache() {
    for (auto& [key, w] : words_)
        if (w.texture) SDL_DestroyTexture(w.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// Clamping comes before the lookup, so sizes 400 and 500 share one font. A failed open is stored
// as null and not tried again. The cache keeps ownership of the font it returns.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_[bold ? 1 : 0].c_str(), pixelSize);
    fonts_.emplace(key, font);
    return font;
}

// The texture stays owned by words_, so callers must not destroy it. A word that could not be
// rendered is stored with a null texture, which spares further attempts until EndFrame drops the
// entry.
SDL_Texture* TextCache::Word(const std::string& text, int pixelSize, bool bold, int& w, int& h) {
    w = h = 0;
    if (text.empty()) return nullptr;
    WordKey key{text, pixelSize, bold};
    if (auto it = words_.find(key); it != words_.end()) {
        it->second.usedFrame = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    WordEntry entry;
    entry.usedFrame = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.w = s->w;
            entry.h = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    w = entry.w;
    h = entry.h;
    SDL_Texture* t = entry.texture;
    words_.emplace(std::move(key), entry);
    return t;
}

const TextCache::Layout& TextCache::LayOut(const Label& label, float boxW, float boxH, float scale) {
    // Sizes are rounded into the key: font size to hundredths, box to whole pixels, scale to
    // thousandths. Boxes 200.2 and 200.4 wide thus share a layout. The label's own colour is left
    // out because it is applied at drawing time.
    std::string key = label.text();
    key += '\x1f';
    key += std::to_string(label.richText) + ':' + std::to_string(std::lround(label.fontSize * 100)) + ':' +
           std::to_string(std::lround(boxW)) + ':' + std::to_string(std::lround(boxH)) + ':' +
           std::to_string(std::lround(scale * 1000)) + ':' + std::to_string(static_cast<int>(label.alignment));
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        it->second.usedFrame = frame_;
        return it->second;
    }
    auto fits = [boxW, boxH](const Layout& l) { return l.height <= boxH + 0.5f && l.width <= boxW + 0.5f; };
    // The smallest scale of the label's font that stays at or above the smallest size.
    const float base = std::max(label.fontSize, Label::kMinFontSize);
    // With a minimum of 12 and a label of 48 this is 0.25. A label at or below the minimum gives
    // 1, so the shrinking loop never starts.
    const float smallest = Label::kMinFontSize / base;
    float fontScale = 1.0f;
    Layout layout = Build(label, boxW, boxH, scale, fontScale, false);
    // Shrink a text that does not fit, as the phone's best-fit labels do, but never below the
    // smallest size that reads.
    for (int tries = 0; tries < 6 && !fits(layout) && fontScale > smallest; ++tries) {
        const float fit =
            std::min(layout.height > 0 ? boxH / layout.height : 1.0f, layout.width > 0 ? boxW / layout.width : 1.0f);
        // A text 200 high in a box of 100 gives fit 0.5 and a factor of 0.485. The upper clamp
        // makes each pass shrink by at least 3%; the lower one stops a single pass from
        // overshooting, as smaller words also wrap into fewer lines.
        fontScale = std::max(smallest, fontScale * std::clamp(fit * 0.97f, 0.3f, 0.97f));
        layout = Build(label, boxW, boxH, scale, fontScale, false);
    }
    // A word wider than the box even then (an address, a long name) breaks at the box's edge
    // rather than running out of it on both sides.
    if (layout.width > boxW + 0.5f) layout = Build(label, boxW, boxH, scale, fontScale, true);
    layout.usedFrame = frame_;
    // The reference points into layouts_ and survives later insertions, but not the EndFrame sweep
    // that erases the entry.
    return layouts_.insert_or_assign(std::move(key), std::move(layout)).first->second;
}

TextCache::Layout TextCache::Build(const Label& label, float boxW, float boxH, float scale, float fontScale,
                                   bool breakWords) {
    Layout out;
    // The 0.01 keeps float noise from adding a pixel: 18.00001 becomes 18, not 19. `fontScale` is
    // left out, so shrinking cannot lower this floor.
    const int minSize = static_cast<int>(std::ceil(Label::kMinFontSize * scale - 0.01f));
    const std::vector<Token> tokens =
        Tokenize(label.Runs(), std::max(label.fontSize, Label::kMinFontSize), scale * fontScale, minSize);
    struct Line {
        size_t first = 0, last = 0;  // piece range
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    float x = 0.0f;
    // Blanks wait here until the next word is placed; they vanish at a wrap and do not count in
    // the line's width.
    float pendingSpace = 0.0f;
    for (const Token& t : tokens) {
        TTF_Font* font = Font(t.size, t.bold);
        if (!font) break;
        const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        int spaceW = 0;
        if (t.spaces > 0) TTF_SizeUTF8(font, " ", &spaceW, nullptr);
        std::string rest = t.text;
        int w = 0, h = 0;
        SDL_Texture* tex = Word(rest, t.size, t.bold, w, h);
        // The front of a word too wide for a line of its own goes on lines of its own.
        while (breakWords && tex && static_cast<float>(w) > boxW && rest.size() > 1) {
            const size_t cut = FittingPrefix(font, rest, boxW);
            // A single character wider than the box cannot be cut further and is placed whole
            // below.
            if (cut >= rest.size()) break;
            int pw = 0, ph = 0;
            SDL_Texture* front = Word(rest.substr(0, cut), t.size, t.bold, pw, ph);
            if (!front) break;
            if (x > 0.0f) {
                lines.emplace_back();
                lines.back().first = out.pieces.size();
            }
            Piece p;
            p.texture = front;
            p.w = static_cast<float>(pw);
            p.h = static_cast<float>(ph);
            p.ownColor = t.ownColor;
            p.color = t.color;
            p.size = t.size;
            out.pieces.push_back(p);
            lines.back().last = out.pieces.size();
            lines.back().width = p.w;
            lines.back().height = std::max(lines.back().height, lineSkip);
            // The remainder continues on a fresh line as an ordinary word, so the words after it
            // can follow on that line.
            lines.emplace_back();
            lines.back().first = out.pieces.size();
            x = 0.0f;
            pendingSpace = 0.0f;
            rest.erase(0, cut);
            tex = Word(rest, t.size, t.bold, w, h);
        }
        if (tex) {
            const float at = x + pendingSpace;
            // With x 80, blank 5 and word 30, a box of 100 wraps and a box of 120 places the word
            // at 85. The test on x keeps a line's first word from wrapping, which would only leave
            // an empty line.
            if (at + static_cast<float>(w) > boxW && x > 0.0f) {
                lines.emplace_back();
                lines.back().first = out.pieces.size();
                x = 0.0f;
            } else {
                x = at;
            }
            Piece p;
            p.texture = tex;
            p.x = x;
            p.w = static_cast<float>(w);
            p.h = static_cast<float>(h);
            p.ownColor = t.ownColor;
            p.color = t.color;
            p.size = t.size;
            out.pieces.push_back(p);
            x += static_cast<float>(w);
            lines.back().last = out.pieces.size();
            lines.back().width = x;
        }
        lines.back().height = std::max(lines.back().height, lineSkip);
        pendingSpace = static_cast<float>(spaceW * t.spaces);
        if (t.newline) {
            lines.emplace_back();
            lines.back().first = lines.back().last = out.pieces.size();
            // Gives an empty line its height at once, so consecutive breaks keep their blank
            // lines.
            lines.back().height = lineSkip;
            x = 0.0f;
            pendingSpace = 0.0f;
        }
    }
    float total = 0.0f;
    for (const Line& l : lines) {
        total += l.height;
        out.width = std::max(out.width, l.width);
    }
    out.height = total;
    // Negative when the text is taller than the box: 60 in 40 starts at -10 and overruns equally
    // above and below.
    float y = (boxH - total) * 0.5f;
    const float align = label.alignment == TextAlignment::Left    ? 0.0f
                        : label.alignment == TextAlignment::Right ? 1.0f
                                                                  : 0.5f;
    for (const Line& l : lines) {
        // A line of 120 in a box of 200 moves by 0, 40 or 80 for left, centre or right.
        const float dx = (boxW - l.width) * align;
        for (size_t i = l.first; i < l.last; ++i) {
            Piece& p = out.pieces[i];
            p.x += dx;
            // Words of another size sit on the line's bottom.
            p.y = y + (l.height - p.h);
        }
        y += l.height;
    }
    return out;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeping every 300 frames with a limit 300 frames back removes an entry between 301 and 600
    // frames after its last use.
    if (frame_ % 300 != 0) return;
    // Texts that changed (timers, counters) leave pictures behind: drop what has not
    // been drawn for the last few seconds.
    const uint64_t limit = frame_ > 300 ? frame_ - 300 : 0;
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->second.usedFrame < limit ? layouts_.erase(it) : std::next(it);
    // Words still shown by a kept layout stay, however long ago they were measured.
    std::unordered_set<SDL_Texture*> shown;
    // A hit in LayOut refreshes the layout's stamp but not those of its words, so old stamps alone
    // do not prove a word unused.
    for (const auto& [key, layout] : layouts_)
        for (const Piece& p : layout.pieces) shown.insert(p.texture);
    for (auto it = words_.begin(); it != words_.end();) {
        if (it->second.usedFrame < limit && !shown.count(it->second.texture)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = words_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
