/*
 * Shows the rules of the game as a scrolling list of cards, each with a title, a picture and a
 * text. Titles and rules come from two translated strings that are split into parts, and the three
 * sources are matched purely by position. Currency amounts in the rules are written with the
 * symbol of the board the player has chosen. Each card is measured from its text before its row is
 * added.
 */
#include "menu/options/help_dialog.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "common/currency.h"

namespace menu {

namespace {

// Entry n belongs to title n and rule n, so inserting or moving a picture means changing both
// strings in every language. A picture needed twice is listed twice.
constexpr std::array<std::string_view, 15> kCardPictures{"rupees.png",
                                                         "dice.png",
                                                         "buy.png",
                                                         "buy.png",
                                                         "auction.png",
                                                         "chance2.png",
                                                         "COMMUNITY-CHEST.png",
                                                         "income-tex.png",
                                                         "WEALTH-TAX.png",
                                                         "select_1.png",
                                                         "REST-HOUSE.png",
                                                         "Club.png",
                                                         "mortgage-icon.png",
                                                         "building-1.png",
                                                         "trofee.png"};

constexpr float kCardWidth = 368;
constexpr float kTitleBand = 42;
constexpr float kPictureSide = 88;
constexpr float kPadding = 14;

// The blank is part of the prefix only when there is a symbol, so a board without one gets no
// stray space before its amounts.
std::string currencyPrefix(int board) {
    const std::string symbol(common::currencySymbol(board));
    return symbol.empty() ? symbol : symbol + " ";
}

/// The card is as high as its rule needs, so no language has to shrink.
void addCard(engine::ListView& list, std::string_view picture, std::string title,
             std::string rule) {
    // The picture with padding on both sides: 88 + 28 = 116. That leaves 368 - 116 - 14 = 238 for
    // the text to wrap in.
    const float textLeft = kPictureSide + 2 * kPadding;
    auto style = textStyle(16);
    style.font = engine::Font::Plain;
    style.align = engine::Align::Left;
    // Created before its card, because the row's height depends on the height of the wrapped text.
    auto text = std::make_unique<engine::Label>(std::move(rule), style,
                                                Size{kCardWidth - textLeft - kPadding, 0});

    // Never lower than the picture. A text 40 high gives 88 + 28 = 116 and a card of 158 with the
    // title band; one 200 high gives 228 and 270.
    const float body = std::max(text->size().height, kPictureSide) + 2 * kPadding;
    const Size size{kCardWidth, body + kTitleBand};
    auto& card = list.addRow(size);
    Utilities::addPanel(card, "Rule_3.png", size.center(), size);
    Utilities::addtitleLabel(card, std::move(title), textStyle(19, engine::kWhite),
                             {kCardWidth / 2, body + kTitleBand / 2},
                             {kCardWidth - 2 * kPadding, kTitleBand - 6});
    addPicture(card, picture, {kPadding + kPictureSide / 2, body / 2},
               {kPictureSide, kPictureSide});
    // Anchored at the middle of its left edge, so texts of different heights all start at the same
    // x and stay level with the picture.
    text->setAnchor(engine::anchor::kLeft);
    text->setPosition({textLeft, body / 2});
    // The card takes ownership here, so `text` must not be used after this line.
    card.addChild(std::move(text));
}

}  // namespace

void renderHelpLayout(Stage stage) {
    auto& context = stage.context;
    const Dialog dialog = stage.open({.frame = "help_board.png",
                                      .height = 740,
                                      .title = context.text("mainscreen_help_btn"),
                                      .tag = Tag::HelpDialog});
    stage.addCloseButton(dialog, Tag::HelpDialog);
    auto& list = addList(dialog, 88, 14);

    const auto titles = base::split(context.text("mainscreen_help_titlearray"), ",");
    // Rules are separated by "@" so that they can contain commas. A title can't: a comma in one
    // would shift all later titles against their pictures and rules.
    const auto rules = base::split(context.text("mainscreen_help_rulesarray"), "@");
    const auto prefix = currencyPrefix(stage.storage.getIntegerForKey(key::kCountrySelection));
    // The shortest source decides, so no index runs past an end. With 15 titles but only 14 rules,
    // the last title and picture are left out.
    const std::size_t cards = std::min({titles.size(), rules.size(), kCardPictures.size()});
    for (std::size_t card = 0; card < cards; ++card) {
        addCard(list, kCardPictures[card], titles[card], common::withCurrency(rules[card], prefix));
    }
}

}  // namespace menu
