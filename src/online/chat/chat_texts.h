/*
 * Holds the fixed emoji and ready-made messages that the first chat panel offers, the record for
 * one line of chat, and the cleaning of typed text. The panel lays out both arrays by index, so
 * their lengths are tied to its grid.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace online {

// The panel sets eight to a row, so these sixteen fill two rows, centred at heights 510 and 455 of
// the panel. A third row would be centred at 400, below the top edge of the message list at 416,
// so more emoji need a new layout there.
inline constexpr std::array<const char*, 16> kEmoji{"👊", "😁", "😂", "😍", "😡", "😢", "😭", "😱",
                                                    "🙆", "🙌", "⏳", "🎉", "🎲", "🔕", "🔨", "👑"};

// Shown three to a row in this order, so 51 entries make 17 full rows. The row builder reads three
// entries from its first index without a check, so the count must stay a multiple of three. The
// stated size must match the entries too: a larger one would leave null pointers at the end, which
// would be handed to the buttons as titles. The buttons keep the bare pointers, which works
// because string literals last as long as the program.
inline constexpr std::array<const char*, 51> kReadyMessages{"Hii!!",
                                                            "Hello!!",
                                                            "Nice move!",
                                                            "Well played!",
                                                            "Build House",
                                                            "Build Hotel",
                                                            "Awesome!",
                                                            "Thanks!!",
                                                            "Cheers!!",
                                                            "Sorry!!",
                                                            "I'm rich",
                                                            "Good Luck!",
                                                            "Play Fast!",
                                                            "Wow! i got rent",
                                                            "OMG!!",
                                                            "I was lucky!",
                                                            "Keep Quiet!!",
                                                            "No Please!",
                                                            "Let me win!",
                                                            "I'll be back!",
                                                            "Sure!!",
                                                            "Don't run away!",
                                                            "Haha! stay in Jail",
                                                            "Hehehehehe!",
                                                            "Epic Game!",
                                                            "Bad Luck!",
                                                            "Yeah!!",
                                                            "Velkor-man",
                                                            "Me too!!",
                                                            "Of Course!!",
                                                            "Oopss!!",
                                                            "Great!!",
                                                            "Wow!!",
                                                            "Looser!!",
                                                            "LOL!!",
                                                            "I am boss!",
                                                            "Huh :(",
                                                            "Now!!",
                                                            "Cheater!",
                                                            "Don't trade.",
                                                            "How are you?",
                                                            "i'm fine!",
                                                            "don't cheat!",
                                                            "All the best!",
                                                            "Good game!",
                                                            "I need to go!",
                                                            "Never give up!",
                                                            "ROFL!!",
                                                            "Boom Boom!!",
                                                            "Byee Byee",
                                                            "Hi-Fi"};

// One line of the history. The name is for display only: the speaker's seat is looked up from the
// player id, which travels beside the line and is not kept in it.
struct ChatLine {
    std::string name;
    std::string message;
};

/// Typed text as it is sent: symbols become blanks, and words are parted by single blanks.
std::string cleanTypedText(std::string text);

}  // namespace online
