/*
 * Fills one ticker item and switches it on or off, with isActive as the mark by which the pool
 * tells used items from free ones.
 */
#include "home_social/news_message.h"

#include "engine/game_object.h"
#include "engine/ui/label.h"

void NewsMessage::DisplayMessage(const News& data, bool withSeparator) {
    text = data.text;
    highlight = data.highlight;
    showSeparator = withSeparator;
    // Done before the object is switched on, so it doesn't appear with its previous text.
    SetData();
    isActive = true;
    gameObject().SetActive(true);
}

void NewsMessage::SetData() {
    if (engine::Label* label = messageText.Get()) {
        // Server news may carry its own markup; bold is added as markup too.
        label->SetText(highlight == 1 ? "<b>" + text + "</b>" : text);
    }
    if (engine::GameObject* s = separator.Get()) s->SetActive(showSeparator);
}

void NewsMessage::DiscardMessage() {
    isActive = false;
    gameObject().SetActive(false);
}
