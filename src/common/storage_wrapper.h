/*
 * Forwards typed reads and writes to an engine::KeyValueStore. The Flag, Number and Text key types
 * tie a key to one kind of value, so reading a Number key as a boolean does not compile.
 */
#pragma once

#include <string>

#include "common/storage_keys.h"
#include "engine/key_value_store.h"

namespace common {

/// The key/value store with typed keys. An unset key reads as false, 0 or "".
class StorageWrapper {
public:
    explicit StorageWrapper(engine::KeyValueStore& store) : store_(store) {}

    bool getBoolForKey(key::Flag key) const { return store_.getBool(key.name); }
    int getIntegerForKey(key::Number key) const { return store_.getInt(key.name); }
    std::string getValueForKey(key::Text key) const { return store_.getString(key.name); }

    void setBoolForKey(key::Flag key, bool value) { store_.set(key.name, value); }
    void setIntegerForKey(key::Number key, int value) { store_.set(key.name, value); }
    void setValueForKey(key::Text key, std::string value) {
        store_.set(key.name, std::move(value));
    }

private:
    // Held by reference, so the store must outlive this wrapper.
    engine::KeyValueStore& store_;
};

}  // namespace common
