#include "boxes_shop/purchase_reply.h"

#include "boxes_shop/reward_response.h"
#include "engine/web_request.h"
#include "profile/player_manager.h"

namespace {

// The first character that is not blank, or 0.
char FirstShown(const std::string& text) {
    const std::size_t at = text.find_first_not_of(" \t\r\n");
    return at == std::string::npos ? '\0' : text[at];
}

}  // namespace

PurchaseReply PurchaseReply::Read(const engine::WebRequest& request, Expect expect) {
    PurchaseReply reply;
    if (request.Failed()) {
        reply.error = request.error.empty() ? "The purchase could not reach the server" : request.error;
        return reply;
    }
    const std::string& text = request.text;
    if (PlayerManager::IsMultiLoginReply(text)) return reply;
    if (text.rfind("Error", 0) == 0) {
        reply.error = "The server refused the purchase";
        return reply;
    }
    bool readable = true;
    switch (expect) {
    case Expect::NotRead: readable = FirstShown(text) != '<'; break;
    case Expect::Reward: readable = RewardResponse::Read(text).form != RewardResponse::Form::Unreadable; break;
    case Expect::Boxes: readable = RewardResponse::Read(text).form == RewardResponse::Form::Boxes; break;
    }
    if (!readable) {
        reply.error = "The server's reply to the purchase could not be read";
        return reply;
    }
    reply.accepted = true;
    reply.text = text;
    return reply;
}
