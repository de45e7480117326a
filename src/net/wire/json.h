#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct cJSON;

namespace wire {

using JsonTree = std::unique_ptr<cJSON, void (*)(cJSON*)>;

/// A value inside a JsonDocument, which must outlive it. The value may be missing, and every
/// reader has an answer for that, so outside input can be read without testing each step.
class JsonValue {
public:
    JsonValue() = default;

    bool exists() const { return item_ != nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isText() const;
    bool isNumber() const;

    /// Empty unless the value is a text.
    std::string text() const;
    /// Cut toward zero; true reads 1, every other kind 0, and a missing value -1.
    int integer() const;
    /// The name under which the value stands in its object.
    std::string name() const;
    /// The value as JSON text without formatting; empty when it is missing.
    std::string print() const;

    /// The same value, in which letter case counts in no member's name, at any depth.
    JsonValue anyCase() const { return {item_, true}; }
    /// The first member of that name.
    JsonValue operator[](const char* name) const;
    /// The elements of an array or the members of an object, in order.
    std::vector<JsonValue> children() const;
    /// The elements of the named array. Letter case counts neither in its name nor in theirs.
    std::vector<JsonValue> elements(const char* name) const;

    std::string getJSONString(const char* name) const { return (*this)[name].text(); }
    int getJSONInt(const char* name) const { return (*this)[name].integer(); }
    /// True only for JSON true.
    bool getJSONBool(const char* name) const;
    std::vector<int> getJSONObjectArray(const char* name) const;
    std::vector<std::vector<int>> getJSONObjectDoubleDimensionArray(const char* name) const;
    std::vector<std::vector<bool>> getJSONObjectDoubleDimensionBoolArray(const char* name) const;

protected:
    JsonValue(const cJSON* item, bool anyCase) : item_(item), anyCase_(anyCase) {}

private:
    const cJSON* item_ = nullptr;
    bool anyCase_ = false;
};

/// Parses the first JSON value of a text and owns it. A text that does not parse is missing.
class JsonDocument : public JsonValue {
public:
    explicit JsonDocument(std::string_view text);

private:
    explicit JsonDocument(JsonTree tree);

    JsonTree tree_;
};

/// Builds an object whose members keep the order in which they were added.
class JsonObject {
public:
    JsonObject();

    JsonObject& add(const char* name, std::string_view text);
    JsonObject& add(const char* name, std::int64_t number);
    JsonObject& add(const char* name, const std::vector<int>& numbers);
    JsonObject& add(const char* name, const JsonObject& object);
    JsonObject& add(const char* name, const std::vector<JsonObject>& objects);
    /// JSON true or false. A bool given to `add` becomes the number 1 or 0.
    JsonObject& addBool(const char* name, bool flag);

    /// The JSON text, without any white space.
    std::string print() const;

private:
    JsonObject& adopt(const char* name, cJSON* value);

    JsonTree tree_;
};

}  // namespace wire
