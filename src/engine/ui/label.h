#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A text label. The text is kept exactly as set (markup, blanks and all), so tests
// compare what code wrote; the markup is read only for drawing and PlainText().
class Label : public Graphic {
public:
    // Texts start dark grey, as the phone engine's texts do, so that a label drawn on
    // a plain (white) panel reads without a colour of its own.
    Label() {
        raycastTarget = false;
        color = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    }

    const std::string& text() const { return text_; }
    // Two overloads rather than one by value: a text made for the label (the HUD writes a
    // few every frame) moves in once instead of twice.
    void SetText(std::string&& text) { text_ = std::move(text); }
    void SetText(const std::string& text) { text_ = text; }
    // For text that another player or the server's data supplies (names, team texts, chat,
    // catalogue names): markup off, so its '<' and '>' show as written and can neither colour,
    // size nor hide anything.
    void SetPlainText(std::string text) {
        richText = false;
        text_ = std::move(text);
    }

    // The smallest size a text is drawn at, in canvas units, whatever its font size or markup
    // asks and however far it is shrunk to fit: 12 pixels on a 1280 x 720 window. A text that
    // does not fit at this size wraps, within its words where it must.
    static constexpr float kMinFontSize = 18.0f;

    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    // Off for texts that players write: their '<' and '>' are shown as typed.
    bool richText = true;
    // Vertical colour gradient by preset name; empty for none. Drawn by the window backend.
    std::string gradientPreset;

    std::string PlainText() const { return richText ? RichText::Strip(text_) : text_; }
    std::vector<RichText::Run> Runs() const;

private:
    std::string text_;
};

}  // namespace engine
