#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace base {

/// What every operation below throws. The store that owns the database catches it.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& message, bool damaged)
        : std::runtime_error(message), damaged_(damaged) {}

    /// The file itself is bad, as opposed to busy, full or read-only.
    bool damaged() const { return damaged_; }

private:
    bool damaged_;
};

/// A prepared statement. Values reach SQL only by binding.
class Statement {
public:
    /// Rewinds the statement and binds the values to its `?` marks, in order.
    template <class... Values>
    Statement& with(const Values&... values) {
        rewind();
        [[maybe_unused]] int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    /// Moves to the next row; false when there is none.
    bool next();
    /// Runs to the end.
    void run();
    /// Gives up the remaining rows, and with them the read lock.
    void rewind();

    bool isInteger(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    friend class Database;
    explicit Statement(sqlite3_stmt* handle);
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view value);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

/// An SQLite file, created when it is missing.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    void execute(const char* sql);
    Statement prepare(std::string_view sql);

    /// Keeps everything that `work` writes, or nothing if it or the commit throws.
    template <class Work>
    void transaction(Work&& work) {
        execute("BEGIN IMMEDIATE");
        try {
            work();
            execute("COMMIT");
        } catch (...) {
            rollBack();
            throw;
        }
    }

private:
    void rollBack() noexcept;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

/// Renames a damaged database and its journals to a free name beside it, which it returns.
std::filesystem::path setAside(const std::filesystem::path& file);

}  // namespace base
