#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalizedText;

// Small drawing helpers the team screens, the profile window and the rankings share.
namespace team_ui {

engine::SpriteRef Avatar(int number);
engine::SpriteRef Flag(int number);
engine::SpriteRef Logo(int number);
void SetSprite(engine::Image* image, engine::SpriteRef sprite);
// A text that a player wrote (a name, a team's texts, a message): shown as typed, never as markup.
void SetPlayerText(engine::Label* label, const std::string& text);
// The colour of a plain (not special) player name.
inline const engine::Color kPlainNameColor{100.0f / 255.0f, 75.0f / 255.0f, 0.0f, 1.0f};
// The chat's blue, in which the player's own messages are written as the others' are.
inline const engine::Color kChatBlue{70.0f / 255.0f, 93.0f / 255.0f, 138.0f / 255.0f, 1.0f};
// The colour of a selected tab's caption.
inline const engine::Color kSelectedTabColor{140.0f / 255.0f, 100.0f / 255.0f, 0.0f, 1.0f};

// A player's name: white under its colour gradient for a special name, else the plain name colour.
void SetPlayerName(engine::Label* label, const std::string& name, int specialName);
// Shows `text`, then the key's text where the text store has it.
void SetLocalized(engine::Label* label, LocalizedText* binding, const std::string& key, const std::string& text);
// The key's template (or `fallback` where the store lacks it) with <x> replaced.
void SetTemplate(engine::Label* label, LocalizedText* binding, const std::string& key, const std::string& fallback,
                 const std::string& x);

// Lays out at once the scrolling list whose content `content` is, so that rows just made stand
// in their places before the next frame (a tap in the same frame reaches the row it sees).
void ArrangeList(engine::GameObject* content);

using RowMaker = std::function<engine::GameObject&(engine::GameObject* content)>;
using RowFiller = std::function<void(engine::GameObject& row, int index)>;
// Shows `count` rows in the scrolling list whose content `content` is. A list that a reply fills
// may hold thousands of entries: only the rows in sight (and a few beside them) are built, with
// `make`, and filled by `show`, again whenever the list scrolls, so that a reply of any length
// costs a screenful of rows. The rows of an earlier call are reused. Under a content that no list
// holds, every row is built.
void ShowRows(engine::GameObject* content, int count, const RowMaker& make, RowFiller show);
// Scrolls the list whose content `content` is to its end, where its last row is.
void ScrollToEnd(engine::GameObject* content);

}  // namespace team_ui
