/*
 * Puts SQLite behind two owning classes and turns its error codes into DatabaseError. A Database
 * prepares Statements, which are bound, stepped with next and read column by column. When an error
 * says that the file is damaged, setAside can move it out of the way.
 */
#include "base/database.h"

#include <sqlite3.h>

namespace base {
namespace {

// How long a call waits for another connection's lock before it fails as busy.
constexpr int kBusyTimeoutMs = 2000;

void check(sqlite3* database, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    throw DatabaseError(sqlite3_errmsg(database),
                        result == SQLITE_CORRUPT || result == SQLITE_NOTADB);
}

void check(sqlite3_stmt* statement, int result) {
    check(sqlite3_db_handle(statement), result);
}

}  // namespace

Statement::Statement(sqlite3_stmt* handle) : handle_(handle, sqlite3_finalize) {}

bool Statement::next() {
    const int result = sqlite3_step(handle_.get());
    check(handle_.get(), result);
    return result == SQLITE_ROW;
}

void Statement::run() {
    while (next()) {
    }
}

void Statement::rewind() {
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // next has already thrown. Bound values survive a reset.
    sqlite3_reset(handle_.get());
}

bool Statement::isInteger(int column) const {
    return sqlite3_column_type(handle_.get(), column) == SQLITE_INTEGER;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(handle_.get(), column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its length, since the fetch may convert the value and change its
    // size. NULL becomes an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
    if (bytes == nullptr) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

void Statement::bind(int index, std::int64_t value) {
    check(handle_.get(), sqlite3_bind_int64(handle_.get(), index, value));
}

void Statement::bind(int index, std::string_view value) {
    // An empty view may hold a null pointer, which SQLite would bind as NULL instead of as empty
    // text. SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's may go afterwards.
    check(handle_.get(), sqlite3_bind_text(handle_.get(), index, value.empty() ? "" : value.data(),
                                           static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

Database::Database(const std::filesystem::path& file) : handle_(nullptr, sqlite3_close_v2) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Taken over before the check, because a failed open usually still returns a handle, which
    // must be closed.
    handle_.reset(opened);
    check(opened, result);
    sqlite3_busy_timeout(opened, kBusyTimeoutMs);
}

void Database::execute(const char* sql) {
    check(handle_.get(), sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr));
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    check(handle_.get(), sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()),
                                            &statement, nullptr));
    return Statement(statement);
}

void Database::rollBack() noexcept {
    // The result is ignored, as some errors have already ended the transaction by themselves.
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    std::error_code ignored;
    std::string aside = file.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside, ignored); ++number) {
        aside = file.string() + ".damaged-" + std::to_string(number);
    }
    // The journals keep matching names: "a.db-wal" becomes "a.db.damaged-wal". Left behind, one
    // could be taken for the journal of a new "a.db". Those that do not exist are skipped by
    // ignoring the error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::rename(file.string() + suffix, aside + suffix, ignored);
    }
    return aside;
}

}  // namespace base
