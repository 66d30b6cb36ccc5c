#pragma once

#include <optional>
#include <string>

// What a purchase script answered, read by one rule: the purchase counts as accepted only
// when a reply came (no lost connection, no time-out, a status below 400), it is not the
// multi-login reply, not a refusal ("Error..."), and it is what the script answers when it
// sells: a reward reply that reads, a box record, or (for the scripts whose reply is not read)
// no markup page in place of an answer. Anything else leaves the balances and the record as
// they are and plays no reward; the refreshes a success would make read back what the server
// may still have done.
struct PurchaseReply {
    enum class Expect {
        NotRead,  // buyCoins.php, buyPassUpgrade.php
        Words,    // skipChallange.php, buySeasonBowl.php: empty or plain words, never a document
        Reward,   // buyDailyDeal.php: empty, "Card;..." or boxes
        Boxes,    // buyBox.php, buySpecialCombo.php
    };

    bool accepted = false;
    std::string text;  // the reply, when accepted

    // The reader of a purchase reply for the player object's request rule (which has already
    // turned away a failed request and the multi-login reply): the reply when it is what the
    // script answers, a refusal ("Error...") included; none, with the reason, when it is not.
    static std::optional<std::string> Check(const std::string& text, Expect expect, std::string& error);
    static bool IsRefusal(const std::string& text) { return text.rfind("Error", 0) == 0; }
    static constexpr const char* kRefusedText = "The server refused the purchase";
};
