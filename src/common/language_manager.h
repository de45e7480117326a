#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets.h"

namespace common {

inline constexpr int kLanguageCount = 11;
inline constexpr int kEnglish = 0;
inline constexpr int kHindi = 1;
inline constexpr int kJapanese = 5;
inline constexpr int kArabic = 6;

/// The texts of all languages. Each file is parsed once, when it is first needed.
class LanguageManager {
public:
    explicit LanguageManager(const engine::Assets& assets) : assets_(assets) {}

    /// A key that the language lacks is a problem, and gives the English text or else the key.
    std::string getLanguagecode(int language, std::string_view key);
    /// The text in the language of the latest lookup.
    std::string getStringForKey(std::string_view key) { return getLanguagecode(latest_, key); }

private:
    using Texts = std::map<std::string, std::string, std::less<>>;
    const Texts* load(int language);

    const engine::Assets& assets_;
    std::array<std::optional<Texts>, kLanguageCount> languages_;
    int latest_ = kEnglish;
};

}  // namespace common
