#pragma once

#include "base/random.h"
#include "engine/node.h"
#include "engine/texture_cache.h"

namespace engine {

/// An emitter described by a property list. It starts at once, at the node's position.
class Particles : public Node {
public:
    explicit Particles(std::string_view plist);
    std::string_view typeName() const override { return "Particles"; }

    void update(Seconds elapsed) override;
    void draw(Canvas& canvas) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifespan;
        float startSize;
        float startRotation;
        float endRotation;
        Color color;
    };

    float setting(std::string_view key) const;
    float varied(std::string_view key, std::string_view varianceKey);
    float varied(const std::string& key) { return varied(key, key + "Variance"); }
    Particle emit();

    std::map<std::string, float, std::less<>> settings_;
    Picture picture_;
    /// Its own, so that decoration does not use up the game's draws.
    base::SeededRandom random_{1};
    std::vector<Particle> particles_;
    float age_ = 0;
    float owed_ = 0;
};

}  // namespace engine
