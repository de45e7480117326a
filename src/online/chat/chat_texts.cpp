/*
 * Turns typed text into single words parted by blanks, by blanking the listed symbols in place and
 * then splitting and joining again.
 */
#include "online/chat/chat_texts.h"

#include <sstream>
#include <vector>

#include "base/text.h"

namespace online {

std::string cleanTypedText(std::string text) {
    constexpr std::string_view kSymbols = "*!@#$%^&()_+-={}[]:;,./?<>";
    for (char& c : text) {
        if (kSymbols.find(c) != std::string_view::npos) c = ' ';
    }
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    // "well,done!!" gives "well done". Text without a single word comes back unjoined, so "?!"
    // gives two blanks and an empty string stays empty.
    return words.empty() ? text : base::join(words, " ");
}

}  // namespace online
