#pragma once

#include <memory>
#include <optional>
#include <string>

#include "boxes_shop/box_opening_data.h"

// A single card gained, as a reward script writes it: "Card;" and four integers separated by ";":
// card id, cards gained, coins gained and the new-card flag (1: a card the player did not own).
struct CardRewardResponse {
    int cardID = 0;
    int cardsGained = 0;
    int coinsGained = 0;
    bool newCard = false;

    // The four numbers after "Card;"; none when the text is not that form or a number is missing
    // or not an integer.
    static std::optional<CardRewardResponse> Parse(const std::string& text);
};

// The reply of a script that grants rewards, told apart in this order: empty text (nothing to
// reveal), a card reply (its first four characters "Card"), otherwise boxes (BoxOpeningData JSON).
struct RewardResponse {
    enum class Form { Empty, Card, Boxes, Unreadable };

    Form form = Form::Empty;
    std::optional<CardRewardResponse> card;  // Form::Card
    std::shared_ptr<BoxOpeningData> boxes;   // Form::Boxes
    std::string error;                       // Form::Unreadable: why, never the reply itself

    // The most cards one box of a reveal can show.
    static constexpr int kMaxCardsPerBox = 7;

    // Blank text reads as empty. A card reply whose numbers do not read, and a box reply that is
    // not a box record whole (not JSON, a value of the wrong type) or holds only boxes of more
    // cards than a reveal shows, read as unreadable.
    static RewardResponse Read(const std::string& text);
};
