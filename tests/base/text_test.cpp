/*
 * Pins down the text helpers with small tables of input and expected result, and checks that the
 * seeded random numbers reach both ends of their range.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"

namespace base {
namespace {

TEST(Text, IsCutBetweenCharacters) {
    // `count` is in characters as a reader sees them, not bytes or code points: the family joined
    // from five code points counts as one. An invalid byte turns into U+FFFD and counts as one
    // too.
    const struct {
        const char* text;
        std::size_t count;
        const char* kept;
    } cases[] = {
        {"Jaipur", 3, "Jai"},
        {"東京都", 2, "東京"},
        {"e\u0301te", 1, "e\u0301"},
        {"किला", 1, "कि"},
        {"👨‍👩‍👧x", 1, "👨‍👩‍👧"},
        {"ab", 5, "ab"},
        {"", 1, ""},
        {"a\xff"
         "b",
         2, "a\uFFFD"},
    };
    for (const auto& [text, count, kept] : cases) EXPECT_EQ(firstCharacters(text, count), kept);
    // Nine letters exceed the limit of 8, so six are kept and two dots added; exactly eight stay
    // whole.
    EXPECT_EQ(shorten("Melbourne", 8, 6), "Melbou..");
    EXPECT_EQ(shorten("Canberra", 8, 6), "Canberra");
}

TEST(Text, CapitalsComeInEveryScriptThatHasThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"Impôt sur le revenu", "IMPÔT SUR LE REVENU"},
        {"Налог", "НАЛОГ"},
        {"Zoë 2", "ZOË 2"},
        {"पैसा", "पैसा"},
        {"東京", "東京"},
        {"", ""},
    };
    for (const auto& [text, upper] : cases) EXPECT_EQ(upperCase(text), upper);
}

TEST(Text, NumbersAreWholeOrRefused) {
    EXPECT_EQ(parseInt("-12"), -12);
    // The last one is a single step above the largest 32-bit int.
    for (const char* bad : {"", "12x", " 1", "1.5", "2147483648"})
        EXPECT_FALSE(parseInt(bad)) << bad;
}

TEST(Text, SplittingKeepsEmptyPiecesAndReplacingTakesTheFirst) {
    EXPECT_EQ(split("a||b|", "|"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(stringReplace("₹1 ₹2", "₹", "Rp"), "Rp1 ₹2");
    // An empty search text matches at the very start.
    EXPECT_EQ(stringReplace("1", "", "$"), "$1");
}

TEST(SeededRandom, IncludesBothBounds) {
    // The fixed seed gives the same draws in each run, so the outcome cannot vary.
    SeededRandom random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) seen.insert(random.between(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
}

}  // namespace
}  // namespace base
