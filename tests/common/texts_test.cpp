/*
 * Checks the fallbacks of the language lookup, the short form of amounts and the limits of the
 * wallet. The files and the store live in temporary folders, so each test starts from nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "common/currency.h"
#include "common/language_manager.h"
#include "common/wallet.h"
#include "engine/problems.h"
#include "support/temp_folder.h"

namespace common {
namespace {

TEST(LanguageManager, FallsBackToEnglishAndThenToTheKey) {
    const support::TempFolder folder;
    std::ofstream(folder.path() / "en.json") << R"({"yes":"Yes","no":"No","count":3})";
    std::ofstream(folder.path() / "hn.json") << R"({"yes":"हाँ"})";
    // Cut off in the middle, so that it cannot be parsed.
    std::ofstream(folder.path() / "cn.json") << R"({"yes":)";
    const engine::Assets assets(folder.path());
    LanguageManager languages(assets);
    engine::clearProblems();

    EXPECT_EQ(languages.getLanguagecode(11, "yes"), "Yes");
    EXPECT_EQ(languages.getLanguagecode(1, "no"), "No");
    // The list must match exactly: the lookup with 11 gave the English text without a report, and
    // only the gap in hn.json was noted.
    EXPECT_EQ(engine::problems(), std::vector<std::string>{"missing text: no in hn.json"});
    // With the file gone, the Hindi text below can only come from memory. `getStringForKey` names
    // no language and still answers in the one last asked for.
    std::filesystem::remove(folder.path() / "hn.json");
    EXPECT_EQ(languages.getStringForKey("yes"), "हाँ");
    // The value is a number and not a string, so the key itself comes back.
    EXPECT_EQ(languages.getLanguagecode(1, "count"), "count");
    for (const int broken : {3, 4}) {
        EXPECT_EQ(languages.getLanguagecode(broken, "yes"), "Language file parsing error!");
    }
}

TEST(Currency, CompactAmounts) {
    // One decimal is kept, and dropped when it is zero. 999,999 is still below a million, so it
    // rounds to "1000K" and not to "1M". INT_MIN is there because its positive counterpart does
    // not fit an int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {-999, "-999"},     {1000, "1K"},        {-2500, "-2.5K"},
        {50'000, "50K"},   {999'999, "1000K"}, {1'250'000, "1.3M"}, {INT_MAX, "2.1G"},
        {INT_MIN, "-2.1G"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(suffixNumber(amount), text);
}

TEST(Wallet, StopsAtBothEnds) {
    const support::TempFolder folder;
    engine::KeyValueStore store(folder.path() / "store");
    StorageWrapper storage(store);
    addToWallet(storage, -1);
    EXPECT_EQ(storage.getIntegerForKey(key::kWallet), 0);
    addToWallet(storage, INT_MAX - 1);
    // The plain sum would overflow an int; the wallet stops at the largest value instead.
    addToWallet(storage, 100'000);
    EXPECT_EQ(storage.getIntegerForKey(key::kWallet), INT_MAX);
}

}  // namespace
}  // namespace common
