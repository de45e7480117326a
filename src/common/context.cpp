/*
 * Joins the stored settings to the director, the device and the language texts on behalf of
 * scenes.
 */
#include "common/context.h"

namespace common {

std::string Context::text(std::string_view key) {
    const int language = storage.getIntegerForKey(key::kSelectedLanguage);
    // Set before the text is returned, because the typesetter is shared and its forms and
    // direction must suit the language just looked up.
    director.typesetter().preferJapaneseForms(language == kJapanese);
    director.typesetter().preferRightToLeft(language == kArabic);
    return languages.getLanguagecode(language, key);
}

void Context::playSoundOnce(std::string_view sound) const {
    if (storage.getBoolForKey(key::kSound)) director.playEffect(sound);
}

std::function<void()> Context::withClick(std::function<void()> next) const {
    return [this, next = std::move(next)] {
        playClick();
        if (next) next();
    };
}

void Context::vibrate(engine::Seconds duration) const {
    if (storage.getBoolForKey(key::kVibration)) device.vibrate(duration);
}

}  // namespace common
