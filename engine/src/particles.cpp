// Particle effects: the particle model read from .plist descriptions and the emitter node that
// simulates them (gravity and radial modes) in its own node space.
#include "engine/particles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/text.h"
#include "seconds.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr int kMaxPoolSize = 100000;  // far beyond any effect; guards memory against a bad file
// Editors write a few kilobytes; an embedded texture adds a little more.
constexpr size_t kMaxParticleFileBytes = 4 << 20;

// Editors disagree on number types, so any of real, integer, string or boolean is read as a number.
bool toNumber(const PlistValue& v, double* out) {
    std::string t = trim(v.text);
    if (t == "true" || t == "YES" || t == "false" || t == "NO") {
        *out = t == "true" || t == "YES" ? 1.0 : 0.0;
        return true;
    }
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over here.
    if (first != last && *first == '+')
        ++first;
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point from_chars; strtod is held to the same
    // form (no space, second sign or hexadecimal), and the text here always ends in a NUL.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) ||
        t.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    *out = std::strtod(first, &end);
    return end == last && std::isfinite(*out);
#else
    auto [p, ec] = std::from_chars(first, last, *out);
    // p == last rejects trailing text, and isfinite rejects the "inf" and "nan" spellings that
    // from_chars itself accepts.
    return first != last && ec == std::errc() && p == last && std::isfinite(*out);
#endif
}

// Accepts the GL values 0 and 1 and the run 768 to 775. Later factors such as
// GL_SRC_ALPHA_SATURATE (776) are refused.
bool isBlendFactor(int f) {
    return f == 0 || f == 1 || (f >= 768 && f <= 775);
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and "fire.plist" gives an empty string.
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Fills a default ParticleConfig from the keys that are present, then checks the finished result.
// An absent key keeps its default and an unknown key is ignored. The first bad value ends the
// parse with nullopt and, if error is not null, a message carrying that value's line number.
std::optional<ParticleConfig> parseParticlePlist(const std::string& xml, std::string* error) {
    PlistDict values;
    if (!parsePlistDict(xml, &values, error))
        return std::nullopt;

    ParticleConfig c;
    // Each entry pairs a key with the address of a field in the local c, so c must be declared
    // before the table and stay in place while the loops below write through it. A new float
    // setting needs only another row.
    const std::pair<const char*, float*> floats[] = {
        {"duration", &c.duration},
        {"sourcePositionx", &c.sourcePosition.x},
        {"sourcePositiony", &c.sourcePosition.y},
        {"sourcePositionVariancex", &c.sourcePositionVariance.x},
        {"sourcePositionVariancey", &c.sourcePositionVariance.y},
        {"angle", &c.angle},
        {"angleVariance", &c.angleVariance},
        {"particleLifespan", &c.life},
        {"particleLifespanVariance", &c.lifeVariance},
        {"gravityx", &c.gravity.x},
        {"gravityy", &c.gravity.y},
        {"speed", &c.speed},
        {"speedVariance", &c.speedVariance},
        {"radialAcceleration", &c.radialAccel},
        {"radialAccelVariance", &c.radialAccelVariance},
        {"tangentialAcceleration", &c.tangentialAccel},
        {"tangentialAccelVariance", &c.tangentialAccelVariance},
        {"maxRadius", &c.maxRadius},
        {"maxRadiusVariance", &c.maxRadiusVariance},
        {"minRadius", &c.minRadius},
        {"minRadiusVariance", &c.minRadiusVariance},
        {"rotatePerSecond", &c.rotatePerSecond},
        {"rotatePerSecondVariance", &c.rotatePerSecondVariance},
        {"startParticleSize", &c.startSize},
        {"startParticleSizeVariance", &c.startSizeVariance},
        {"finishParticleSize", &c.finishSize},
        {"finishParticleSizeVariance", &c.finishSizeVariance},
        {"rotationStart", &c.rotationStart},
        {"rotationStartVariance", &c.rotationStartVariance},
        {"rotationEnd", &c.rotationEnd},
        {"rotationEndVariance", &c.rotationEndVariance},
        {"startColorRed", &c.startColor.r},
        {"startColorGreen", &c.startColor.g},
        {"startColorBlue", &c.startColor.b},
        {"startColorAlpha", &c.startColor.a},
        {"startColorVarianceRed", &c.startColorVariance.r},
        {"startColorVarianceGreen", &c.startColorVariance.g},
        {"startColorVarianceBlue", &c.startColorVariance.b},
        {"startColorVarianceAlpha", &c.startColorVariance.a},
        {"finishColorRed", &c.finishColor.r},
        {"finishColorGreen", &c.finishColor.g},
        {"finishColorBlue", &c.finishColor.b},
        {"finishColorAlpha", &c.finishColor.a},
        {"finishColorVarianceRed", &c.finishColorVariance.r},
        {"finishColorVarianceGreen", &c.finishColorVariance.g},
        {"finishColorVarianceBlue", &c.finishColorVariance.b},
        {"finishColorVarianceAlpha", &c.finishColorVariance.a},
    };
    // Kept apart from the floats because these values must also be whole numbers.
    const std::pair<const char*, int*> ints[] = {
        {"maxParticles", &c.maxParticles},
        {"emitterType", &c.emitterType},
        {"blendFuncSource", &c.blend.src},
        {"blendFuncDestination", &c.blend.dst},
    };

    // Returns std::nullopt so that a check can report and leave the function in one return
    // statement.
    auto fail = [&](const PlistValue& v, const std::string& why) {
        if (error)
            *error = "line " + std::to_string(v.line) + ": " + why;
        return std::nullopt;
    };
    // A nested element is turned down before its text is looked at, and the message names the key
    // as well as the line.
    auto number = [&](const std::string& key, const PlistValue& v, double* out) {
        if (v.kind != PlistValue::Other && toNumber(v, out))
            return true;
        std::string got =
            v.kind == PlistValue::Other ? std::string("a nested element") : "\"" + v.text + "\"";
        if (error)
            *error = "line " + std::to_string(v.line) + ": expected a number for " + key + ", got " + got;
        return false;
    };

    for (const auto& [key, field] : floats) {
        auto it = values.find(key);
        if (it == values.end())
            continue;
        double d = 0;
        if (!number(key, it->second, &d))
            return std::nullopt;
        *field = static_cast<float>(d);
    }
    for (const auto& [key, field] : ints) {
        auto it = values.find(key);
        if (it == values.end())
            continue;
        double d = 0;
        if (!number(key, it->second, &d))
            return std::nullopt;
        // "100.0" passes and "1.5" does not. The 1e9 bound keeps the value inside the range of
        // int, since converting an out-of-range double would be undefined.
        if (d != std::floor(d) || std::fabs(d) > 1e9) {
            return fail(it->second,
                        std::string("expected a whole number for ") + key + ", got " + trim(it->second.text));
        }
        *field = static_cast<int>(d);
    }
    if (auto it = values.find("rotationIsDir"); it != values.end()) {
        double d = 0;
        if (!number("rotationIsDir", it->second, &d))
            return std::nullopt;
        // Any nonzero number counts as true, so 1, "YES" and "true" all turn it on.
        c.rotationIsDir = d != 0;
    }
    if (auto it = values.find("textureFileName"); it != values.end()) {
        if (it->second.kind == PlistValue::Other)
            return fail(it->second, "expected a string for textureFileName");
        c.textureFileName = trim(it->second.text);
    }

    // The range checks run after all the reading, on the values the emitter will use. The map
    // lookup is there to give the message a line number.
    if (c.maxParticles < 0 || c.maxParticles > kMaxPoolSize) {
        return fail(values["maxParticles"], "expected maxParticles in 0.." + std::to_string(kMaxPoolSize) +
                                                ", got " + std::to_string(c.maxParticles));
    }
    if (c.emitterType != 0 && c.emitterType != 1) {
        return fail(values["emitterType"],
                    "expected emitterType 0 (gravity) or 1 (radial), got " + std::to_string(c.emitterType));
    }
    if (!isBlendFactor(c.blend.src)) {
        return fail(values["blendFuncSource"],
                    "expected a GL blend factor for blendFuncSource, got " + std::to_string(c.blend.src));
    }
    if (!isBlendFactor(c.blend.dst)) {
        return fail(
            values["blendFuncDestination"],
            "expected a GL blend factor for blendFuncDestination, got " + std::to_string(c.blend.dst));
    }
    return c;
}

// Failures to read are reported with the prefix "cannot open: ", while parse errors pass through
// unchanged with their line numbers. Nothing is logged here; that is left to the caller.
std::optional<ParticleConfig> loadParticleFile(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    switch (readRegularFile(path, kMaxParticleFileBytes, &text, &why)) {
        case FileRead::Ok:
            return parseParticlePlist(text, error);
        case FileRead::Missing:
            // A missing file gets the system's own wording for ENOENT, whatever the reader left in
            // why.
            why = std::strerror(ENOENT);
            break;
        case FileRead::Failed:
            break;
    }
    if (error)
        *error = "cannot open: " + why;
    return std::nullopt;
}

// --- the files read -------------------------------------------------------------------------------

const ParticleFiles::Loaded& ParticleFiles::load(const std::string& path, bool* fresh) {
    struct stat st {};
    std::string version;
    // The version is taken before the contents are read. If the file changes in between, the
    // stored version is the older one and the next load reads again. Device and inode catch a file
    // replaced by a rename even when size and time match. When stat fails the version stays empty,
    // so a file that is still missing is not retried until it appears.
    if (::stat(path.c_str(), &st) == 0) {
        version = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
                  std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec);
    }
    auto it = files_.find(path);
    *fresh = it == files_.end() || it->second.version != version;
    if (!*fresh)
        return it->second.loaded;
    // Only a path not yet cached can trigger the clearing; refreshing a known entry does not make
    // the cache larger.
    if (it == files_.end() && files_.size() >= kMaxFiles)
        files_.clear();  // more files than any game names: start again rather than grow
    Entry& e = files_[path];
    e.version = version;
    // Drops the previous result first, because the loader writes error only on failure and an old
    // message would otherwise outlive a successful reload.
    e.loaded = Loaded{};
    e.loaded.config = loadParticleFile(path, &e.loaded.error);
    return e.loaded;
}

// --- the emitter -----------------------------------------------------------------------------------

std::unique_ptr<ParticleSystem> ParticleSystem::create(TextureCache& textures, ParticleFiles& files,
                                                       const std::string& plistFile) {
    // The resolved path is used for reading and caching, but plistFile is what gets passed on as
    // the name, because the texture's folder is worked out from the name before the texture cache
    // sees it.
    const std::string path = textures.resolve(plistFile);
    bool fresh = false;
    const ParticleFiles::Loaded& file = files.load(path, &fresh);
    if (!file.config) {
        // Logging only on a fresh read keeps an effect that is spawned repeatedly from filling the
        // log with the same error.
        if (fresh) {
            std::string where = path == plistFile ? plistFile : plistFile + " (" + path + ")";
            log("particles: %s: %s; the effect stays empty", where.c_str(), file.error.c_str());
        }
        // A bad file still yields a node built from the default config, not a null pointer, so
        // callers can add it to the scene as usual.
        return create(ParticleConfig{}, plistFile, &textures);
    }
    return create(*file.config, plistFile, &textures);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config, const std::string& name,
                                                       TextureCache* textures) {
    auto ps = std::make_unique<ParticleSystem>();
    ps->file_ = name;
    ps->config_ = config;
    // Clamped here too, because a config passed in directly has not been through the parser's
    // range check.
    ps->config_.maxParticles = std::clamp(config.maxParticles, 0, kMaxPoolSize);
    // update emits only while the count is below maxParticles, so with this reservation push_back
    // does not reallocate during play.
    ps->particles_.reserve(static_cast<size_t>(ps->config_.maxParticles));
    ps->active_ = ps->config_.maxParticles > 0;
    ps->emitSeconds_ = detail::seconds(ps->config_.duration);
    // The texture name is relative to the .plist's folder, which is relative to the asset root.
    if (!ps->config_.textureFileName.empty() && textures) {
        const std::string& tex = ps->config_.textureFileName;
        // With name "fx/fire.plist" and texture "spark.png" this asks for "fx/spark.png". A
        // leading slash marks a path to be used as it is.
        std::string file = tex[0] == '/' ? tex : folderOf(name) + tex;
        ps->texture_ = textures->get(file);
    }
    return ps;
}

// Restarts at once, dropping the live particles. The random generator is not reseeded, so the
// second run continues the sequence and differs from the first.
void ParticleSystem::resetSystem() {
    particles_.clear();
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = config_.maxParticles > 0;
}

// Ends emission only: live particles go on moving and fading in update until their time runs out.
// elapsed_ is left alone, and resetSystem is what clears it for another run.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Maps 0 to -1 and 4294967295 to 1, both ends included, which gives the factor for every "value
// plus or minus variance" below. The arithmetic is in double because a float cannot hold all
// 32-bit integers.
float ParticleSystem::random11() {
    // Our own mapping of the raw generator, so a seed replays the same on every standard library.
    return static_cast<float>(static_cast<double>(rng_()) / 4294967295.0 * 2.0 - 1.0);
}

// Draws one particle's start values and turns each start and end pair into a per-second rate, so
// update only has to add. The order and number of random11 calls are part of the result: adding,
// removing or moving one changes what a given seed produces.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * random11());
    const float life = p.timeToLive;
    // Size 32 shrinking to 8 over a life of 2 seconds gives -12 per second. A zero life gives a
    // zero rate instead of a division by zero.
    auto perSecond = [life](float delta) { return life > 0 ? delta / life : 0.0f; };

    // Node space: the node's position places the effect, the variance only spreads the spawns.
    p.startPos = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};
    p.pos = p.startPos;

    // Both ends are clamped before the rate is taken, so the fade runs between displayable colors
    // over the full life.
    Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * random11()),
                  clamp01(c.startColor.g + c.startColorVariance.g * random11()),
                  clamp01(c.startColor.b + c.startColorVariance.b * random11()),
                  clamp01(c.startColor.a + c.startColorVariance.a * random11())};
    Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * random11()),
                clamp01(c.finishColor.g + c.finishColorVariance.g * random11()),
                clamp01(c.finishColor.b + c.finishColorVariance.b * random11()),
                clamp01(c.finishColor.a + c.finishColorVariance.a * random11())};
    p.color = start;
    p.deltaColor = {perSecond(end.r - start.r), perSecond(end.g - start.g), perSecond(end.b - start.b),
                    perSecond(end.a - start.a)};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    // A finish size of exactly -1 means "same as the start", giving a zero rate. That branch also
    // skips a random draw, which shifts the values that follow.
    float endSize =
        c.finishSize == -1.0f ? startSize : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.size = startSize;
    p.deltaSize = perSecond(endSize - startSize);

    float startSpin = c.rotationStart + c.rotationStartVariance * random11();
    float endSpin = c.rotationEnd + c.rotationEndVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = perSecond(endSpin - startSpin);

    // One angle serves both modes: the direction of flight in gravity mode, the starting point on
    // the orbit in radial mode.
    float a = (c.angle + c.angleVariance * random11()) * kDegToRad;
    if (c.emitterType == 0) {
        float speed = c.speed + c.speedVariance * random11();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
        // Rotation is in degrees and clockwise, atan2 in radians and counterclockwise, hence the
        // sign and the division. Flying straight up, atan2 gives 90 degrees and rotation becomes
        // -90. This replaces the startSpin set above.
        if (c.rotationIsDir)
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * random11();
        // As with the size, -1 keeps the starting radius for the whole life and skips the random
        // draw.
        float endRadius = c.minRadius == -1.0f ? startRadius : c.minRadius + c.minRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = perSecond(endRadius - startRadius);
        p.angle = a;
        // Despite the field's name the stored value is in radians per second, since update adds it
        // to an angle held in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kDegToRad;
        // Orbits circle the emitter itself, as editors preview them; the spawn spread does not apply.
        p.startPos = {};
        p.pos = {std::cos(a) * startRadius, std::sin(a) * startRadius};
    }
    particles_.push_back(p);
}

// Emits first, then checks the duration, then advances the particles. A new particle therefore
// takes this step as well, and one whose life is no longer than dt is removed before it can be
// drawn.
void ParticleSystem::update(double dt) {
    const ParticleConfig& c = config_;
    const size_t pool = static_cast<size_t>(c.maxParticles);

    // The rate is one full pool per average life: 100 particles and a life of 2 seconds give an
    // interval of 0.02. A step of 0.05 then emits two and carries 0.01 over. A life of zero or
    // less gives interval 0, which emits nothing and keeps the loop below from running without
    // progress.
    if (active_) {
        // The accumulator only grows while the pool has room, so a full pool stores up no burst.
        const double interval = c.life > 0 ? c.life / c.maxParticles : 0.0;
        if (interval > 0 && particles_.size() < pool) {
            emitCounter_ += dt;
            // Within the engine's time tolerance, like actions and calls: a sum of frame times a
            // hair short of an emission time must not put that particle a frame late.
            while (particles_.size() < pool && emitCounter_ >= interval - detail::kTimeTolerance) {
                emit();
                emitCounter_ -= interval;
            }
            // A long step can fill the pool with time to spare. The remainder is cut to at most
            // one interval, so that freed slots are not refilled from a stored backlog.
            if (particles_.size() >= pool)
                emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // A negative duration runs until stopSystem is called. The check follows the emission, so
        // particles due in the final step still appear.
        if (c.duration >= 0 && elapsed_ >= emitSeconds_ - detail::kTimeTolerance)
            stopSystem();
    }

    const float step = static_cast<float>(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= step;
        if (p.timeToLive <= 0) {
            // Order does not matter; swap-remove keeps the pool without gaps or allocation.
            p = particles_.back();
            particles_.pop_back();
            // i stays put because this slot now holds the former last particle, which has not been
            // advanced yet.
            continue;
        }
        if (c.emitterType == 0) {
            // Away from the emitter, which sits at the node's origin.
            float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            // At the origin there is no outward direction, so radial and tangential pull are zero
            // there and only gravity acts. This happens at once for effects with no position
            // variance.
            Vec2 radial = len > 0 ? p.pos * (1.0f / len) : Vec2{};
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1), so
            // positive tangential acceleration swirls counterclockwise with y up.
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity is updated before position, so the new velocity already moves the particle
            // in this step. Swapping the two lines would change every path.
            p.dir = p.dir + accel * step;
            p.pos = p.pos + p.dir * step;
            // A motionless particle has no heading, so it keeps its last rotation instead of
            // snapping to zero.
            if (c.rotationIsDir && (p.dir.x != 0 || p.dir.y != 0)) {
                p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
            }
        } else {
            p.angle += p.degreesPerSecond * step;
            p.radius += p.deltaRadius * step;
            p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        }
        // The sums can drift slightly past the 0 to 1 range through rounding; draw clamps them
        // before converting to bytes.
        p.color.r += p.deltaColor.r * step;
        p.color.g += p.deltaColor.g * step;
        p.color.b += p.deltaColor.b * step;
        p.color.a += p.deltaColor.a * step;
        p.size = std::max(0.0f, p.size + p.deltaSize * step);
        // rotationIsDir has effect only in gravity mode, where the heading was set above. Radial
        // particles spin at their own rate whatever the flag says.
        if (!c.rotationIsDir || c.emitterType != 0)
            p.rotation += p.deltaRotation * step;
        ++i;
    }
}

// Adds one textured quad per particle to out and changes no state. Without a valid texture nothing
// is drawn, though update still runs the simulation.
void ParticleSystem::draw(DrawList& out, const Transform& toWorld) const {
    if (!texture_ || !texture_->valid || particles_.empty())
        return;
    const Color4B tint = color();
    // The node's opacity and its tint alpha combine into one 0 to 1 factor, computed once for all
    // particles: opacity 128 with tint alpha 255 gives about 0.5.
    const float alpha = opacity() / 255.0f * tint.a / 255.0f;
    // Scales a 0 to 1 color by a tint byte: 0.5 with a tint of 200 gives 100. The clamp must come
    // before the conversion, as a value outside 0 to 255 would wrap in uint8_t.
    auto channel = [](float v, uint8_t tintChannel) {
        return static_cast<uint8_t>(std::lround(clamp01(v) * tintChannel));
    };
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        // Positive rotation turns clockwise with y up.
        const float r = -p.rotation * kDegToRad;
        // Half the size is folded into the sine and cosine, so the corners below are the rotated
        // square with no further scaling. At zero rotation they run bottom left, bottom right, top
        // right, top left.
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        const Vec2 corners[4] = {
            {-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        // Matches the corner order above, with v = 1 at the bottom corners and 0 at the top ones.
        // Reordering one array without the other would twist or flip the image.
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Color4B col{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                    static_cast<uint8_t>(std::lround(clamp01(p.color.a) * alpha * 255.0f))};
        DrawCommand cmd;
        cmd.texture = texture_;
        cmd.blend = config_.blend;
        cmd.anyTurn = roundImage_;
        // The corner offset is added in node space before the transform, so the node's scale and
        // rotation act on the particle's size and tilt as well as its position, and live particles
        // move along with the node.
        for (int k = 0; k < 4; ++k) cmd.quad[k] = Vertex{toWorld.apply(p.pos + corners[k]), uvs[k], col};
        out.commands.push_back(cmd);
    }
}

}  // namespace eng
