// The particle description reader on any bytes, and a few frames of any effect it accepts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = eng::parseParticlePlist(xml, &error);
    if (!config) {
        if (error.rfind("line ", 0) != 0)  // every problem names its line
            std::abort();
        return 0;
    }
    if (config->maxParticles > 2000)
        return 0;  // big pools are fine, only slow to simulate here
    auto ps = eng::ParticleSystem::create(*config, "fuzz");
    for (int i = 0; i < 8; ++i) ps->tickTree(0.125);
    eng::DrawList list;
    ps->drawTree(list, eng::Transform{});
    return 0;
}
