/*
 * Lays out text with Pango and paints it with Cairo. Typesetter::set answers from a cache or
 * builds a new block: shape makes a layout at one fixed size, fit picks the scale and line breaks
 * for the box, and a ShapedText keeps the two together. The block measures itself in points and
 * paints itself at whatever density rasterise is asked for. All layouts come from the one context
 * in State, whose font options must be set before the first text is shaped.
 */
#include "engine/typesetter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/text.h"
#include "engine/problems.h"

namespace engine {
namespace {

/// Every text is shaped at this one size and then scaled: each further size would cost a search
/// through the fonts, and this way a text wraps alike in every window.
constexpr float kShapingSize = 64;
// Each failed try takes off 6 percent, so a text of 20 points is tried at 18.8 and then at about
// 17.7. A step nearer to 1 fits closer but costs more layouts.
constexpr float kShrinkStep = 0.94f;
/// Below this share of its size, a text may break inside a word rather than shrink further.
constexpr float kBreakWordsBelow = 0.55f;
constexpr std::size_t kMostCached = 4000;
constexpr const char* kArabicLeadBytes = "\xd8\xd9";
constexpr const char* kNoBreakSpace = "\xc2\xa0";
constexpr const char* kRightToLeftMark = "\xe2\x80\x8f";

// The release function is part of the type, so the pointer needs no room for it, and a null
// pointer is never released.
template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;
using LayoutPtr = Owned<PangoLayout, g_object_unref>;

std::string familyList(Font font, bool japanese) {
    // The order is one of preference. The last family matters because Chinese and Japanese share
    // code points whose shapes differ.
    return std::string(font == Font::Marker ? "Comic Neue," : "") +
           "Liberation Sans,Noto Sans,Noto Sans Arabic,Noto Sans Devanagari,Noto Sans Bengali,"
           "Noto Sans Gujarati," +
           (japanese ? "Noto Sans CJK JP" : "Noto Sans CJK SC");
}

/// The fallback fonts ask for very tall lines; Arabic and the Indian scripts need only some of it.
float lineHeight(std::string_view text) {
    const bool tall = text.find_first_of("\xd8\xd9\xe0") != text.npos;
    return kShapingSize * (tall ? 1.36f : 1.18f);
}

/// A line never ends between a currency sign and its amount.
std::string withAmountsJoined(std::string text) {
    for (const std::string_view sign : {"$ ", "€ ", "₹ ", "Rp "}) {
        for (auto at = text.find(sign); at != text.npos; at = text.find(sign, at + 1)) {
            // Each sign ends in the space to be replaced, one byte before the amount, and its size
            // is in bytes. If the sign ends the text, this index reaches the closing zero, which
            // is no digit.
            const std::size_t amount = at + sign.size();
            if (g_ascii_isdigit(text[amount])) text.replace(amount - 1, 1, kNoBreakSpace);
        }
    }
    return text;
}

// Pango measures in whole units of 1 / PANGO_SCALE, so its rectangles are divided by that.
Rect toRect(const PangoRectangle& units) {
    return {Vec2{float(units.x), float(units.y)} * (1.f / PANGO_SCALE),
            Size{float(units.width), float(units.height)} * (1.f / PANGO_SCALE)};
}

Rect lineBox(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return toRect(logical);
}

/// How much a text of that size may be scaled within the box.
float roomIn(Size box, Size text) {
    const auto room = [](float limit, float used) {
        // A side of the box that is 0 sets no limit. A text of 200 by 50 in a box of 100 by 0 may
        // be scaled by 0.5.
        return limit > 0 && used > 0 ? limit / used : HUGE_VALF;
    };
    return std::min(room(box.width, text.width), room(box.height, text.height));
}

/// Narrows a wrapped, centred text as far as it keeps its number of lines, so that the last line
/// is not left with a lone word or letter.
void balance(PangoLayout* layout) {
    constexpr int kHalvings = 4;
    if (pango_layout_get_alignment(layout) != PANGO_ALIGN_CENTER ||
        pango_layout_get_wrap(layout) != PANGO_WRAP_WORD)
        return;
    const int lines = pango_layout_get_line_count(layout);
    // Searches by halving: `enough` is always a width that keeps the number of lines, while half
    // of it is taken as too narrow without a test. Four steps from 800 down towards 400 end within
    // 25 of the limit.
    int enough = pango_layout_get_width(layout);
    int tooNarrow = enough / 2;
    for (int step = 0; step < kHalvings; ++step) {
        const int width = (enough + tooNarrow) / 2;
        pango_layout_set_width(layout, width);
        (pango_layout_get_line_count(layout) == lines ? enough : tooNarrow) = width;
    }
    // The last width tried may have been too narrow.
    pango_layout_set_width(layout, enough);
}

/// Leaves the layout wrapped for the largest scale, up to `wanted`, at which it fits the box.
float fit(PangoLayout* layout, float wanted, Size box, float line) {
    // The layout has no width yet, so this is the scale at which the text fits with only its own
    // line breaks. Wrapping is worth a try just for scales above it: if a text 600 wide has a box
    // of 300 and the wanted scale is 1, the loop runs from 1 down to 0.5.
    const float unwrapped = std::min(wanted, roomIn(box, lineBox(layout).size));
    for (float scale = wanted; box.width > 0 && scale > unwrapped; scale *= kShrinkStep) {
        // A wrapped text has at least two lines, so a scale at which two are too high is passed
        // over without a layout.
        if (box.height > 0 && 2 * line * scale > box.height) continue;
        const bool breakWords = scale < wanted * kBreakWordsBelow;
        pango_layout_set_wrap(layout, breakWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
        // The layout stays at the shaping size, so the box is enlarged instead: 200 points at
        // scale 0.5 allow lines of 400.
        pango_layout_set_width(layout, static_cast<int>(box.width / scale * PANGO_SCALE));
        // A word longer than the line sticks out, which only measuring shows. The factor forgives
        // the rounding to Pango's units.
        if (roomIn(box, lineBox(layout).size) < scale * 0.999f) continue;
        balance(layout);
        return scale;
    }
    // Undoes the width of the last try, since no wrapped scale was better than a text without
    // wrapping.
    pango_layout_set_width(layout, -1);
    return unwrapped;
}

// Cairo stores each pixel as one 32-bit word, alpha on top, with colours already multiplied by
// alpha; a Bitmap has them undivided by it. Red 64 at alpha 128 becomes 64 * 255 / 128 = 127.
Bitmap unpremultiplied(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Bitmap bitmap{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    const auto* argb =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    // A surface that could not be created has no data.
    if (argb == nullptr) return {};
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height, kClear);
    for (Color& pixel : bitmap.pixels) {
        // Rows of this format have no padding, so one pointer walks the whole image. It must move
        // on before transparent pixels are skipped.
        const std::uint32_t word = *argb++;
        const std::uint32_t alpha = word >> 24;
        // The pixel is kClear already, and dividing by its alpha is impossible.
        if (alpha == 0) continue;
        const auto channel = [&](int shift) {
            return static_cast<std::uint8_t>((word >> shift & 0xff) * 255 / alpha);
        };
        pixel = {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
    }
    return bitmap;
}

class ShapedText final : public TextBlock {
public:
    ShapedText(LayoutPtr layout, const TextStyle& style, float scale)
        : layout_(std::move(layout)), style_(style), scale_(scale), box_(lineBox(layout_.get())) {
        // Outline and shadow shrink with the letters.
        const float shrink = fontSize() / style.size;
        // If a style of 20 points had to be set at 15, an outline of 2 becomes 1.5.
        style_.outline *= shrink;
        style_.shadow = style.shadow * shrink;
    }

    Size size() const override { return box_.size * scale_; }
    float fontSize() const override { return scale_ * kShapingSize; }

    // Measured from the corner of the text's box, so letters, outline or shadow that reach out of
    // it give a negative origin.
    Rect inkArea() const override {
        PangoRectangle units;
        pango_layout_get_extents(layout_.get(), &units, nullptr);
        const Rect ink = toRect(units);
        if (ink.empty()) return {};
        // One point more than the outline leaves room for soft edges. The shadow's offset is added
        // on both sides, whichever way it falls: outline 2 and a shadow 3 to the side make 6.
        const float margin = style_.outline + 1;
        return Rect{(ink.origin - box_.origin) * scale_, ink.size * scale_}.grown(
            margin + std::abs(style_.shadow.x), margin + std::abs(style_.shadow.y));
    }

    Bitmap rasterise(float pixelsPerPoint) const override {
        const Rect ink = inkArea();
        const Size pixels = ink.size * pixelsPerPoint;
        const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, int(std::ceil(pixels.width)), int(std::ceil(pixels.height))));
        const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        cairo_scale(cairo.get(), pixelsPerPoint, pixelsPerPoint);
        // Comes after the scaling so that it counts in points. It moves the corner of the ink to
        // the corner of the bitmap.
        cairo_translate(cairo.get(), -ink.origin.x, -ink.origin.y);
        if (style_.shadow != Vec2{}) {
            // The shadow lies beneath, so it is painted first, its outline in the same colour to
            // match the full shape. Cairo's y runs downwards and the style's upwards, hence the
            // sign.
            paint(cairo.get(), {style_.shadow.x, -style_.shadow.y}, style_.shadowColor,
                  style_.shadowColor);
        }
        paint(cairo.get(), {}, style_.color, style_.outlineColor);
        return unpremultiplied(surface.get());
    }

private:
    void paint(cairo_t* cairo, Vec2 offset, Color fill, Color outline) const {
        const auto use = [&](Color color) {
            cairo_set_source_rgba(cairo, color.r / 255., color.g / 255., color.b / 255.,
                                  color.a / 255.);
            // Stroking uses up the path and its current point, so the start is set anew for each
            // pass and not just once.
            cairo_move_to(cairo, -box_.origin.x, -box_.origin.y);
        };
        cairo_save(cairo);
        cairo_translate(cairo, offset.x, offset.y);
        cairo_scale(cairo, scale_, scale_);
        if (style_.outline > 0) {
            use(outline);
            pango_cairo_layout_path(cairo, layout_.get());
            // A stroke lies half inside the letters, where the fill then covers it, so it is twice
            // as wide. Dividing by the scale cancels cairo_scale: outline 2 at scale 0.5 gives a
            // line of 8, which shows as 4 points, 2 of them outside.
            cairo_set_line_width(cairo, 2 * style_.outline / scale_);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cairo);
        }
        use(fill);
        pango_cairo_show_layout(cairo, layout_.get());
        cairo_restore(cairo);
    }

    // Must be declared before box_, which is measured from it during construction.
    LayoutPtr layout_;
    TextStyle style_;
    float scale_;
    Rect box_;
};

// The cache's key. Whatever changes the outcome has to be in here, or a text would come back in
// the wrong form; that is why the choice of Japanese fonts is part of it.
struct Request {
    std::string text;
    TextStyle style;
    Size box;
    bool japanese;

    bool operator==(const Request&) const = default;
};

// Hashing the text alone is enough, since equal requests have equal texts. Other styles and boxes
// of a text share its hash and are told apart by ==.
struct HashOfText {
    std::size_t operator()(const Request& request) const {
        return std::hash<std::string>()(request.text);
    }
};

LayoutPtr shape(PangoContext* context, const Request& request) {
    LayoutPtr layout(pango_layout_new(context));
    const Owned<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_new());
    pango_font_description_set_family(font.get(),
                                      familyList(request.style.font, request.japanese).c_str());
    pango_font_description_set_weight(
        font.get(), request.style.font == Font::Plain ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD);
    // An absolute size does not depend on the context's resolution, so the scale computed from
    // kShapingSize holds everywhere.
    pango_font_description_set_absolute_size(font.get(), kShapingSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());

    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    // The list takes over the attribute, and the layout keeps its own reference to the list, so
    // only the local reference is released here.
    pango_attr_list_insert(attributes.get(), pango_attr_line_height_new_absolute(static_cast<int>(
                                                 lineHeight(request.text) * PANGO_SCALE)));
    pango_layout_set_attributes(layout.get(), attributes.get());

    const Align align = request.style.align;
    pango_layout_set_alignment(layout.get(), align == Align::Left    ? PANGO_ALIGN_LEFT
                                             : align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
    // Pango expects valid UTF-8, so the text is cleaned before anything else looks at it.
    pango_layout_set_text(layout.get(), withAmountsJoined(base::validUtf8(request.text)).c_str(),
                          -1);
    return layout;
}

}  // namespace

struct Typesetter::State {
    Owned<PangoContext, g_object_unref> context{
        pango_font_map_create_context(pango_cairo_font_map_get_default())};
    std::unordered_map<Request, std::shared_ptr<const TextBlock>, HashOfText> cache;
};

Typesetter::Typesetter() : state_(std::make_unique<State>()) {
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
        cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    // Without hinting and rounding, shapes and distances grow evenly with the scale. Otherwise the
    // rounding done at the shaping size would show as uneven gaps at other sizes.
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(state_->context.get(), options.get());
    pango_context_set_round_glyph_positions(state_->context.get(), FALSE);
}

// Defined here because State is a complete type only in this place, and unique_ptr needs that to
// delete it.
Typesetter::~Typesetter() = default;

std::shared_ptr<const TextBlock> Typesetter::set(const std::string& text, const TextStyle& style,
                                                 Size box) {
    auto& cache = state_->cache;
    // Pango takes a paragraph's direction from its first strong character. The mark in front makes
    // a text with Arabic letters run from the right even if it starts with a Latin name.
    const bool fromRight = rightToLeft_ && text.find_first_of(kArabicLeadBytes) != text.npos;
    Request request{fromRight ? kRightToLeftMark + text : text, style, box, japanese_};
    if (const auto known = cache.find(request); known != cache.end()) return known->second;
    // Blocks still in use live on through their shared pointers; the others are shaped again when
    // asked for.
    if (cache.size() >= kMostCached) cache.clear();

    LayoutPtr layout = shape(state_->context.get(), request);
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
        // A known request returns earlier, so a text is reported once for as long as it stays
        // cached.
        reportProblem("no font has every glyph of: " + base::firstCharacters(text, 40));
    }
    // The wanted scale: a style of 16 points is 16 / 64 = 0.25 of the shaping size.
    const float scale = fit(layout.get(), style.size / kShapingSize, box, lineHeight(text));
    return cache[std::move(request)] =
               std::make_shared<ShapedText>(std::move(layout), style, scale);
}

}  // namespace engine

#ifdef __SANITIZE_ADDRESS__
/// Fontconfig links its caches by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its exact name, hence the C linkage, and ignores
    // leaks whose stack passes through a library that matches.
    return "leak:libfontconfig.so";
}
#endif
