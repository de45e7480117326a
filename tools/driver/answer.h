/*
 * Builds one JSON object in memory, member by member in the order of the calls. The constructor
 * opens the object and finish closes it, so finish must be the last call and be made once. The
 * callbacks given to object and array write to this same Answer between the opening and closing
 * marks, which is how nesting comes about.
 */
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

#include "base/text.h"

namespace driver {

/// Writes the JSON line that answers a command. An empty key is for the members of an array.
class Answer {
public:
    Answer() { writer_.StartObject(); }

    void put(std::string_view key, bool value) { begin(key).Bool(value); }
    void put(std::string_view key, int value) { begin(key).Int(value); }
    void put(std::string_view key, std::nullptr_t) { begin(key).Null(); }
    // Without this overload a string literal would go to the bool one, because C++ prefers the
    // built-in conversion from pointer to bool over one that constructs a string_view.
    void put(std::string_view key, const char* value) { put(key, std::string_view(value)); }
    void put(std::string_view key, std::string_view value) {
        begin(key).String(base::validUtf8(value).c_str());
    }

    template <class Fill>
    void object(std::string_view key, Fill fill) {
        begin(key).StartObject();
        fill();
        writer_.EndObject();
    }

    template <class Items, class PutItem>
    void array(std::string_view key, const Items& items, PutItem putItem) {
        begin(key).StartArray();
        for (const auto& item : items) putItem(item);
        writer_.EndArray();
    }

    std::string finish() {
        writer_.EndObject();
        return buffer_.GetString();
    }

private:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

    Writer& begin(std::string_view key) {
        if (!key.empty()) writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        return writer_;
    }

    rapidjson::StringBuffer buffer_;
    // Must stay declared after buffer_, since members are built in order of declaration and this
    // one is given the buffer.
    Writer writer_{buffer_};
};

}  // namespace driver
