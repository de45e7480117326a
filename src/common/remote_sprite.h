#pragma once

#include "engine/http_client.h"
#include "engine/sprite.h"

namespace common {

/// Shows a placeholder until the picture at an address has been downloaded, once a run.
class RemoteSprite : public engine::Sprite {
public:
    RemoteSprite(std::string url, std::string_view placeholder);
    /// Adds one to `parent`.
    static RemoteSprite& createWithURL(engine::Node& parent, std::string url,
                                       std::string_view placeholder);

private:
    void refreshAndDownloadInternal();
    void imageReceivedCallback(const engine::HttpResponse& response);
    void downloadFailed();

    std::string url_;
    int retryCount_ = 0;
};

/// Whether a player's picture is an http or https address rather than a picture's name.
bool isPictureAddress(std::string_view picture);

}  // namespace common
