/*
 * Tests whether a purchase script's reply has the shape that script should send, leaving the
 * reading of rewards to RewardResponse.
 */
#include "boxes_shop/purchase_reply.h"

#include "boxes_shop/reward_response.h"

namespace {

// The first character that is not blank, or 0.
char FirstShown(const std::string& text) {
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    return at == std::string::npos ? '\0' : text[at];
}

}  // namespace

std::optional<std::string> PurchaseReply::Check(const std::string& text, Expect expect, std::string& error) {
    // Goes before the shape tests, so a refusal reaches the caller with its text instead of
    // becoming an unreadable reply.
    if (IsRefusal(text)) return text;
    bool readable = true;
    switch (expect) {
    case Expect::NotRead: readable = FirstShown(text) != '<'; break;
    case Expect::Words: {
        const char first = FirstShown(text);
        readable = first != '<' && first != '{' && first != '[';
        break;
    }
    case Expect::Reward: readable = RewardResponse::Read(text).form != RewardResponse::Form::Unreadable; break;
    // Stricter than Reward: a well-formed "Card;..." reply fails here.
    case Expect::Boxes: readable = RewardResponse::Read(text).form == RewardResponse::Form::Boxes; break;
    }
    if (!readable) {
        error = "not what the purchase answers";
        return std::nullopt;
    }
    return text;
}
