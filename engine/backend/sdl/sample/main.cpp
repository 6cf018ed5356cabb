// Draws a small sprite scene offscreen and writes it as a PNG, to eyeball what the renderer does.
//   engine_sample [--out FILE] [--size WxH] [--software]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine_sdl/offscreen_renderer.h"

int main(int argc, char** argv) {
    std::string out = "sample.png";
    int width = 384, height = 512;
    auto mode = eng::sdl::OffscreenRenderer::Mode::Auto;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "engine_sample: --size wants WxH, got \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--software")) {
            mode = eng::sdl::OffscreenRenderer::Mode::Software;
        } else {
            std::fprintf(stderr, "usage: engine_sample [--out FILE] [--size WxH] [--software]\n");
            return 2;
        }
    }

    eng::Director director;
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
    director.textures().setAssetRoot(SAMPLE_DATA_DIR);

    auto scene = eng::Scene::create();
    auto* layer = scene->addChild(eng::Layer::create());
    const eng::Size visible = director.visibleSize();

    // An image from the game's art when it is there, as a backdrop.
    const std::string backdrop = std::string(ASSETS_DIR) + "/LC_Frame.png";
    if (std::filesystem::exists(backdrop)) {
        auto* frame = layer->addChild(eng::Sprite::create(director.textures(), backdrop), -1);
        frame->setPosition(visible.width / 2, visible.height / 2);
        frame->setOpacity(96);
    }

    // Quadrants red/green over blue/white: upright, then turned 30 degrees clockwise.
    auto* upright = layer->addChild(eng::Sprite::create(director.textures(), "quadrants.png"));
    upright->setPosition(visible.width * 0.3f, 800);
    upright->setScale(10);
    auto* turned = layer->addChild(eng::Sprite::create(director.textures(), "quadrants.png"));
    turned->setPosition(visible.width * 0.7f, 800);
    turned->setScale(10);
    turned->setRotation(30);

    // Anchor at the bottom-left corner: the sprite grows up and right from its position.
    auto* anchored = layer->addChild(eng::Sprite::create(director.textures(), "red.png"));
    anchored->setAnchorPoint({0, 0});
    anchored->setPosition(40, 40);
    anchored->setScale(8, 4);

    // 50% opacity red over a white quadrant sprite gives pink; additive red over blue gives magenta.
    auto* under = layer->addChild(eng::Sprite::create(director.textures(), "quadrants.png"));
    under->setPosition(visible.width * 0.3f, 450);
    under->setScale(10);
    auto* faded = layer->addChild(eng::Sprite::create(director.textures(), "red.png"), 1);
    faded->setPosition(visible.width * 0.3f + 40, 410);
    faded->setScale(5);
    faded->setOpacity(128);
    auto* glow = layer->addChild(eng::Sprite::create(director.textures(), "red.png"), 1);
    glow->setPosition(visible.width * 0.7f, 450);
    glow->setScale(6);
    glow->setBlendFunc(eng::BlendFunc::additive());
    auto* glowUnder = layer->addChild(eng::Sprite::create(director.textures(), "quadrants.png"));
    glowUnder->setPosition(visible.width * 0.7f, 450);
    glowUnder->setScale(10);

    // One of the game's own additive effects, a second into its life, when the art pack is there.
    const std::string effect = std::string(ASSETS_DIR) + "/levelSparkle2.plist";
    if (std::filesystem::exists(effect)) {
        auto* sparkle = layer->addChild(
            eng::ParticleSystem::create(director.textures(), director.particleFiles(), effect), 2);
        sparkle->setPosition(visible.width / 2, 150);
    }

    director.runWithScene(std::move(scene));
    for (int i = 0; i < 60; ++i) director.tick(1.0 / 60.0);

    eng::sdl::OffscreenRenderer renderer(mode);
    if (!renderer.writePng(director, out, width, height))
        return 1;
    std::printf("engine_sample: wrote %s (%dx%d) with the %s renderer\n", out.c_str(), width, height,
                renderer.rendererName().c_str());
    return 0;
}
