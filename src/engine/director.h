#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/http_client.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/node.h"
#include "engine/texture_cache.h"
#include "engine/typesetter.h"

namespace engine {

/// Runs the scene and owns what all nodes share. It has no window and no real clock: whoever
/// hosts it hands in frames and input. One exists at a time, and it outlives every node.
class Director {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;

    Director(std::filesystem::path assetFolder, const std::filesystem::path& dataFolder,
             const Clock& clock, Audio& audio);
    ~Director();
    static Director& get();

    // For the game.

    /// Takes effect once the current frame or input has been handled. The old scene is destroyed
    /// before the new one is made. Of several requests the last counts.
    void replaceScene(SceneFactory factory) { nextScene_ = std::move(factory); }
    Scene* runningScene() const { return scene_.get(); }
    /// Drawn above every scene, and kept across them.
    Node& overlay() { return *overlay_; }
    /// Asks the host to end the program.
    void end() { ended_ = true; }
    /// While stopped, no frame runs and nothing is drawn.
    void stopAnimation();
    void startAnimation();

    void observe(std::string notice, Node& owner, std::function<void()> callback);
    void post(std::string_view notice);
    void playEffect(std::string_view sound);

    const Assets& assets() const { return assets_; }
    const Clock& clock() const { return clock_; }
    TextureCache& textures() { return textures_; }
    Typesetter& typesetter() { return typesetter_; }
    KeyValueStore& store() { return store_; }
    HttpClient& http() { return http_; }
    Input& input() { return input_; }

    // For the host.

    void step(Seconds elapsed);
    void touch(TouchPhase phase, Vec2 point);
    void wheel(Vec2 point, float notches);
    void backKey();
    /// Runs a callback as an input would: guarded, and followed by a pending change of scene.
    void dispatch(const std::function<void()>& callback);
    /// Destroys every node, while the services that they use still exist.
    void clear();

    bool ended() const { return ended_; }
    bool animating() const { return animating_; }
    bool needsRedraw() const { return dirty_; }
    void requestRedraw() { dirty_ = true; }
    void draw(Canvas& canvas);

private:
    friend class Node;
    struct Observer {
        std::string notice;
        NodeRef<Node> owner;
        std::function<void()> callback;
    };

    void settle();
    void dropScene();
    void destroyRemoved();

    const Clock& clock_;
    Audio& audio_;
    Assets assets_;
    TextureCache textures_{assets_};
    Typesetter typesetter_;
    KeyValueStore store_;
    HttpClient http_;
    Input input_;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Node> overlay_;
    SceneFactory nextScene_;
    std::vector<NodeRef<Node>> animated_;
    std::vector<std::unique_ptr<Node>> removed_;
    std::vector<Observer> observers_;
    long frame_ = 0;
    int lastNodeId_ = 0;
    bool dirty_ = true;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
