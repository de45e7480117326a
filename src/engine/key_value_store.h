#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Flags, numbers and texts by key, kept across runs. A write is in the file when it returns, and
/// a kill at any moment loses no finished write. An unreadable file is set aside.
class KeyValueStore {
public:
    using Value = std::variant<bool, int, std::string>;

    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();

    std::optional<Value> find(std::string_view key) const;
    /// Flags and numbers read as each other; anything else reads as false, 0 or "".
    bool getBool(std::string_view key) const { return getInt(key) != 0; }
    int getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;

    void set(std::string_view key, Value value);

private:
    class File;
    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<File> file_;
};

}  // namespace engine
