/*
 * Simulates and draws an emitter whose numbers come from a property list. The constructor reads
 * them and schedules update(), which moves the particles, emits those that are owed and drops the
 * expired ones. draw() derives size, rotation and alpha from the share of its life that a particle
 * has lived.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/property_list.h"

namespace engine {

Particles::Particles(std::string_view plist) {
    const auto document = readXml(Director::get().assets(), plist);
    const pugi::xml_node dictionary = rootDictionary(document);
    for (const pugi::xml_node key : dictionary.children("key")) {
        // Each value is read as a number, and text that does not start with one becomes 0, which
        // is also what setting() gives for an absent key.
        settings_[key.child_value()] = key.next_sibling().text().as_float();
    }
    picture_ = Director::get().textures().get(valueOf(dictionary, "textureFileName").child_value());
    scheduleUpdate();
}

float Particles::setting(std::string_view key) const {
    const auto found = settings_.find(key);
    return found == settings_.end() ? 0 : found->second;
}

// A base of 100 with a variance of 20 gives 80 to 120.
float Particles::varied(std::string_view key, std::string_view varianceKey) {
    return setting(key) + setting(varianceKey) * random_.real(-1, 1);
}

Particles::Particle Particles::emit() {
    const auto channel = [&](const std::string& name) {
        const float level = varied("startColor" + name, "startColorVariance" + name);
        // The variance can push a level outside 0 to 1, which would not fit the byte.
        return static_cast<std::uint8_t>(std::clamp(level, 0.f, 1.f) * 255);
    };
    const float angle = varied("angle") * std::numbers::pi_v<float> / 180;
    return {
        .position = {varied("", "sourcePositionVariancex"), varied("", "sourcePositionVariancey")},
        .velocity = Vec2{std::cos(angle), std::sin(angle)} * varied("speed"),
        .age = 0,
        .lifespan = varied("particleLifespan"),
        .startSize = varied("startParticleSize"),
        .startRotation = varied("rotationStart"),
        .endRotation = varied("rotationEnd"),
        .color = {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")},
    };
}

void Particles::update(Seconds elapsed) {
    const auto seconds = static_cast<float>(elapsed.count());
    // Asked before any particle is erased, so that the last ones to die also vanish from the
    // screen.
    if (!particles_.empty()) requestRedraw();

    const Vec2 gravity{setting("gravityx"), setting("gravityy")};
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = particle.velocity + gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
    age_ += seconds;
    const float most = setting("maxParticles");
    if (setting("duration") < 0 || age_ <= setting("duration")) {
        // A burst shorter than a particle's life still brings out all its particles.
        const float over = setting("duration") < 0
                               ? setting("particleLifespan")
                               : std::min(setting("duration"), setting("particleLifespan"));
        // With 100 particles at most, a span of 2 seconds and a step of 0.05, this adds 2.5: two
        // are emitted and the half is carried over. A step longer than the span adds no more than
        // maxParticles.
        owed_ += most * seconds / std::max(over, seconds);
    }
    for (; owed_ >= 1; --owed_) {
        // The debt is paid even when the emitter is full, so it does not pile up into a later
        // burst.
        if (float(particles_.size()) < most) particles_.push_back(emit());
    }
    // Runs after emission, so a particle born with a lifespan of 0 or less is gone before draw()
    // divides by it.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifespan; });
}

void Particles::draw(Canvas& canvas) const {
    const float endSize = setting("finishParticleSize");
    const float endAlpha = setting("finishColorAlpha") * 255;
    for (const Particle& particle : particles_) {
        const float lived = particle.age / particle.lifespan;
        const float side = std::lerp(particle.startSize, endSize, lived);
        const float turn = std::lerp(particle.startRotation, particle.endRotation, lived) *
                           std::numbers::pi_v<float> / 180;
        // Degrees count clockwise, as in Node::toParent(): at 90 the picture's x axis points down.
        const Vec2 across{std::cos(turn), -std::sin(turn)};
        const auto alpha = static_cast<std::uint8_t>(std::lerp(particle.color.a, endAlpha, lived));
        canvas.transformed({across, {-across.y, across.x}, particle.position}, [&] {
            canvas.drawPicture(picture_, Rect{}.grown(side / 2, side / 2),
                               particle.color.withAlpha(alpha));
        });
    }
}

}  // namespace engine
