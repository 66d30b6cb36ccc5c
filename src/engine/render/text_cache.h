#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/math.h"
#include "engine/ui/label.h"

namespace engine::render {

// Fonts and text pictures. Words are rendered once in white and tinted when drawn,
// so a label that changes colour or alpha costs no new picture; laid-out labels are
// kept by what decides their layout, so a screen that does not change lays out nothing.
class TextCache {
public:
    // One word (with the blank after it) of one style, placed in the label's rectangle.
    struct Piece {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;  // pixels, from the rectangle's top-left corner
        bool ownColor = false;
        Color color{1.0f};
        int size = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;
        float width = 0, height = 0;  // of the whole text
        uint64_t usedFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, const std::string& fontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return !fontPath_[0].empty(); }
    const std::string& error() const { return error_; }

    // Lays a label out in a box of `boxW` x `boxH` pixels, `scale` pixels per canvas
    // unit. Words wrap at blanks; a text too large for the box is shrunk to fit, never below
    // `Label::kMinFontSize`; a word still wider than the box at that size is broken where
    // it reaches the box's edge. Each piece's `size` is the pixel size it is drawn at.
    const Layout& LayOut(const Label& label, float boxW, float boxH, float scale);
    // One line of plain text.
    SDL_Texture* Word(const std::string& text, int pixelSize, bool bold, int& w, int& h);
    // Drops pictures not used for a while (called once a frame).
    void EndFrame();

    TTF_Font* Font(int pixelSize, bool bold);

private:
    struct WordKey {
        std::string text;
        int size;
        bool bold;
        bool operator==(const WordKey& o) const { return size == o.size && bold == o.bold && text == o.text; }
    };
    struct WordKeyHash {
        size_t operator()(const WordKey& k) const {
            return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.size) * 31u) ^ (k.bold ? 0x9e3779b9u : 0u);
        }
    };
    struct WordEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t usedFrame = 0;
    };

    Layout Build(const Label& label, float boxW, float boxH, float scale, float fontScale, bool breakWords);

    SDL_Renderer* renderer_;
    std::string fontPath_[2];
    std::string error_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<WordKey, WordEntry, WordKeyHash> words_;
    std::unordered_map<std::string, Layout> layouts_;
    uint64_t frame_ = 0;
};

}  // namespace engine::render
