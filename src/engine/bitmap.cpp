/*
 * Reads the declared size of an encoded picture, decodes it to RGBA pixels, and prepares those
 * pixels for scaling and filtering. The size check and the decoder both treat data as JPEG by the
 * same two starting bytes. decodeBitmap sets no limit on the size itself, so a caller that wants
 * one has to ask encodedSize first.
 */
#include "engine/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kJpegStart = "\xff\xd8";

// Takes up to four bytes, highest first: 01 02 gives 258. The cast to unsigned keeps bytes from
// 0x80 up from spreading their sign bit over the number.
float bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t number = 0;
    for (const char byte : bytes.substr(at, count)) {
        number = number << 8 | static_cast<std::uint8_t>(byte);
    }
    return static_cast<float>(number);
}

// Walks the segments after the two starting bytes. Each has 0xff, a marker and a two-byte length
// that counts itself but not the marker: a segment at 2 with length 16 is followed by one at 20.
// In a frame header the height is at offset 5 and the width at 7, hence the nine bytes that must
// remain.
std::optional<Size> jpegSize(std::string_view bytes) {
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xff';) {
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        const bool startsFrame = marker >= 0xc0 && marker <= 0xc2;
        if (startsFrame) return Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        // Only segments that every decoder skips by their length; others could hide a frame.
        const bool skippable = (marker >= 0xe0 && marker <= 0xef) || marker == 0xc4 ||
                               marker == 0xdb || marker == 0xdd || marker == 0xfe;
        if (!skippable) break;
        at += 2 + static_cast<std::size_t>(bigEndian(bytes, at + 2, 2));
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> encodedSize(std::string_view bytes) {
    // The signature takes 8 bytes and the chunk's length 4, so the name is at 12, the width at 16
    // and the height at 20, ending at 24.
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG") && bytes.substr(12, 4) == "IHDR") {
        return Size{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    }
    if (bytes.starts_with(kJpegStart)) return jpegSize(bytes);
    return std::nullopt;
}

std::optional<Bitmap> decodeBitmap(std::string_view bytes) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    // The loaders leave the source open, so it is closed here.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    // Left to guess, the library would take a broken JPEG for a format whose size nobody checked.
    const auto decode = bytes.starts_with(kJpegStart) ? IMG_LoadJPG_RW : IMG_LoadPNG_RW;
    const Surface decoded(decode(source.get()), SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                       SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    const auto* first = static_cast<const Color*>(rgba->pixels);
    // Rows of four-byte pixels have no padding in the surface, so all of them can be copied as one
    // run.
    return Bitmap{rgba->w, rgba->h, {first, first + rgba->w * rgba->h}};
}

// Averages blocks of 2 by 2, with colours weighted by alpha so that clear pixels do not darken the
// result. One opaque pixel of red 200 among three clear ones gives red 200 and alpha 63. Odd sizes
// round up, 5 to 3, and the last row or column is paired with itself.
Bitmap Bitmap::halved() const {
    Bitmap half{(width + 1) / 2, (height + 1) / 2, {}};
    half.pixels.reserve(static_cast<std::size_t>(half.width) * half.height);
    for (int y = 0; y < height; y += 2) {
        const Color* upper = &pixels[y * width];
        const Color* lower = &pixels[std::min(y + 1, height - 1) * width];
        for (int x = 0; x < width; x += 2) {
            const int right = std::min(x + 1, width - 1);
            int red = 0, green = 0, blue = 0, alpha = 0;
            for (const Color pixel : {upper[x], upper[right], lower[x], lower[right]}) {
                red += pixel.r * pixel.a;
                green += pixel.g * pixel.a;
                blue += pixel.b * pixel.a;
                alpha += pixel.a;
            }
            const auto mean = [&](int sum) { return std::uint8_t(sum / std::max(alpha, 1)); };
            half.pixels.push_back({mean(red), mean(green), mean(blue), std::uint8_t(alpha / 4)});
        }
    }
    return half;
}

// A filled pixel keeps alpha 0 and so never serves as a source itself; the colour spreads by one
// pixel only.
void Bitmap::bleedEdges() {
    const int count = width * height;
    for (int at = 0; at < count; ++at) {
        if (pixels[at].a != 0) continue;
        for (const int neighbour : {at - 1, at + 1, at - width, at + width}) {
            if (neighbour < 0 || neighbour >= count || pixels[neighbour].a == 0) continue;
            pixels[at] = pixels[neighbour].withAlpha(0);
            break;
        }
    }
}

}  // namespace engine
