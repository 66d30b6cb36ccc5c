/*
 * Reads a purchase reply into one of several forms: nothing for a blank reply, a card record for
 * text starting with "Card", and otherwise a JSON box record. A reply that fails any check is
 * marked Unreadable with a reason in the error field, so callers look at the form before touching
 * the card or the boxes.
 */
#include "boxes_shop/reward_response.h"

#include <algorithm>
#include <vector>

#include "boxes_shop/reward_code.h"
#include "engine/json_fields.h"

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Keeps empty parts and returns at least one: "1;;2" gives three, which lets Parse reject a gap as
// a missing number.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

std::optional<CardRewardResponse> CardRewardResponse::Parse(const std::string& text) {
    if (text.rfind("Card", 0) != 0 || text.size() < 5) return std::nullopt;
    // Skips "Card" and the one character after it. "Card;12;3;50;1" gives card 12, 3 cards, 50
    // coins and a new card; parts after the fourth are ignored.
    const std::vector<std::string> parts = Split(text.substr(5), ';');
    if (parts.size() < 4) return std::nullopt;
    std::optional<int> numbers[4];
    for (size_t i = 0; i < 4; ++i) {
        std::string part = parts[i];
        while (!part.empty() && (part.back() == '\r' || part.back() == '\n' || part.back() == ' ')) part.pop_back();
        numbers[i] = ReadCodeNumber(part);
        if (!numbers[i]) return std::nullopt;
    }
    CardRewardResponse card;
    card.cardID = *numbers[0];
    card.cardsGained = *numbers[1];
    card.coinsGained = *numbers[2];
    card.newCard = *numbers[3] == 1;
    return card;
}

RewardResponse RewardResponse::Read(const std::string& text) {
    RewardResponse response;
    if (Blank(text)) return response;
    if (text.rfind("Card", 0) == 0) {
        response.card = CardRewardResponse::Parse(text);
        response.form = response.card ? Form::Card : Form::Unreadable;
        if (!response.card) response.error = "the card reply does not hold four integers";
        return response;
    }
    auto boxes = engine::JsonFields::Read<BoxOpeningData>(text);
    if (boxes.Failed() || !boxes.value) {
        response.form = Form::Unreadable;
        response.error = boxes.error.empty() ? "the reply is not a box record" : boxes.error;
        return response;
    }
    // One mistyped value rejects the whole record, so a partly filled box is not passed on.
    if (boxes.passedOver > 0) {
        response.form = Form::Unreadable;
        response.error = "a value of the wrong type: " + boxes.firstPassedOver;
        return response;
    }
    // A box of more cards than a reveal shows is left out of it; a record of nothing but such
    // boxes gives the player nothing to see.
    const std::vector<BoxOpeningInfo>& list = boxes.value->Boxes;
    // The empty test is needed because all_of is true for an empty list. One box within the limit
    // is enough to accept the record.
    if (!list.empty() && std::all_of(list.begin(), list.end(), [](const BoxOpeningInfo& box) {
            return box.cards.size() > static_cast<size_t>(kMaxCardsPerBox);
        })) {
        response.form = Form::Unreadable;
        response.error = "no box of the record can be shown (" + std::to_string(list.front().cards.size()) +
                         " cards in the first)";
        return response;
    }
    response.form = Form::Boxes;
    // The move comes last because `list` refers into the value being moved.
    response.boxes = std::make_shared<BoxOpeningData>(std::move(*boxes.value));
    return response;
}
