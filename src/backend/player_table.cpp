/*
 * Keeps players' records in one SQLite table, with all statements going through `run`, which holds
 * a mutex from preparing a statement to reading its last row. The constructor makes the file
 * private, opens it and creates the table and its index before anything else can use them. `find`,
 * `create` and `update` are single statements with bound parameters, and failures in SQLite end in
 * `fail`, which throws with the file's path and SQLite's message.
 */
#include "backend/player_table.hpp"

#include "backend/account.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace zorvane {

namespace {

constexpr int OBJECT_ID_BYTES = 16;
constexpr int BUSY_TIMEOUT_MILLISECONDS = 2000;

// The text is copied here because SQLite's pointer holds only until the next step or the end of
// the statement.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return {text, text + sqlite3_column_bytes(statement, column)};
}

// The players' progress is theirs alone: the file, and with it the journals that SQLite gives the same
// permissions, is readable by its owner only, also when an older backend made it for everyone.
void keepPrivate(const std::filesystem::path& file) {
    const int opened = open(file.c_str(), O_CREAT | O_RDONLY | O_CLOEXEC, 0600);
    if (opened >= 0) {
        // The mode given to `open` counts only when the file is created; one that exists keeps its
        // old mode until this call.
        fchmod(opened, 0600);
        close(opened);
    } // else SQLite says why it cannot open it
}

} // namespace

PlayerTable::PlayerTable(const std::filesystem::path& file) : file(file), database(nullptr, sqlite3_close) {
    // Must come before `sqlite3_open`, which would otherwise create the file with wider
    // permissions.
    keepPrivate(file);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // SQLite hands out a connection even when opening fails, so it is taken over before the check:
    // `fail` reads its message, and it is closed when the constructor throws.
    database.reset(opened);
    if (result != SQLITE_OK) {
        fail();
    }
    // When another connection holds the database, a statement retries for up to two seconds before
    // it fails as busy.
    sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MILLISECONDS);
    run("CREATE TABLE IF NOT EXISTS Player (objectId TEXT PRIMARY KEY, playerID TEXT NOT NULL, "
        "record TEXT NOT NULL)");
    run("CREATE INDEX IF NOT EXISTS PlayerByID ON Player (playerID)");
}

std::vector<PlayerTable::Row> PlayerTable::find(std::string_view playerId) {
    // With more than ten records for one player, the newest are left out.
    return run("SELECT objectId, record FROM Player WHERE playerID = ? ORDER BY rowid LIMIT 10", {playerId});
}

std::string PlayerTable::create(std::string_view playerId, std::string_view record) {
    std::string objectId = randomToken(OBJECT_ID_BYTES);
    run("INSERT INTO Player (objectId, playerID, record) VALUES (?, ?, ?)", {objectId, playerId, record});
    return objectId;
}

bool PlayerTable::update(std::string_view objectId, std::string_view playerId, std::string_view record) {
    // `RETURNING` gives a row for the record that was changed, so no rows means that no object id
    // matched.
    return !run("UPDATE Player SET playerID = ?, record = ? WHERE objectId = ? RETURNING objectId, record",
                {playerId, record, objectId})
                .empty();
}

std::vector<PlayerTable::Row> PlayerTable::run(const char* sql,
                                               std::initializer_list<std::string_view> parameters) {
    const std::scoped_lock lock(oneAtATime);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) {
        fail();
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    int position = 0;
    for (const std::string_view text : parameters) {
        // `SQLITE_STATIC` makes SQLite read the caller's bytes without a copy, which holds because
        // the statement is finalized before `run` returns.
        sqlite3_bind_text(prepared, ++position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        rows.push_back({columnText(prepared, 0), columnText(prepared, 1)});
    }
    if (result != SQLITE_DONE) {
        // Thrown while the lock is still held, so that no other thread's statement can replace the
        // error message first.
        fail();
    }
    return rows;
}

void PlayerTable::fail() const {
    throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(database.get()));
}

} // namespace zorvane
