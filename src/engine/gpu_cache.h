#pragma once

#include <map>
#include <memory>

#include "engine/renderer.h"
#include "engine/texture_cache.h"
#include "engine/typesetter.h"

namespace engine {

/// The pictures and texts that a renderer holds, each at the density at which it is shown.
class GpuCache {
public:
    struct Entry {
        Renderer::Image image;
        Size pixels;
        /// For texts: the density that they were drawn at, and the one last asked for.
        float density = 0;
        float wanted = 0;
        long lastUsed = 0;
        /// Keeps the address in the key from being reused.
        std::shared_ptr<const void> source;
    };

    explicit GpuCache(Renderer& renderer) : renderer_(renderer) {}

    /// `magnification` is screen pixels for each of the texture's.
    const Entry& picture(const std::shared_ptr<const Texture>& texture, float magnification);
    const Entry& text(const std::shared_ptr<const TextBlock>& block, float pixelsPerPoint);
    /// Lets go of what has not been drawn for a while.
    void endFrame();

private:
    Entry& entry(std::shared_ptr<const void> source, int variant);
    void upload(Entry& entry, Bitmap bitmap) const;

    Renderer& renderer_;
    std::map<std::pair<const void*, int>, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine
