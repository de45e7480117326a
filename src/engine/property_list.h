/*
 * Reads XML assets and looks up property list values, each of which is the sibling right after its
 * key element.
 */
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "engine/assets.h"
#include "engine/problems.h"

namespace engine {

/// An unreadable file is a problem and gives an empty document.
inline pugi::xml_document readXml(const Assets& assets, std::string_view name) {
    pugi::xml_document document;
    const std::string text = assets.read(name);
    // Empty text is not parsed and not reported here.
    if (!text.empty() && !document.load_buffer(text.data(), text.size())) {
        reportProblem("unreadable asset: " + std::string(name));
    }
    return document;
}

inline pugi::xml_node rootDictionary(const pugi::xml_document& plist) {
    return plist.child("plist").child("dict");
}

// The first match wins. An absent key gives a null node, on which further pugixml calls may be
// chained.
inline pugi::xml_node valueOf(pugi::xml_node dictionary, std::string_view key) {
    for (const pugi::xml_node entry : dictionary.children("key")) {
        if (key == entry.child_value()) return entry.next_sibling();
    }
    return {};
}

}  // namespace engine
