#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/bitmap.h"

namespace engine {

/// An image that is decoded only when it is first drawn.
struct Texture {
    Size pixels;
    std::function<Bitmap()> load;
};

/// A whole texture or one frame of an atlas. Without a texture it draws nothing.
struct Picture {
    std::shared_ptr<const Texture> texture;
    /// In pixels from the texture's top left.
    Rect region;

    Size size() const { return region.size * (1 / kContentScale); }
};

/// Pictures by name: files of the assets, else frames of loaded atlases; downloads by address.
class TextureCache {
public:
    explicit TextureCache(const Assets& assets) : assets_(assets) {}

    /// Makes the frames of "NAME.plist", on "NAME.png", known. Loading twice costs nothing.
    void addAtlas(std::string_view plist);
    /// Keeps a PNG or JPEG from outside under `key`; false if it is none or unreasonably large.
    bool addEncoded(const std::string& key, std::string_view bytes);
    /// Starts decoding a picture file on another thread, for the frame that first shows it.
    void decodeAhead(std::string_view name);

    /// Ask this first about a name that comes from another player.
    bool has(std::string_view name);
    /// An unknown name is a problem and gives an empty picture.
    Picture get(std::string_view name);
    /// Like get, for a frame that shares its name with a file.
    Picture frame(std::string_view name);

private:
    const Picture* find(std::string_view name);

    const Assets& assets_;
    std::set<std::string> atlases_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::map<std::string, Picture, std::less<>> frames_;
};

}  // namespace engine
