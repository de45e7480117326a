/*
 * Shows a placeholder at once and swaps in the downloaded picture later. The constructor takes the
 * picture from the texture cache if it is there, and otherwise sends a request, whose response
 * fills the cache and the sprite or leads to another attempt. The address doubles as the texture's
 * name in the cache.
 */
#include "common/remote_sprite.h"

#include "engine/director.h"

namespace common {
namespace {

constexpr int kRetryLimit = 3;
constexpr engine::Seconds kTimeLimit{10};
constexpr std::size_t kByteLimit = std::size_t{1} << 20;

}  // namespace

RemoteSprite& RemoteSprite::createWithURL(engine::Node& parent, std::string url,
                                          std::string_view placeholder) {
    return parent.add<RemoteSprite>(std::move(url), placeholder);
}

RemoteSprite::RemoteSprite(std::string url, std::string_view placeholder)
    : Sprite(placeholder), url_(std::move(url)) {
    // The download takes the placeholder's place, whatever its own size.
    Sprite::setSize(size());
    // Anything else, such as a picture's name, leaves the placeholder up.
    if (!isPictureAddress(url_)) return;
    if (engine::Director::get().textures().has(url_)) {
        setPicture(url_);
    } else {
        refreshAndDownloadInternal();
    }
}

void RemoteSprite::refreshAndDownloadInternal() {
    engine::Director::get().http().send(
        {.url = url_, .timeout = kTimeLimit, .maxBytes = kByteLimit}, *this,
        [this](const engine::HttpResponse& response) { imageReceivedCallback(response); });
}

void RemoteSprite::imageReceivedCallback(const engine::HttpResponse& response) {
    // A body that the texture cache refuses counts as a failed download too.
    if (response.succeeded() &&
        engine::Director::get().textures().addEncoded(url_, response.body)) {
        setPicture(url_);
    } else {
        downloadFailed();
    }
}

void RemoteSprite::downloadFailed() {
    // The first three failures each start another request and the fourth leaves the placeholder,
    // so four requests at most.
    if (++retryCount_ <= kRetryLimit) refreshAndDownloadInternal();
}

bool isPictureAddress(std::string_view picture) {
    return picture.starts_with("https://") || picture.starts_with("http://");
}

}  // namespace common
