#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// The markup of on-screen texts. Known tags:
//   <color #RRGGBB> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>
//   <b> </b>  <i> </i>  <size=N> </size>  <sprite=N> (an inline picture of the label's sprite set)
// Anything else between '<' and '>' (placeholders such as "<x>", the "<####>" of a
// player id, a malformed tag) is plain text and stays in the output as written.
class RichText {
public:
    struct Run {
        std::string text;  // empty for a sprite run
        std::optional<Color> color;
        bool bold = false;
        bool italic = false;
        std::optional<float> size;
        int sprite = -1;  // index of an inline sprite, -1 for text
    };

    static std::vector<Run> Parse(const std::string& markup);
    // The text without its markup (inline sprites dropped).
    static std::string Strip(const std::string& markup);
    // Reads "#RRGGBB" or "#RRGGBBAA" (also without '#').
    static std::optional<Color> ParseHexColor(const std::string& text);
};

}  // namespace engine
