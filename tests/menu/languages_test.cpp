/*
 * Walks through the menu's dialogs once for each language and measures every label after each tap.
 * The language is written to storage first, and each walk reopens the menu, so it starts on a
 * clean main view. The check goes down the node tree of the running scene, which makes a failure
 * name the text that does not fit.
 */
#include "engine/label.h"
#include "menu/fixture.h"

namespace menu {
namespace {

constexpr float kSmallestReadable = 11;

class EveryLanguage : public HomeTest, public testing::WithParamInterface<int> {
protected:
    /// All labels, those scrolled out of a list too, stay readable and within the view's width.
    static void expectReadable(const engine::Node& node) {
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            EXPECT_GE(label->fontSize(), kSmallestReadable) << label->text();
            EXPECT_GE(label->worldRect().origin.x, 0) << label->text();
            EXPECT_LE(label->worldRect().farCorner().x, engine::kVisibleSize.width)
                << label->text();
        }
        for (const auto& child : node.children()) expectReadable(*child);
    }
};

TEST_P(EveryLanguage, EachTextFitsItsScreen) {
    store(key::kSelectedLanguage, GetParam());
    // Without coins the first walk ends at the coin offer instead of a game, and the social login
    // below puts the profile into its logged-in form, so these texts are measured too.
    store(key::kWallet, 0);
    social.loggedIn = true;
    const std::vector<support::Query> walks[]{
        {{.tag = MenuMode::VS_COMPUTER}, {.tag = Tag::SeatCountPlay}, {.tag = Tag::ColorPlay}},
        {{.tag = MenuMode::LOCAL}},
        {{.tag = Tag::SettingsButton}, {.tag = Tag::ProfileRow}, {.image = "flag_bg.png"}},
        {{.tag = Tag::HelpButton}},
        {{.image = "boardIcon11-1.png"}},
        {{.tag = Tag::QuitButton}},
    };
    for (const auto& walk : walks) {
        reopen();
        for (const auto& step : walk) {
            app.tapOn(step);
            // Checked after each tap, not just at the end, so the dialogs passed on the way count
            // as well.
            expectReadable(*app.director().runningScene());
        }
    }
}

// The range leaves out its end, so the indices run from 0 to one below the language count.
INSTANTIATE_TEST_SUITE_P(, EveryLanguage, testing::Range(0, common::kLanguageCount));

}  // namespace
}  // namespace menu
