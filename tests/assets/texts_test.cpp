/*
 * Holds the built language files against the rules in the code: the amounts that texts state, the
 * boards, and the glyphs needed to draw them. The `Texts` cases run once for each language number,
 * while the glyph test walks the asset folder itself. Changing an amount in the rules therefore
 * fails here for each language whose text still states the old one.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/text.h"
#include "common/language_manager.h"
#include "engine/assets.h"
#include "engine/problems.h"
#include "engine/typesetter.h"
#include "rulebook/board.h"
#include "rulebook/board_text.h"
#include "rulebook/rent.h"
#include "rulebook/special_squares.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The built language files, as the game reads them.
class Texts : public testing::TestWithParam<int> {
protected:
    std::string text(std::string_view key) { return languages_.getLanguagecode(GetParam(), key); }

    void expectAmount(std::string_view key, int amount) {
        // Where no money moves, the text may not show a rupee sign at all.
        if (amount == 0) {
            EXPECT_THAT(text(key), Not(HasSubstr("₹"))) << key;
        } else {
            // The number must follow the sign directly and end there: for 50, "₹50." passes and
            // "₹500" fails. Digits grouped with commas would not match either.
            EXPECT_THAT(text(key), ContainsRegex("₹" + std::to_string(amount) + "([^0-9]|$)"))
                << key;
        }
    }

private:
    engine::Assets assets_{engine::Assets::defaultFolder()};
    common::LanguageManager languages_{assets_};
};

TEST_P(Texts, StateTheAmountsThatTheRulesMove) {
    for (int square = 0; square < rulebook::kSquareCount; ++square) {
        if (const auto utility = rulebook::checkForUtilityProperty(square)) {
            expectAmount(utility->textKey, utility->pairRent);
        }
        // The totals that two dice can give, since an effect may depend on the throw.
        for (int total = 2; total <= 12; ++total) {
            const auto effect = rulebook::effectOf(square, total);
            if (effect.textKey.empty()) continue;
            // A loss is stated without its minus, so -100 expects "₹100". Where one of the two
            // parts is zero, the sum is simply the other.
            expectAmount(effect.textKey, std::abs(effect.money) + effect.giftFromEachSeat);
        }
    }
}

TEST_P(Texts, HoldTheServersBoardsUnderTheNamesOfASavedGame) {
    // Boards are separated by "@" and the names within a board by commas, in the order of the
    // squares.
    const auto namesByBoard = base::split(text("city_name"), "@");
    for (int country = 0; country < rulebook::kCountryCount; ++country) {
        const auto ours = rulebook::setCitiesArray(text("country_board_selection"), country);
        const auto servers = rulebook::setCitiesArray(rulebook::englishBoardText(), country);
        // Both boards are dereferenced below, so a failed parse has to end the test here and show
        // its error.
        ASSERT_TRUE(ours.cities && servers.cities) << ours.error << servers.error;

        const auto names = base::split(namesByBoard.at(country), ",");
        for (int square = 0; square < rulebook::kSquareCount; ++square) {
            const auto& city = ours.cities->at(square);
            EXPECT_EQ(city.name, names.at(square));
            // Names differ between languages, so only the numbers are compared with the English
            // board.
            EXPECT_EQ(numbersOf(city), numbersOf(servers.cities->at(square)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Texts, testing::Range(0, common::kLanguageCount));

TEST(Glyphs, EveryTextOfEveryLanguageHasThemAll) {
    const engine::Assets assets(engine::Assets::defaultFolder());
    engine::Typesetter typesetter;
    // The list of problems is shared, and an entry left by an earlier test would fail the check at
    // the end.
    engine::clearProblems();

    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(engine::Assets::defaultFolder())) {
        if (file.path().extension() != ".json") continue;
        ++files;
        // The build writes one text a line, and escapes no letter.
        for (const auto& line : base::split(assets.read(file.path().filename().string()), "\n")) {
            for (const auto& piece : base::split(line, ",")) typesetter.set(piece, {});
        }
    }
    // Without this count, a folder with no language files would pass.
    EXPECT_EQ(files, common::kLanguageCount);
    EXPECT_THAT(engine::problems(), IsEmpty());
}

}  // namespace
