/*
 * Splits label text into styled runs, or one unstyled run with markup off.
 */
#include "engine/ui/label.h"

namespace engine {

std::vector<RichText::Run> Label::Runs() const {
    if (richText) return RichText::Parse(text_);
    RichText::Run r;
    r.text = text_;
    return {r};
}

}  // namespace engine
