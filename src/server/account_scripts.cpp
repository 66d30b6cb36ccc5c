// The small scripts around the account: the developer builds' account reset and request test,
// and the translations the client's files lack.

#include <cctype>

#include "game_server.h"
#include "teams.h"

namespace server {
namespace {

// The whole account of the sending device goes: every row of every table that names the player,
// so the next start on the device meets a new player and the tutorial. The device proves who the
// player is (a bare `userID` would let anyone wipe anyone).
ScriptReply ResetAccount(ScriptContext& c) {
    const Player player = c.Session();
    RemoveFromTeams(c.tx, player.id);
    // Rows that point at each other go in one transaction; their links are checked at its end.
    c.tx.Exec("PRAGMA defer_foreign_keys = ON");
    // The tables are the schema's own (a later migration's too); the error log stays for the developers.
    const auto tables = c.tx.Query(
        "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' AND "
        "p.name = 'player_id' AND m.name <> 'error_log' ORDER BY m.name");
    for (const Row& table : tables) {
        const std::string name = table.Text(0);
        bool plain = !name.empty();
        for (char ch : name) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
        if (!plain) throw StoreError("a table name the reset does not take: " + name);
        c.tx.Exec("DELETE FROM \"" + name + "\" WHERE player_id = ?", {player.id});
    }
    c.tx.Exec("DELETE FROM players WHERE id = ?", {player.id});
    return ScriptReply::Text("OK");
}

// The developer builds' check that requests reach the server.
ScriptReply Test(ScriptContext&) { return ScriptReply::Text("OK"); }

// A text the client's localisation file lacks: from the file of the player's language, else the
// English one; empty when neither has it.
ScriptReply MissingTranslation(ScriptContext& c) {
    const std::string key = c.Required("key");
    std::string language = c.Field("language").value_or("en");
    for (char& ch : language) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& code : {language, std::string("EN")}) {
        const auto file = c.content.translations.find(code);
        if (file == c.content.translations.end()) continue;
        if (const auto text = file->second.find(key); text != file->second.end())
            return ScriptReply::Text(text->second);
    }
    return ScriptReply::Text("");
}

}  // namespace

void AddAccountScripts(std::map<std::string, Script>& scripts) {
    scripts["resetAccount.php"] = ResetAccount;
    scripts["test.php"] = Test;
    scripts["getMissingTranslation.php"] = MissingTranslation;
}

}  // namespace server
