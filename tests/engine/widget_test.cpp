/*
 * Drives widgets by feeding touches, wheel turns, keys and time to the app, then compares the
 * recorded touch phases, the widget state, the pixels of a screenshot or the list of reported
 * problems. All but the last test share one fixture, whose buttons append the phases they receive
 * to a single list.
 */
#include <gmock/gmock.h>

#include "engine/button.h"
#include "engine/gauges.h"
#include "engine/label.h"
#include "engine/list_view.h"
#include "engine/offscreen.h"
#include "engine/problems.h"
#include "engine/text_field.h"
#include "support/stage.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using enum TouchPhase;
using testing::ElementsAre;

struct Widgets : testing::Test, support::Stage {
    std::vector<TouchPhase> phases;

    Button& addButton(Node& parent, Vec2 position) {
        auto& button = parent.add<Button>("");
        button.setSize({100, 40});
        button.setPosition(position);
        button.setTouchHandler([this](TouchPhase phase) { phases.push_back(phase); });
        return button;
    }

    // The lift repeats the last point, so a single point makes a tap; the list must not be empty.
    void stroke(const std::vector<Vec2>& points) {
        app.director().touch(Began, points.front());
        for (std::size_t at = 1; at < points.size(); ++at) app.director().touch(Moved, points[at]);
        app.director().touch(Ended, points.back());
    }

    /// Draws at one pixel a point.
    Color colorAt(Vec2 point) {
        const Bitmap shot = screenshot(app.director(), 480, 854);
        // Points count upwards from the bottom while pixel rows count down from the top: {50, 10}
        // is row 843, index 404690.
        return shot.pixels[(853 - int(point.y)) * 480 + int(point.x)];
    }
};

TEST_F(Widgets, ATouchEndsOnlyOnAButtonThatIsStillThere) {
    Button& button = addButton(scene(), {100, 100});
    // The quarter turn makes the 100 by 40 button 40 wide and 100 high, so {140, 100} now misses
    // it and {100, 140} hits.
    button.setRotation(90);
    stroke({{140, 100}});
    stroke({{100, 140}});
    stroke({{100, 100}, {300, 100}});
    EXPECT_THAT(phases, ElementsAre(Began, Ended, Began, Moved, Cancelled));

    phases.clear();
    app.director().touch(Began, {100, 100});
    // The new layer covers the button during its touch: the lift becomes a cancel, and the tap
    // after it no longer reaches the button.
    scene().add<Layout>(kVisibleSize).setTouchEnabled(true);
    app.director().touch(Ended, {100, 100});
    stroke({{100, 100}});
    EXPECT_THAT(phases, ElementsAre(Began, Cancelled));
}

TEST_F(Widgets, HidingTheAppEndsTheTouchWhoseLiftItWouldMiss) {
    addButton(scene(), {100, 100});
    app.director().touch(Began, {100, 100});
    app.background();
    app.foreground();
    app.director().touch(Moved, {110, 100});
    EXPECT_THAT(phases, ElementsAre(Began, Cancelled));
}

TEST_F(Widgets, AListScrollsInsteadOfClickingAndClipsItsRows) {
    auto& list = scene().add<ListView>(Size{200, 200});
    list.setPosition({0, 300});
    for (int row = 0; row < 10; ++row) addButton(list.addRow({200, 50}), {100, 25});

    stroke({{100, 275}});
    stroke({{100, 325}, {100, 425}});
    EXPECT_THAT(phases, ElementsAre(Began, Cancelled));
    EXPECT_EQ(list.scrollOffset(), 100);
    app.director().wheel({100, 400}, -100);
    // Ten rows of 50 in a view of 200 leave 300 to scroll, and the offset stops there.
    EXPECT_EQ(list.scrollOffset(), 300);
}

TEST_F(Widgets, AFieldCountsCharactersAndLosesTheFocusToATapElsewhereOrTheBackKey) {
    auto& field = scene().add<TextField>("Name", TextStyle{}, Size{200, 40});
    field.setMaxLength(4);
    EXPECT_FALSE(app.type("a"));
    stroke({{1, 1}});
    // Only four characters fit, counted as a reader sees them: a, two syllables of a consonant
    // with its vowel sign, and the emoji. The line break is dropped and z is over the limit.
    app.type("a\nकिला😀z");
    EXPECT_EQ(field.text(), "aकिला😀");
    field.deleteBackward();
    EXPECT_EQ(field.text(), "aकिला");
    stroke({{300, 300}});
    EXPECT_FALSE(field.focused());
    field.focus();
    app.back();
    EXPECT_FALSE(field.focused());
}

TEST_F(Widgets, ASliderReachesBothEnds) {
    auto& slider = scene().add<Slider>("", "", "");
    slider.setSize({200, 10});
    slider.setPosition({200, 100});
    slider.setMaximum(50'000);
    std::vector<int> values;
    slider.onChange([&](int value) { values.push_back(value); });
    // The slider is centred on x 200 and spans 100 to 300, so 400 and 0 lie beyond its ends and
    // give the maximum and zero. The lift repeats the last value and reports nothing more.
    stroke({{200, 110}, {400, 100}, {0, 100}});
    EXPECT_THAT(values, ElementsAre(25'000, 50'000, 0));
}

TEST_F(Widgets, TextOfEveryScriptFitsItsBox) {
    const Size box{120, 44};
    for (const char* text :
         {"OK", "Pay the bank for every house that you own", "Unbreakablelongwordwithoutanyblank",
          "ادفع للبنك عن كل منزل تملكه", "अपने हर घर के लिए बैंक को भुगतान करें", "প্রতিটি বাড়ির জন্য",
          "દરેક ઘર માટે ચૂકવો", "为你的每栋房子向银行付款吧", "家ごとに銀行へ支払う 🎲", "<b>&\xff"}) {
        const Label label(text, {.size = 24}, box);
        EXPECT_LE(label.size().width, box.width + 0.5f) << text;
        EXPECT_LE(label.size().height, box.height + 0.5f) << text;
        EXPECT_GE(label.fontSize(), 11) << text;
    }
    EXPECT_THAT(problems(), ElementsAre());
    const Label unassigned("\U000E0FFD\u0378", {});
    EXPECT_EQ(problems().size(), 1U);
}

TEST_F(Widgets, DrawingFollowsOrderOpacityAndClipping) {
    constexpr Color kRed{255, 0, 0};
    scene().add<Layout>(kVisibleSize, kBlack);
    auto& panel = scene().add<Layout>(Size{100, 100}, kWhite);
    panel.setClipping(true);
    auto& stripe = panel.add<Layout>(Size{200, 20}, kRed);
    EXPECT_EQ(colorAt({50, 10}), kRed);
    EXPECT_EQ(colorAt({150, 10}), kBlack);

    stripe.setZOrder(-1);
    EXPECT_EQ(colorAt({50, 10}), kWhite);
    panel.setOpacity(51);
    // 51 of 255 is a fifth, and a fifth of white over black gives 51.
    EXPECT_EQ(colorAt({50, 50}), (Color{51, 51, 51}));
}

TEST_F(Widgets, OnlyAChangeAsksForAFrame) {
    auto& label = scene().add<Label>("10", TextStyle{});
    label.schedule("same", 0.1s, [&] { label.setText("10"); });
    // Drawing once clears the request left by adding the label, so a new one could only come from
    // the timer, which sets the same text again.
    colorAt({});
    app.advance(1s);
    EXPECT_FALSE(app.director().needsRedraw());
    label.setText("9");
    EXPECT_TRUE(app.director().needsRedraw());
}

TEST_F(Widgets, AnotherFormatCannotHideBehindASmallJpegHeader) {
    using namespace std::string_literals;
    std::string comment = R"(<svg width="3000" height="3000"></svg>)";
    // The segment length 0x0101 counts its own two bytes, leaving 255 for the comment. Neither
    // byte is zero, since a zero would end the plain literal it stands in.
    comment.resize(0x0101 - 2, ' ');
    const std::string bytes =
        "\xff\xd8\xff\xfe\x01\x01" + comment + "\xff\xc0\0\x11\x08\0\x10\0\x10"s;
    ASSERT_EQ(encodedSize(bytes), (Size{16, 16}));
    EXPECT_FALSE(app.director().textures().addEncoded("https://elsewhere/", bytes));
}

TEST_F(Widgets, MissingAssetsAreReportedOnceAndNamesStayInsideTheFolder) {
    scene().add<Sprite>("nothing.png");
    scene().add<Sprite>("nothing.png").setNineSlice(true);
    app.director().playEffect("nothing.mp3");
    colorAt({});
    EXPECT_THAT(problems(),
                ElementsAre("missing picture: nothing.png", "missing asset: nothing.mp3"));

    TextureCache& textures = app.director().textures();
    EXPECT_TRUE(textures.has("icon.png"));
    // Neither a path that climbs out and back nor an absolute one is accepted, though both name an
    // existing picture.
    EXPECT_FALSE(textures.has("../assets/icon.png"));
    EXPECT_FALSE(textures.has((Assets::defaultFolder() / "icon.png").string()));
}

TEST(Textures, PicturesDecodedAheadAreTheFilesAsDecodedWhenFirstDrawn) {
    const Assets assets(Assets::defaultFolder());
    TextureCache ahead(assets);
    TextureCache inTurn(assets);
    const auto names = {"splashScreen.png", "background.png", "icon.png", "topBg.png"};
    for (const char* name : names) ahead.decodeAhead(name);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Bitmap early = ahead.get(name).texture->load();
        const Bitmap late = inTurn.get(name).texture->load();
        // Two failed loads could also be equal, so the picture must have a width.
        EXPECT_GT(early.width, 0);
        EXPECT_EQ(std::tie(early.width, early.height), std::tie(late.width, late.height));
        EXPECT_TRUE(early.pixels == late.pixels);
    }
}

}  // namespace
}  // namespace engine
