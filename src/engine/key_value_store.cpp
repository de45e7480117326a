/*
 * Keeps settings in a map in memory and mirrors changes to an SQLite table. The constructor loads
 * the whole table, so lookups never read the file. set() tries the file first and then updates the
 * map even if writing failed, so the running program sees its new value either way.
 */
#include "engine/key_value_store.h"

#include "base/database.h"
#include "base/log.h"
#include "engine/problems.h"

namespace engine {
namespace {

/// With a write-ahead log a commit is one write to the file, which outlives a kill without a sync.
base::Database openStore(const std::filesystem::path& file) {
    base::Database database(file);
    database.execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, is_flag INTEGER, value)"
        " WITHOUT ROWID");
    return database;
}

}  // namespace

class KeyValueStore::File {
public:
    File(const std::filesystem::path& path, decltype(values_)& values)
        : database_(openStore(path)),
          write_(database_.prepare("REPLACE INTO store VALUES (?,?,?)")) {
        auto rows = database_.prepare("SELECT key, is_flag, value FROM store");
        while (rows.next()) {
            Value& value = values[rows.text(0)];
            // The value column has no declared type, so SQLite returns numbers and texts as they
            // were stored. is_flag tells true from the number 1.
            if (!rows.isInteger(2)) {
                value = rows.text(2);
            } else if (rows.integer(1) != 0) {
                value = rows.integer(2) != 0;
            } else {
                value = static_cast<int>(rows.integer(2));
            }
        }
    }

    void write(std::string_view key, const Value& value) {
        const bool isFlag = std::holds_alternative<bool>(value);
        std::visit([&](const auto& held) { write_.with(key, isFlag, held).run(); }, value);
    }

private:
    // Declared before the statement, so it is opened first and closed last.
    base::Database database_;
    base::Statement write_;
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // A damaged file is set aside and the second attempt starts a new one. If that fails too,
    // file_ stays null and settings live in memory only.
    for (int attempt = 0; attempt < 2 && !file_; ++attempt) {
        try {
            // A failed attempt may already have loaded some rows.
            values_.clear();
            file_ = std::make_unique<File>(file, values_);
        } catch (const base::DatabaseError& error) {
            if (!error.damaged()) {
                reportProblem(std::string("settings will not be kept: ") + error.what());
                return;
            }
            logging::warning("The unreadable store is kept as {}", base::setAside(file).string());
        }
    }
}

KeyValueStore::~KeyValueStore() = default;

std::optional<KeyValueStore::Value> KeyValueStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

int KeyValueStore::getInt(std::string_view key) const {
    // A missing key reads as 0, and so does a text.
    const Value value = find(key).value_or(0);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    const auto* number = std::get_if<int>(&value);
    return number != nullptr ? *number : 0;
}

std::string KeyValueStore::getString(std::string_view key) const {
    const Value value = find(key).value_or(0);
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "";
}

void KeyValueStore::set(std::string_view key, Value value) {
    // Skips a needless write. A missing key equals no value, so a first 0 is stored, and true
    // differs from 1 because the types differ.
    if (find(key) == value) return;
    try {
        if (file_) file_->write(key, value);
    } catch (const base::DatabaseError& error) {
        reportProblem(std::string("a setting was not kept: ") + error.what());
    }
    values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace engine
