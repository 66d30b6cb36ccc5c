/*
 * Brings a database up to the schema this server expects by running the numbered SQL scripts it
 * has not had yet. A one-row table, schema_version, holds how many scripts have been applied, and
 * that count is also the index of the next script to run. Migrate first makes sure that table and
 * its row exist, then loops, handing one script at a time to RunScript and raising the version in
 * the same transaction. It ends when the count equals the number of scripts, or with an error text
 * when the database is newer or the store fails.
 */
#include "schema.h"

#include <array>
#include <string_view>

#include "store.h"

namespace server {
namespace {

// Each entry moves the schema one version up; entries are only ever appended, never edited, so a
// database made by any earlier server reaches the same schema.
constexpr std::array<std::string_view, 7> kMigrations = {
    // 1: players and the devices they play on, their cards, box slots, matches, bests, rewards and the error log.
    R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    firebase_id TEXT NOT NULL DEFAULT '0',
    active_device TEXT NOT NULL,
    user_name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    nationality INTEGER NOT NULL DEFAULT 0,
    avatar INTEGER NOT NULL DEFAULT 1,
    language TEXT NOT NULL DEFAULT 'en',
    level INTEGER NOT NULL DEFAULT 1,
    xp INTEGER NOT NULL DEFAULT 0,
    coins INTEGER NOT NULL DEFAULT 0,
    diamonds INTEGER NOT NULL DEFAULT 0,
    stage INTEGER NOT NULL DEFAULT 1,
    max_stage INTEGER NOT NULL DEFAULT 1,
    trophies INTEGER NOT NULL DEFAULT 0,
    max_trophies INTEGER NOT NULL DEFAULT 0,
    season_pass INTEGER NOT NULL DEFAULT 0,
    premium_pass INTEGER NOT NULL DEFAULT 0,
    free_discipline INTEGER NOT NULL DEFAULT 1,
    free_matches INTEGER NOT NULL DEFAULT 1,
    notification_token TEXT NOT NULL DEFAULT '0',
    computer INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE devices (
    device_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id)
);
CREATE INDEX players_by_firebase ON players(firebase_id);
CREATE INDEX players_by_nation ON players(nationality, trophies);
CREATE TABLE cards (
    player_id INTEGER NOT NULL REFERENCES players(id),
    card_id INTEGER NOT NULL,
    level INTEGER NOT NULL,
    count INTEGER NOT NULL DEFAULT 0,
    loadout TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (player_id, card_id)
);
CREATE TABLE box_slots (
    player_id INTEGER NOT NULL REFERENCES players(id),
    slot INTEGER NOT NULL,
    box_id INTEGER NOT NULL,
    size INTEGER NOT NULL,
    stage INTEGER NOT NULL,
    stars INTEGER NOT NULL DEFAULT 0,
    unlock_at INTEGER NOT NULL DEFAULT 0,
    videos INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, slot)
);
CREATE TABLE matches (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(id),
    discipline INTEGER NOT NULL,
    venue INTEGER NOT NULL,
    entries INTEGER NOT NULL,
    price_code TEXT NOT NULL DEFAULT '',
    price INTEGER NOT NULL DEFAULT 0,
    state INTEGER NOT NULL DEFAULT 0,
    started_at INTEGER NOT NULL
);
CREATE INDEX matches_running ON matches(player_id, state);
CREATE TABLE personal_bests (
    player_id INTEGER NOT NULL REFERENCES players(id),
    venue INTEGER NOT NULL,
    discipline INTEGER NOT NULL,
    seconds REAL NOT NULL,
    PRIMARY KEY (player_id, venue, discipline)
);
CREATE TABLE stage_rewards (
    player_id INTEGER NOT NULL REFERENCES players(id),
    stage INTEGER NOT NULL,
    milestone INTEGER NOT NULL,
    PRIMARY KEY (player_id, stage, milestone)
);
CREATE TABLE error_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL,
    message TEXT NOT NULL,
    at INTEGER NOT NULL
);
)sql",
    // 2: the daily deals bought per day, the home screen's badges and the language code.
    R"sql(
CREATE TABLE deal_purchases (
    player_id INTEGER NOT NULL REFERENCES players(id),
    day INTEGER NOT NULL,
    deal_index INTEGER NOT NULL,
    count INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, day, deal_index)
);
ALTER TABLE players ADD COLUMN shop_day INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN shop_notification INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN cards_notification INTEGER NOT NULL DEFAULT 0;
)sql",
    // 3: the season task track: the current task of each season, and the rewards collected.
    R"sql(
CREATE TABLE season_tasks (
    player_id INTEGER NOT NULL REFERENCES players(id),
    season INTEGER NOT NULL,
    number INTEGER NOT NULL DEFAULT 1,
    progress INTEGER NOT NULL DEFAULT 0,
    unlock_at INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, season)
);
CREATE TABLE season_rewards (
    player_id INTEGER NOT NULL REFERENCES players(id),
    season INTEGER NOT NULL,
    number INTEGER NOT NULL,
    premium INTEGER NOT NULL,
    PRIMARY KEY (player_id, season, number, premium)
);
)sql",
    // 4: the season-end reset: the season a player was last seen in, the recap to show, the bowls bought.
    R"sql(
ALTER TABLE players ADD COLUMN season_seen INTEGER NOT NULL DEFAULT -1;
CREATE TABLE season_recaps (
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    trophies_old INTEGER NOT NULL,
    trophies_new INTEGER NOT NULL,
    stage_old INTEGER NOT NULL,
    stage_new INTEGER NOT NULL
);
CREATE TABLE season_bowls (
    player_id INTEGER NOT NULL REFERENCES players(id),
    season INTEGER NOT NULL,
    PRIMARY KEY (player_id, season)
);
)sql",
    // 5: championships (a player's place in each round's group, the passes bought), tournaments (the
    // tokens issued, joins, wins, losses, milestones won and claimed) and their races in flight.
    R"sql(
CREATE TABLE championship_entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL REFERENCES players(id),
    championship INTEGER NOT NULL,
    round INTEGER NOT NULL,
    played_1 INTEGER NOT NULL DEFAULT 0,
    played_2 INTEGER NOT NULL DEFAULT 0,
    played_3 INTEGER NOT NULL DEFAULT 0,
    played_4 INTEGER NOT NULL DEFAULT 0,
    time_1 REAL NOT NULL DEFAULT 0,
    time_2 REAL NOT NULL DEFAULT 0,
    time_3 REAL NOT NULL DEFAULT 0,
    time_4 REAL NOT NULL DEFAULT 0,
    advanced INTEGER NOT NULL DEFAULT 0,
    collected INTEGER NOT NULL DEFAULT 0,
    UNIQUE (player_id, championship, round)
);
CREATE TABLE championship_passes (
    player_id INTEGER NOT NULL REFERENCES players(id),
    championship INTEGER NOT NULL,
    PRIMARY KEY (player_id, championship)
);
CREATE TABLE tournament_players (
    player_id INTEGER NOT NULL REFERENCES players(id),
    tournament INTEGER NOT NULL,
    join_token TEXT NOT NULL,
    reset_token TEXT NOT NULL,
    play_token TEXT NOT NULL DEFAULT '',
    joined INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    loses INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, tournament)
);
CREATE TABLE tournament_milestones (
    player_id INTEGER NOT NULL REFERENCES players(id),
    tournament INTEGER NOT NULL,
    position INTEGER NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, tournament, position)
);
CREATE TABLE competition_races (
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    kind INTEGER NOT NULL,
    competition INTEGER NOT NULL,
    part INTEGER NOT NULL,
    discipline INTEGER NOT NULL,
    entries INTEGER NOT NULL,
    started_at INTEGER NOT NULL
);
)sql",
    // 6: teams, their members with roles and competition contributions, join requests, the chat and
    // the team boxes collected.
    R"sql(
CREATE TABLE teams (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    description TEXT NOT NULL DEFAULT '',
    logo INTEGER NOT NULL DEFAULT 1,
    entry_req INTEGER NOT NULL DEFAULT 0,
    country INTEGER NOT NULL DEFAULT 0,
    team_type INTEGER NOT NULL DEFAULT 0,
    computer INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE TABLE team_members (
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    team_id INTEGER NOT NULL REFERENCES teams(id),
    role INTEGER NOT NULL DEFAULT 0,
    joined_at INTEGER NOT NULL,
    quest INTEGER NOT NULL DEFAULT 0,
    contribution INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX team_members_by_team ON team_members(team_id, role);
CREATE TABLE team_requests (
    player_id INTEGER PRIMARY KEY REFERENCES players(id),
    team_id INTEGER NOT NULL REFERENCES teams(id),
    at INTEGER NOT NULL
);
CREATE INDEX team_requests_by_team ON team_requests(team_id, at);
CREATE TABLE chat_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    team_id INTEGER NOT NULL REFERENCES teams(id),
    sender_id INTEGER NOT NULL REFERENCES players(id),
    kind TEXT NOT NULL,
    message TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX chat_messages_by_team ON chat_messages(team_id, id);
CREATE INDEX chat_messages_by_sender ON chat_messages(sender_id);
CREATE TABLE team_boxes (
    player_id INTEGER NOT NULL REFERENCES players(id),
    quest INTEGER NOT NULL,
    premium INTEGER NOT NULL,
    PRIMARY KEY (player_id, quest, premium)
);
)sql",
    // 7: a completed season task stays the current one until its reward is collected; the next
    // task's wait runs from the moment the task was completed.
    R"sql(
ALTER TABLE season_tasks ADD COLUMN completed_at INTEGER NOT NULL DEFAULT 0;
)sql",
};

// Statement by statement: the narrow store runs one statement a call.
void RunScript(Transaction& tx, std::string_view script) {
    // Marks the first character not yet handled. Statements run in the order they are written,
    // which the scripts rely on: players is created before the tables that reference it, and each
    // index comes after its table.
    std::size_t start = 0;
    while (start < script.size()) {
        // The split is on the bare character, with no knowledge of SQL quoting. A semicolon inside
        // a string literal, an SQL comment or a trigger body would cut the statement in two, so
        // the scripts must use it only to end a statement.
        const std::size_t end = script.find(';', start);
        // Without a further semicolon the count passed is npos, which makes substr take the whole
        // rest of the script, so a last statement lacking its semicolon would still run.
        const std::string_view part = script.substr(start, end == std::string_view::npos ? end : end - start);
        // Each script ends with a line break after its last semicolon, and that leftover piece
        // holds no statement. Script 2, for example, splits into five pieces: one CREATE, three
        // ALTERs and a lone line break, of which four reach the store.
        if (part.find_first_not_of(" \n\t\r") != std::string_view::npos) tx.Exec(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

// Returns true once the database is at this server's version, and running it again on such a
// database applies no script. On false, `error` holds the reason, and the steps committed before
// the failure stay in place, so a later call resumes from the first script that did not complete.
bool Migrate(Store& store, std::string& error) {
    try {
        {
            // The inner block ends this transaction's lifetime before the loop begins its own, so
            // the two never overlap.
            auto tx = store.Begin();
            tx->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            // The table must hold exactly one row, because the version is read from the first row
            // and the later UPDATE has no WHERE clause. Inserting only when it is empty keeps the
            // count of an existing database; a new one starts at 0, with no script applied.
            if (tx->Query("SELECT version FROM schema_version").empty())
                tx->Exec("INSERT INTO schema_version (version) VALUES (0)");
            tx->Commit();
        }
        // Each pass opens a new transaction and reads the version again, so one script is one unit
        // of work. A new database makes seven passes that apply a script and an eighth that finds
        // nothing left to do.
        while (true) {
            auto tx = store.Begin();
            const auto rows = tx->Query("SELECT version FROM schema_version");
            const std::int64_t version = rows.empty() ? 0 : rows[0].Int(0);
            // A database from a newer server may have tables and columns this one knows nothing
            // about, and there are no scripts to go back down, so it is refused before any script
            // runs. This check also keeps the index below within the array.
            if (version > static_cast<std::int64_t>(kMigrations.size())) {
                error = "the database has schema version " + std::to_string(version) + ", newer than this server's " +
                        std::to_string(kMigrations.size());
                return false;
            }
            // Nothing was written in this last pass, so it returns without a commit.
            if (version == static_cast<std::int64_t>(kMigrations.size())) return true;
            // The version counts applied scripts while the array starts at 0, so the count points
            // at the next one. At version 3 this runs kMigrations[3], the script labelled 4, which
            // adds season_seen and the recap tables, and the version then becomes 4.
            RunScript(*tx, kMigrations[static_cast<std::size_t>(version)]);
            // The new version goes into the same transaction as the script's changes. Were it
            // committed separately, a stop between the two would make the next start run the
            // script again and fail on tables that already exist.
            tx->Exec("UPDATE schema_version SET version = ?", {version + 1});
            tx->Commit();
        }
    } catch (const StoreError& failed) {
        // A failed statement jumps here past its Commit, so the version still names the script
        // that failed. Only store errors become a text and a false result; an exception of another
        // type passes on to the caller.
        error = failed.what();
        return false;
    }
}

}  // namespace server
