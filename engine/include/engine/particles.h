// Particle effects described by .plist files (gravity and radial emitters).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds of emission; -1 forever
    int emitterType = 0;     // 0 gravity, 1 radial
    Vec2 sourcePosition, sourcePositionVariance;
    float angle = 0, angleVariance = 0;
    float life = 0, lifeVariance = 0;
    // gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;
    // radial mode
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // both
    float startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::alpha();
    std::string textureFileName;  // relative to the .plist's folder
};

// Parses a .plist particle description. On failure returns nothing and puts the reason in *error.
std::optional<ParticleConfig> parseParticlePlist(const std::string& xml, std::string* error);
std::optional<ParticleConfig> loadParticleFile(const std::string& path, std::string* error);

// The particle files a director's effects were made from, each read once per version of it (a
// rewritten file is read again, and replaces the old one), so an effect made every frame neither
// parses every frame nor logs the same problem every time. At most kMaxFiles are kept.
class ParticleFiles {
public:
    static constexpr size_t kMaxFiles = 64;
    struct Loaded {
        std::optional<ParticleConfig> config;
        std::string error;
    };
    // The file at `path` as it is now; *fresh when it was read by this call.
    const Loaded& load(const std::string& path, bool* fresh);
    size_t size() const { return files_.size(); }

private:
    struct Entry {
        std::string version;
        Loaded loaded;
    };
    std::map<std::string, Entry> files_;  // by path
};

class ParticleSystem : public Node {
public:
    // One live particle, in the emitter's node space (the emitter sits at the origin).
    struct Particle {
        Vec2 pos, startPos, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode, radians
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    // The file is read through `files` and its image comes from `textures` (a director's, which
    // outlive the emitter). A missing or malformed file logs one line naming it and gives an empty
    // emitter.
    static std::unique_ptr<ParticleSystem> create(TextureCache& textures, ParticleFiles& files,
                                                  const std::string& plistFile);
    // Without textures the particles have no image and draw nothing.
    static std::unique_ptr<ParticleSystem> create(const ParticleConfig& config, const std::string& name,
                                                  TextureCache* textures = nullptr);

    const std::string& fileName() const { return file_; }
    const ParticleConfig& config() const { return config_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The texture the particles are drawn with; null when the file names none (or none was given).
    const Texture* texture() const { return texture_; }
    bool isActive() const { return active_; }  // still emitting
    void resetSystem();
    void stopSystem();
    void setSeed(uint32_t seed) { rng_.seed(seed); }
    // The image looks the same at every turn (a round glow), so a renderer may draw the particles
    // upright, which is far cheaper where turned images are drawn pixel by pixel.
    void setRoundImage(bool on) { roundImage_ = on; }
    bool roundImage() const { return roundImage_; }

    std::string displayName() const override { return file_; }

protected:
    void update(double dt) override;
    void draw(DrawList& out, const Transform& toWorld) const override;

private:
    void emit();
    float random11();  // uniform in -1..1 from rng_

    std::string file_;
    ParticleConfig config_;
    const Texture* texture_ = nullptr;
    std::vector<Particle> particles_;
    double emitCounter_ = 0, elapsed_ = 0;
    double emitSeconds_ = 0;  // config_.duration read as the decimal it was written as
    bool active_ = true;
    bool roundImage_ = false;
    std::mt19937 rng_{12345};
};

}  // namespace eng
