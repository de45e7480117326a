/*
 * Wraps cJSON for reading outside input and for building output. JsonDocument owns a parsed tree,
 * and the JsonValue objects taken from it are bare pointers into that tree, so a lookup that fails
 * gives a missing value on which further lookups also work. The flag for ignoring letter case
 * travels with each value to its members and elements. JsonObject goes the other way: every add
 * makes a cJSON node and passes it to adopt, which settles who owns it.
 */
#include "net/wire/json.h"

#include <cJSON.h>

namespace wire {
namespace {

std::string printed(const cJSON* item) {
    if (!item) return {};
    // cJSON allocates the printed text, so it has to be released with cJSON_free, also when
    // copying it into the string throws.
    const std::unique_ptr<char, void (*)(void*)> text(cJSON_PrintUnformatted(item), cJSON_free);
    return text ? text.get() : "";
}

std::vector<int> integers(const std::vector<JsonValue>& values) {
    std::vector<int> numbers;
    numbers.reserve(values.size());
    for (const JsonValue& value : values) numbers.push_back(value.integer());
    return numbers;
}

}  // namespace

bool JsonValue::isObject() const {
    return cJSON_IsObject(item_);
}

bool JsonValue::isArray() const {
    return cJSON_IsArray(item_);
}

bool JsonValue::isText() const {
    return cJSON_IsString(item_);
}

bool JsonValue::isNumber() const {
    return cJSON_IsNumber(item_);
}

std::string JsonValue::text() const {
    return isText() ? item_->valuestring : "";
}

int JsonValue::integer() const {
    return item_ ? item_->valueint : -1;
}

std::string JsonValue::name() const {
    return item_ && item_->string ? item_->string : "";
}

std::string JsonValue::print() const {
    return printed(item_);
}

JsonValue JsonValue::operator[](const char* name) const {
    // Makes chains such as value["a"]["b"] work when "a" is missing or is a number: the second
    // lookup starts from a missing value and returns another.
    if (!isObject()) return {};
    const auto find = anyCase_ ? cJSON_GetObjectItem : cJSON_GetObjectItemCaseSensitive;
    return {find(item_, name), anyCase_};
}

std::vector<JsonValue> JsonValue::children() const {
    std::vector<JsonValue> values;
    for (const cJSON* child = item_ ? item_->child : nullptr; child; child = child->next) {
        values.push_back({child, anyCase_});
    }
    return values;
}

std::vector<JsonValue> JsonValue::elements(const char* name) const {
    return anyCase()[name].children();
}

bool JsonValue::getJSONBool(const char* name) const {
    // The number 1 and the text "true" both read as false here.
    return cJSON_IsTrue((*this)[name].item_);
}

std::vector<int> JsonValue::getJSONObjectArray(const char* name) const {
    return integers(elements(name));
}

std::vector<std::vector<int>> JsonValue::getJSONObjectDoubleDimensionArray(const char* name) const {
    std::vector<std::vector<int>> rows;
    // A row that is a plain number or text has no children and becomes an empty row, so later rows
    // keep their index.
    for (const JsonValue& row : elements(name)) rows.push_back(integers(row.children()));
    return rows;
}

std::vector<std::vector<bool>> JsonValue::getJSONObjectDoubleDimensionBoolArray(
    const char* name) const {
    std::vector<std::vector<bool>> rows;
    for (const JsonValue& row : elements(name)) {
        auto& flags = rows.emplace_back();
        for (const JsonValue& flag : row.children()) flags.push_back(cJSON_IsTrue(flag.item_));
    }
    return rows;
}

// The copy ends in a zero byte: cJSON's parser for counted texts can read one byte too far.
JsonDocument::JsonDocument(std::string_view text)
    : JsonDocument(JsonTree(cJSON_Parse(std::string(text).c_str()), cJSON_Delete)) {}

// The base class is initialised before tree_, so the pointer is taken while the parameter still
// holds the tree. The move then changes the owner, not the address.
JsonDocument::JsonDocument(JsonTree tree) : JsonValue(tree.get(), false), tree_(std::move(tree)) {}

JsonObject::JsonObject() : tree_(cJSON_CreateObject(), cJSON_Delete) {}

JsonObject& JsonObject::add(const char* name, std::string_view text) {
    return adopt(name, cJSON_CreateString(std::string(text).c_str()));
}

JsonObject& JsonObject::add(const char* name, std::int64_t number) {
    // cJSON stores numbers as doubles, which are exact only up to 2^53: 9007199254740993 would
    // come out as 9007199254740992. Raw text keeps each digit.
    return adopt(name, cJSON_CreateRaw(std::to_string(number).c_str()));
}

JsonObject& JsonObject::add(const char* name, const std::vector<int>& numbers) {
    cJSON* array = cJSON_CreateArray();
    for (const int number : numbers) {
        cJSON_AddItemToArray(array, cJSON_CreateRaw(std::to_string(number).c_str()));
    }
    return adopt(name, array);
}

JsonObject& JsonObject::add(const char* name, const JsonObject& object) {
    // A node can belong to one tree only, or both owners would free it. The deep copy leaves the
    // argument usable and independent.
    return adopt(name, cJSON_Duplicate(object.tree_.get(), true));
}

JsonObject& JsonObject::add(const char* name, const std::vector<JsonObject>& objects) {
    cJSON* array = cJSON_CreateArray();
    for (const JsonObject& object : objects) {
        cJSON_AddItemToArray(array, cJSON_Duplicate(object.tree_.get(), true));
    }
    return adopt(name, array);
}

JsonObject& JsonObject::addBool(const char* name, bool flag) {
    return adopt(name, cJSON_CreateBool(flag));
}

std::string JsonObject::print() const {
    return printed(tree_.get());
}

JsonObject& JsonObject::adopt(const char* name, cJSON* value) {
    // On success the tree owns the value; on failure nobody does, so it is freed here and the
    // member is left out. Adding a name again does not replace the earlier member: both are
    // printed, and a lookup finds the first.
    if (!cJSON_AddItemToObject(tree_.get(), name, value)) cJSON_Delete(value);
    return *this;
}

}  // namespace wire
