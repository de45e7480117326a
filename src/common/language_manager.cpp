/*
 * Looks texts up by language number and key, reading a language's JSON file into a map when it is
 * first asked for. A key missing from the chosen language is sought in English, and at last
 * returned itself. Missing texts and unreadable files are reported as problems.
 */
#include "common/language_manager.h"

#include <fmt/core.h>
#include <rapidjson/document.h>

#include "base/log.h"
#include "engine/problems.h"

namespace common {
namespace {

// Indexed by language number, so the order must match kHindi, kJapanese and kArabic.
constexpr std::array<const char*, kLanguageCount> kFiles{
    "en.json", "hn.json", "ind.json", "cn.json", "fr.json", "jp.json",
    "ar.json", "bn.json", "ml.json",  "rs.json", "guj.json"};

}  // namespace

std::string LanguageManager::getLanguagecode(int language, std::string_view key) {
    if (language < 0 || language >= kLanguageCount) {
        logging::warning("Unknown language. Use english");
        language = kEnglish;
    }
    // Stored after the correction, so that getStringForKey repeats a valid number.
    latest_ = language;
    if (load(language) == nullptr) return "Language file parsing error!";

    for (const int tried : {language, kEnglish}) {
        const Texts* texts = load(tried);
        if (texts == nullptr) continue;
        if (const auto found = texts->find(key); found != texts->end()) return found->second;
        engine::reportProblem(fmt::format("missing text: {} in {}", key, kFiles[tried]));
    }
    return std::string(key);
}

const LanguageManager::Texts* LanguageManager::load(int language) {
    // The index must be in range. A file that fails leaves its slot empty and is read again at the
    // next lookup.
    std::optional<Texts>& texts = languages_[language];
    if (texts) return &*texts;

    rapidjson::Document document;
    document.Parse(assets_.read(kFiles[language]).c_str());
    if (document.HasParseError() || !document.IsObject()) {
        engine::reportProblem(fmt::format("unreadable language file: {}", kFiles[language]));
        return nullptr;
    }
    texts.emplace();
    // By index, because comparing RapidJSON's iterators is ambiguous in C++20.
    for (rapidjson::SizeType index = 0; index < document.MemberCount(); ++index) {
        const auto& member = document.MemberBegin()[index];
        // Values that are not strings are skipped, and so count as missing.
        if (member.value.IsString()) (*texts)[member.name.GetString()] = member.value.GetString();
    }
    return &*texts;
}

}  // namespace common
