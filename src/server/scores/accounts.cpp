/*
 * Keeps the accounts in an SQLite file, where a row is found by its id or by the salted hash of
 * its device token. The constructor brings the tables up to date, loads the salt that the hashes
 * depend on, and then starts the checkpoint thread. Queries run on one connection, and the thread
 * has another to the same file. Logins and changes of coins also set reported_at, by which the
 * ranking selects its players; counting a game or a win does not.
 */
#include "server/scores/accounts.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include "base/log.h"
#include "net/wire/signing.h"
#include "server/secrets.h"

namespace server {
namespace {

// With this journal a commit outlives the process without making every login wait for the disk;
// its checkpoints, which do wait for it, are the checkpointer's.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 0;
    CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS players (
        id TEXT NOT NULL UNIQUE,
        token_hash TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL DEFAULT '',
        picture TEXT NOT NULL DEFAULT '',
        country TEXT NOT NULL DEFAULT '',
        coins INTEGER NOT NULL,
        wins INTEGER NOT NULL DEFAULT 0,
        reported_at INTEGER NOT NULL,
        played INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS players_by_coins ON players (coins DESC);
    CREATE INDEX IF NOT EXISTS players_by_report ON players (reported_at);
)";

constexpr auto kCheckpointInterval = std::chrono::seconds(1);

/// Until it is stopped; a checkpoint that fails is tried again at the next, since the file's
/// own connection no longer makes any.
void checkpoint(const std::filesystem::path& file, const std::stop_token& stop) {
    // The optional lets the connection outlive the try block that opens it. The error has to be
    // caught here, since an exception that leaves a thread's function ends the process.
    std::optional<base::Database> journal;
    try {
        journal.emplace(file);
    } catch (const base::DatabaseError& error) {
        return logging::error("The journal of {} is not moved into it: {}", file.string(),
                              error.what());
    }
    std::mutex mutex;
    std::condition_variable_any wake;
    // No other thread takes this mutex; the condition variable merely needs a lock to wait with.
    std::unique_lock lock(mutex);
    bool failing = false;
    // Works as a pause that a stop request cuts short: a timeout gives false and the loop goes on,
    // a stop gives true and ends it.
    while (!wake.wait_for(lock, stop, kCheckpointInterval, [&] { return stop.stop_requested(); })) {
        try {
            // A passive checkpoint moves what it can without waiting for readers or writers, and
            // leaves the rest for a later round.
            journal->execute("PRAGMA wal_checkpoint(PASSIVE)");
            failing = false;
        } catch (const base::DatabaseError& error) {
            // Only the first of a row of failures is logged. If rounds 1 to 3 fail, 4 succeeds and
            // 5 fails, the log gets two lines.
            if (!std::exchange(failing, true)) {
                logging::error("The journal of {} could not be moved into it: {}", file.string(),
                               error.what());
            }
        }
    }
}

int integerAt(const base::Statement& row, int column) {
    return static_cast<int>(row.integer(column));
}

}  // namespace

Accounts::Accounts(const std::filesystem::path& file, const Clock& clock)
    : clock_(clock), database_(file) {
    // This must come first, as the statements below need the tables. It leaves an existing table
    // as it is, so a column that an older file lacks has to be added separately.
    database_.execute(kSchema);
    // Files from before the server counted the games played.
    if (!database_.prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 'played'")
             .next()) {
        // SQLite adds a NOT NULL column only with a default, which the existing rows then take.
        database_.execute("ALTER TABLE players ADD COLUMN played INTEGER NOT NULL DEFAULT 0");
    }
    // A new value is offered at each start, but only the first is stored, as the name is the
    // primary key. The salt must not change: with another one, no stored hash would match its
    // device again.
    database_.prepare("INSERT OR IGNORE INTO settings VALUES ('salt', ?)").with(secretId()).run();
    auto salt = database_.prepare("SELECT value FROM settings WHERE name = 'salt'");
    if (salt.next()) salt_ = salt.text(0);
    // The thread starts when the tables are ready and has its own copy of the path. checkpointer_
    // is the last member, so it is destroyed first: the thread is stopped and joined before the
    // database closes.
    checkpointer_ = std::jthread([file](const std::stop_token& stop) { checkpoint(file, stop); });
}

// All accounts share one salt, because rows are looked up by the hash itself; a salt for each row
// would rule that out.
std::string Accounts::hashOf(std::string_view deviceToken) const {
    return wire::base64_encode(wire::HMAC_SHA1(deviceToken, salt_));
}

std::optional<Profile> Accounts::logIn(std::string_view deviceToken, std::string_view claimedId,
                                       Profile profile) {
    const std::string hash = hashOf(deviceToken);
    // An id that is unknown here comes from another server, and is simply replaced.
    const char* ofAnother = "SELECT 1 FROM players WHERE id = ? AND token_hash != ?";
    if (database_.prepare(ofAnother).with(claimedId, hash).next()) return std::nullopt;

    // The games played and won are the server's own count, whatever the app claims.
    auto account = database_.prepare(R"(
        INSERT INTO players (id, token_hash, name, picture, country, coins, reported_at)
        VALUES (?, ?, ?, ?, ?, ?, ?)
        ON CONFLICT (token_hash) DO UPDATE SET
            name = excluded.name, picture = excluded.picture, country = excluded.country,
            coins = excluded.coins, reported_at = excluded.reported_at
        RETURNING id, wins, played)");
    // The fresh id is used only if a row is inserted. For a known device the update leaves the id
    // alone, and RETURNING gives the stored one.
    account.with(secretId(), hash, profile.name, profile.picture, profile.country, profile.coins,
                 clock_.date());
    // token_hash is unique, so there is one row at most. Reading to the end completes the
    // statement, and with it SQLite's automatic transaction.
    while (account.next()) {
        profile.id = account.text(0);
        profile.gamesWon = integerAt(account, 1);
        profile.gamesPlayed = integerAt(account, 2);
    }
    return profile;
}

// An id without an account matches no row, and the call then changes nothing and reports nothing.
// The same holds for the two counters below.
void Accounts::setCoins(std::string_view playerId, int coins) {
    database_.prepare("UPDATE players SET coins = ?, reported_at = ? WHERE id = ?")
        .with(coins, clock_.date(), playerId)
        .run();
}

void Accounts::countWin(std::string_view playerId) {
    database_.prepare("UPDATE players SET wins = wins + 1 WHERE id = ?").with(playerId).run();
}

void Accounts::countGamePlayed(std::string_view playerId) {
    database_.prepare("UPDATE players SET played = played + 1 WHERE id = ?").with(playerId).run();
}

std::optional<int> Accounts::coinsOfDevice(std::string_view deviceToken) {
    auto row = database_.prepare("SELECT coins FROM players WHERE token_hash = ?");
    if (!row.with(hashOf(deviceToken)).next()) return std::nullopt;
    return integerAt(row, 0);
}

bool Accounts::setCoinsOfDevice(std::string_view deviceToken, int coins) {
    auto account = database_.prepare(
        "UPDATE players SET coins = ?, reported_at = ? WHERE token_hash = ? RETURNING 1");
    account.with(coins, clock_.date(), hashOf(deviceToken));
    // The statement returns a row only if it updated one, which tells a known device from an
    // unknown one.
    bool found = false;
    while (account.next()) found = true;
    return found;
}

Ranking Accounts::ranking(std::time_t since, int page) {
    Ranking ranking;
    // The count uses the same condition as the page below, so it stays right even for a page past
    // the end, which has no players.
    auto count = database_.prepare("SELECT count(*) FROM players WHERE reported_at >= ?");
    if (count.with(since).next()) ranking.total = integerAt(count, 0);

    // Ties are ordered by rowid. Without that, players with equal coins could change places
    // between two queries and appear on two pages or on none.
    auto rows = database_.prepare(R"(
        SELECT name, picture, country, coins FROM players WHERE reported_at >= ?
        ORDER BY coins DESC, rowid LIMIT ? OFFSET ?)");
    // Page 1 skips no rows and page 3 skips 60. The product is made in 64 bits, as a high page
    // number would overflow an int.
    rows.with(since, kPageSize, std::int64_t{page - 1} * kPageSize);
    while (rows.next()) {
        ranking.players.push_back({.name = rows.text(0),
                                   .picture = rows.text(1),
                                   .country = rows.text(2),
                                   .coins = integerAt(rows, 3)});
    }
    return ranking;
}

}  // namespace server
