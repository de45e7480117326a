#include "engine/gpu_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMostHalvings = 3;
constexpr long kFramesKept = 3600;
constexpr long kFramesBetweenSweeps = 300;

}  // namespace

GpuCache::Entry& GpuCache::entry(std::shared_ptr<const void> source, int variant) {
    Entry& found = entries_[{source.get(), variant}];
    found.source = std::move(source);
    found.lastUsed = frame_;
    return found;
}

const GpuCache::Entry& GpuCache::picture(const std::shared_ptr<const Texture>& texture,
                                         float magnification) {
    // Bilinear filtering skips pixels below about half size, so small uses get a smaller copy.
    int halvings = 0;
    for (; magnification < 0.45f && halvings < kMostHalvings; magnification *= 2) ++halvings;

    Entry& found = entry(texture, halvings);
    if (found.density == 0) {
        found.density = 1;
        Bitmap bitmap = texture->load();
        for (int count = 0; count < halvings; ++count) bitmap = bitmap.halved();
        upload(found, std::move(bitmap));
    }
    return found;
}

const GpuCache::Entry& GpuCache::text(const std::shared_ptr<const TextBlock>& block,
                                      float pixelsPerPoint) {
    // While a text is being scaled, a raster of about the right density serves. When it rests,
    // it is drawn again at exactly its size.
    Entry& found = entry(block, static_cast<int>(std::ceil(std::log2(pixelsPerPoint) * 2)));
    const auto near = [&](float density) { return std::abs(density - pixelsPerPoint) < 1e-3f; };
    if (found.density == 0 || (!near(found.density) && near(found.wanted))) {
        found.density = pixelsPerPoint;
        upload(found, block->rasterise(pixelsPerPoint));
    }
    found.wanted = pixelsPerPoint;
    return found;
}

void GpuCache::upload(Entry& entry, Bitmap bitmap) const {
    entry.pixels = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    bitmap.bleedEdges();
    entry.image = bitmap.pixels.empty() ? nullptr : renderer_.upload(std::move(bitmap));
}

void GpuCache::endFrame() {
    if (++frame_ % kFramesBetweenSweeps != 0) return;
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kFramesKept; });
}

}  // namespace engine
