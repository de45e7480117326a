/*
 * Finds pictures by name and remembers them, while their pixels wait behind a load function in
 * each texture. A lookup tries the known pictures, then the asset files, then the atlas frames,
 * and stores what it finds under the name. Atlases, downloads and early decoding add to the same
 * maps or change them. Load functions of asset files refer back to the cache, which must outlive
 * their use.
 */
#include "engine/texture_cache.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <future>

#include "engine/property_list.h"

namespace engine {
namespace {

constexpr float kLargestDownloadSide = 2048;
constexpr int kLargestKeptSide = 256;

/// Reads only the header, so that laying out a screen decodes nothing.
std::optional<Size> pngSize(const std::filesystem::path& file) {
    // A PNG states its width and height in the last 8 of its first 24 bytes. A shorter file leaves
    // zeros at the end.
    std::array<char, 24> header{};
    std::ifstream(file, std::ios::binary).read(header.data(), header.size());
    return encodedSize({header.data(), header.size()});
}

Picture wholePicture(Size pixels, std::function<Bitmap()> load) {
    return {std::make_shared<Texture>(Texture{pixels, std::move(load)}), {{}, pixels}};
}

}  // namespace

void TextureCache::addAtlas(std::string_view plist) {
    // The name is noted before anything is read, so an atlas that fails to load is not tried again
    // either.
    if (!atlases_.emplace(plist).second) return;
    const Picture sheet = get(std::filesystem::path(plist).replace_extension(".png").string());
    const auto document = readXml(assets_, plist);
    for (const pugi::xml_node name : valueOf(rootDictionary(document), "frames").children("key")) {
        Rect region;
        // "{{2,4},{30,40}}" gives a region of 30 by 40 at (2, 4). An entry without all four
        // numbers is left out.
        if (std::sscanf(valueOf(name.next_sibling(), "frame").child_value(), "{{%f,%f},{%f,%f}}",
                        &region.origin.x, &region.origin.y, &region.size.width,
                        &region.size.height) == 4) {
            frames_[name.child_value()] = {sheet.texture, region};
        }
    }
}

bool TextureCache::addEncoded(const std::string& key, std::string_view bytes) {
    const auto declared = encodedSize(bytes);
    // Judges by the size in the header, before any memory is spent on decoding.
    if (!declared || std::max(declared->width, declared->height) > kLargestDownloadSide) {
        return false;
    }
    auto bitmap = decodeBitmap(bytes);
    if (!bitmap) return false;
    while (std::max(bitmap->width, bitmap->height) > kLargestKeptSide) bitmap = bitmap->halved();
    // The size after halving counts, not the declared one: 1000 by 600 goes to 500 by 300 and then
    // 250 by 150.
    const Size pixels{static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    // Each load returns a copy, so the picture can be loaded again although no file stands behind
    // it.
    pictures_[key] = wholePicture(pixels, [kept = std::move(*bitmap)] { return kept; });
    return true;
}

void TextureCache::decodeAhead(std::string_view name) {
    const auto texture = get(name).texture;
    // Atlas frames and downloads have no file of that name to decode. A texture from get also
    // means that pictures_ has an entry for the name, which the last step relies on.
    if (!texture || !assets_.find(name)) return;
    // std::function needs something copyable and a future is not, hence the shared pointer. A
    // future from std::async waits for its thread when it is destroyed, so dropping the texture
    // early can block.
    auto early = std::make_shared<std::future<std::optional<Bitmap>>>(
        std::async(std::launch::async, decodeBitmap, assets_.read(name)));
    // Handed over rather than kept: from the first draw on, the renderer has its own copy.
    const auto load = [texture, early] {
        // A future gives its result once. Later loads find it invalid and, like a failed decoding,
        // fall back to the texture's former load.
        auto bitmap = early->valid() ? early->get() : std::nullopt;
        return bitmap ? std::move(*bitmap) : texture->load();
    };
    // Only the cache's entry changes; pictures handed out earlier keep the former texture.
    pictures_.find(name)->second.texture =
        std::make_shared<Texture>(Texture{texture->pixels, load});
}

bool TextureCache::has(std::string_view name) {
    return find(name) != nullptr;
}

Picture TextureCache::get(std::string_view name) {
    if (const Picture* picture = find(name)) return *picture;
    if (!name.empty()) reportProblem("missing picture: " + std::string(name));
    return {};
}

Picture TextureCache::frame(std::string_view name) {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second : get(name);
}

const Picture* TextureCache::find(std::string_view name) {
    // The pointer stays good when more pictures are added, since a std::map does not move its
    // entries.
    if (const auto known = pictures_.find(name); known != pictures_.end()) return &known->second;
    const auto file = assets_.find(name);
    const auto pixels = file ? pngSize(*file) : std::nullopt;
    if (!pixels) {
        const auto framed = frames_.find(name);
        if (framed == frames_.end()) return nullptr;
        return &pictures_.insert(*framed).first->second;
    }
    // Runs long after this call, so it keeps its own copy of the name instead of the view.
    const auto load = [this, key = std::string(name)] {
        auto bitmap = decodeBitmap(assets_.read(key));
        if (!bitmap) reportProblem("unreadable picture: " + key);
        return std::move(bitmap).value_or(Bitmap{});
    };
    return &pictures_.emplace(name, wholePicture(*pixels, load)).first->second;
}

}  // namespace engine
