// Offscreen rendering of small known scenes, checked pixel by pixel at a tolerance, on the GL
// renderer (offscreen video driver) and on the software one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_sdl/offscreen_renderer.h"

namespace {

using eng::sdl::Image;
using eng::sdl::OffscreenRenderer;

// Channels are ints, so the differences taken in pixelNear() can go negative without wrapping as
// bytes would. Alpha is not compared.
struct Rgb {
    int r, g, b;
};

// GL and software renderers differ by a few levels at edges; sample points sit well inside shapes.
::testing::AssertionResult pixelNear(const Image& img, int x, int y, Rgb want, int tolerance = 6) {
    // Checked before at() is called, so an image of the wrong size, or the empty one left by a
    // failed render, gives a readable failure.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is outside the " << img.width
                                             << "x" << img.height << " image";
    }
    const auto got = img.at(x, y);
    if (std::abs(got[0] - want.r) <= tolerance && std::abs(got[1] - want.g) <= tolerance &&
        std::abs(got[2] - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << "): expected (" << want.r << ","
                                         << want.g << "," << want.b << ") +-" << tolerance << ", got ("
                                         << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// A 200x200 frame showing 200x200 design points: one point is one pixel, image y = 200 - GL y.
class OffscreenRenderTest : public ::testing::TestWithParam<OffscreenRenderer::Mode> {
protected:
    // The asset root is set before any test creates a sprite by file name. layer_ is a plain
    // pointer into the scene: moving the scene into the director hands over ownership and leaves
    // the layer where it was.
    void SetUp() override {
        director_.setFrameSize({200, 200});
        director_.setDesignResolution({200, 200}, eng::ResolutionPolicy::FixedHeight);
        director_.textures().setAssetRoot(BACKEND_DATA_DIR);
        auto scene = eng::Scene::create();
        layer_ = scene->addChild(eng::Layer::create());
        director_.runWithScene(std::move(scene));
    }

    eng::Sprite* sprite(const std::string& file, float x, float y, float scale, int z = 0) {
        auto* s = layer_->addChild(eng::Sprite::create(director_.textures(), file), z);
        s->setPosition(x, y);
        s->setScale(scale);
        return s;
    }

    // With both sizes left at 0 the image takes the director's frame size, 200x200 here. EXPECT is
    // used because ASSERT cannot return from a function that has a result; after a failure the
    // caller's own checks run on whatever image came back.
    Image render(int width = 0, int height = 0) {
        Image img;
        EXPECT_TRUE(renderer_.renderFrame(director_, width, height, &img))
            << "renderer " << renderer_.rendererName();
        return img;
    }

    eng::Director director_;
    eng::Layer* layer_ = nullptr;
    // A new renderer for each test, in the mode of the current parameter. Declared last, so it is
    // destroyed before the director whose scene it drew.
    OffscreenRenderer renderer_{GetParam()};
};

TEST_P(OffscreenRenderTest, SpriteSitsCentredOnItsPosition) {
    // A 16x16 image at scale 2 covers 34..66 both ways. The sample at 36 is just inside that
    // square, and those at column 70 and row 30 are 4 pixels outside, so a shift of a few pixels
    // or a wrong scale shows up.
    sprite("red.png", 50, 150, 2);  // 32x32 pixels around image (50, 50)
    const Image img = render();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 200);
    EXPECT_TRUE(pixelNear(img, 50, 50, kRed));
    EXPECT_TRUE(pixelNear(img, 36, 36, kRed));
    EXPECT_TRUE(pixelNear(img, 70, 50, kBlack));
    EXPECT_TRUE(pixelNear(img, 50, 30, kBlack));
    EXPECT_TRUE(pixelNear(img, 150, 150, kBlack));
}

TEST_P(OffscreenRenderTest, ImageIsUprightAndUnmirrored) {
    // 16x16 at scale 4 covers 68..132, with the quarters meeting at 100; 84 and 116 are the
    // middles of the quarters. Four different colours make a flip in either axis visible.
    sprite("quadrants.png", 100, 100, 4);  // red top left, green top right, blue and white below
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 84, 84, kRed));
    EXPECT_TRUE(pixelNear(img, 116, 84, kGreen));
    EXPECT_TRUE(pixelNear(img, 84, 116, kBlue));
    EXPECT_TRUE(pixelNear(img, 116, 116, kWhite));
}

TEST_P(OffscreenRenderTest, PositiveRotationTurnsClockwiseAndNegativeScaleMirrors) {
    // What ends up in each quarter of the 64x64 square: top left, top right, bottom left, bottom right.
    struct Case {
        const char* name;
        float rotation, scaleX, scaleY;
        Rgb tl, tr, bl, br;
    };
    // Unturned, the quarters are red, green, blue, white in the order of the fields. A quarter
    // turn clockwise brings the bottom left up to the top left, hence blue first, and red moves to
    // the top right.
    const Case cases[] = {
        {"90 clockwise", 90, 4, 4, kBlue, kRed, kWhite, kGreen},
        {"180", 180, 4, 4, kWhite, kBlue, kGreen, kRed},
        {"270 clockwise", 270, 4, 4, kGreen, kWhite, kRed, kBlue},
        {"-90 is 270", -90, 4, 4, kGreen, kWhite, kRed, kBlue},
        {"mirrored in x", 0, -4, 4, kGreen, kRed, kWhite, kBlue},
        {"mirrored in y", 0, 4, -4, kBlue, kWhite, kRed, kGreen},
    };
    auto* s = sprite("quadrants.png", 100, 100, 4);
    for (const Case& c : cases) {
        // Rotation and both scales are set outright for every case, so the one sprite carries
        // nothing over from the case before.
        s->setRotation(c.rotation);
        s->setScale(c.scaleX, c.scaleY);
        const Image img = render();
        EXPECT_TRUE(pixelNear(img, 84, 84, c.tl)) << c.name << ", top left";
        EXPECT_TRUE(pixelNear(img, 116, 84, c.tr)) << c.name << ", top right";
        EXPECT_TRUE(pixelNear(img, 84, 116, c.bl)) << c.name << ", bottom left";
        EXPECT_TRUE(pixelNear(img, 116, 116, c.br)) << c.name << ", bottom right";
    }
}

TEST_P(OffscreenRenderTest, AnchorAtBottomLeftGrowsUpAndRight) {
    auto* s = sprite("red.png", 20, 20, 2);
    s->setAnchorPoint({0, 0});  // GL x 20..52, y 20..52: image rows 148..180
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 36, 164, kRed));
    // Two pixels in from the anchored corner, which is at image (20, 180). The three black samples
    // lie to the left of, below and above the square.
    EXPECT_TRUE(pixelNear(img, 22, 178, kRed));
    EXPECT_TRUE(pixelNear(img, 15, 164, kBlack));
    EXPECT_TRUE(pixelNear(img, 36, 186, kBlack));
    EXPECT_TRUE(pixelNear(img, 36, 143, kBlack));
}

TEST_P(OffscreenRenderTest, ScaleXAndYStretchSeparately) {
    // Covers x 68..132 and rows 92..108. Had the x scale been used for both axes, row 112 would be
    // red.
    sprite("red.png", 100, 100, 1)->setScale(4, 1);  // 64 wide, 16 high
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 72, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 128, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 100, 112, kBlack));
}

TEST_P(OffscreenRenderTest, OpacityAndStraightAlphaBlendOverWhatIsBelow) {
    struct Case {
        const char* file;
        uint8_t opacity;
        Rgb overBlack;
    };
    // Opacity multiplies the image's own alpha: 255 * 128 / 255 = 128 for either one alone, and
    // 128 * 128 / 255 = 64 for both together.
    const Case cases[] = {
        {"red.png", 255, kRed},
        {"red.png", 128, {128, 0, 0}},
        {"red_half_alpha.png", 255, {128, 0, 0}},  // straight alpha: colour stays full red
        {"red_half_alpha.png", 128, {64, 0, 0}},
    };
    // Sprites 32 wide at x 25, 75, 125 and 175 leave gaps of 18 pixels, so one frame shows all
    // four cases without overlap.
    float x = 25;
    for (const Case& c : cases) {
        sprite(c.file, x, 100, 2)->setOpacity(c.opacity);
        x += 50;
    }
    const Image img = render();
    x = 25;
    for (const Case& c : cases) {
        EXPECT_TRUE(pixelNear(img, static_cast<int>(x), 100, c.overBlack))
            << c.file << " at opacity " << int(c.opacity);
        x += 50;
    }
}

TEST_P(OffscreenRenderTest, HalfOpacityMixesWithTheSpriteBelow) {
    sprite("quadrants.png", 100, 100, 4);
    auto* top = sprite("red.png", 116, 84, 1, 1);  // over the white quadrant at image (116, 116)
    top->setOpacity(128);
    const Image img = render();
    // Red at 128/255 over white: the red channel stays at 255, while green and blue keep 255 * 127
    // / 255 = 127 of the white.
    EXPECT_TRUE(pixelNear(img, 116, 116, {255, 127, 127}));
}

TEST_P(OffscreenRenderTest, AdditiveSpriteAddsToWhatIsBelow) {
    sprite("quadrants.png", 100, 100, 4);
    sprite("red.png", 84, 84, 1, 1)->setBlendFunc(eng::BlendFunc::additive());  // over blue at (84, 116)
    sprite("red.png", 30, 30, 1, 1)->setBlendFunc(eng::BlendFunc::additive());  // over the black clear
    // Opacity scales what is added: 255 * 128 / 255 = 128 over black.
    auto* dim = sprite("red.png", 170, 30, 1, 1);
    dim->setBlendFunc(eng::BlendFunc::additive());
    dim->setOpacity(128);
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 84, 116, {255, 0, 255}));
    EXPECT_TRUE(pixelNear(img, 30, 170, kRed));
    EXPECT_TRUE(pixelNear(img, 170, 170, {128, 0, 0}));
}

TEST_P(OffscreenRenderTest, HigherZOrderDrawsOnTopWhateverTheOrderAdded) {
    // Added first but with the higher z. Drawn in the order added, it would be covered by the
    // larger image and (100, 100) would not be red.
    sprite("red.png", 100, 100, 2, 1);
    sprite("quadrants.png", 100, 100, 4, 0);
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 100, 100, kRed));
    // Row 116 is the first one below the red square, which fills rows 84..115, so the larger image
    // shows here.
    EXPECT_TRUE(pixelNear(img, 84, 116, kBlue));
}

TEST_P(OffscreenRenderTest, HiddenAndMissingImagesDrawNothing) {
    sprite("red.png", 50, 50, 2)->setVisible(false);
    // A file that cannot be found must not fail the frame: render() still expects success, and the
    // place of the sprite at image (150, 50) stays black.
    sprite("no_such_image.png", 150, 150, 2);
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 50, 150, kBlack));
    EXPECT_TRUE(pixelNear(img, 150, 50, kBlack));
}

TEST_P(OffscreenRenderTest, FrameIsScaledToTheRequestedPixelSize) {
    sprite("red.png", 50, 150, 2);
    // Drawn without scaling, the sprite would cover 34..66 and leave (25, 25) black. At half size
    // it covers 17..33, so column 38 is outside.
    const Image img = render(100, 100);  // half size: 16x16 pixels around (25, 25)
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 100);
    EXPECT_TRUE(pixelNear(img, 25, 25, kRed));
    EXPECT_TRUE(pixelNear(img, 38, 25, kBlack));
}

TEST_P(OffscreenRenderTest, SceneChangeFadesThroughBlack) {
    sprite("red.png", 100, 100, 4);
    auto next = eng::Scene::create();
    auto* white = next->addChild(eng::Sprite::create(director_.textures(), "quadrants.png"));
    white->setPosition(84, 116);  // its white quarter over image (100, 100)
    white->setScale(4);
    director_.replaceScene(std::move(next), 1.0f);
    const struct {
        double tickTo;
        Rgb expected;
    } steps[] = {{0.25, {128, 0, 0}}, {0.5, kBlack}, {0.75, {128, 128, 128}}, {1.1, kWhite}};
    double now = 0;
    for (const auto& step : steps) {
        director_.tick(step.tickTo - now);
        now = step.tickTo;
        EXPECT_TRUE(pixelNear(render(), 100, 100, step.expected, 8)) << "at " << step.tickTo << " s";
    }
}

TEST_P(OffscreenRenderTest, SolidQuadsAndClearColourFromTheList) {
    eng::DrawList list;
    list.clearColor = {10, 20, 30, 255};
    eng::DrawCommand solid;
    const eng::Color4B green{0, 255, 0, 255};
    // Corners run from the bottom left anticlockwise, with v being 0 at the top. No texture is set
    // on the command, so the quad takes its colour from the vertices alone.
    solid.quad = {eng::Vertex{{10, 10}, {0, 1}, green}, eng::Vertex{{30, 10}, {1, 1}, green},
                  eng::Vertex{{30, 30}, {1, 0}, green}, eng::Vertex{{10, 30}, {0, 0}, green}};
    list.commands.push_back(solid);
    Image img;
    // At scale 2 the points 10..30 become pixels 20..60. Measured from the bottom of a 100-pixel
    // image, that is rows 100 - 60 = 40 to 100 - 20 = 80.
    ASSERT_TRUE(renderer_.renderList(list, 2.0f, 100, 100, &img));  // quad covers pixels 20..60, rows 40..80
    EXPECT_TRUE(pixelNear(img, 40, 60, kGreen));
    EXPECT_TRUE(pixelNear(img, 10, 10, {10, 20, 30}));
    EXPECT_TRUE(pixelNear(img, 40, 90, {10, 20, 30}));
}

TEST_P(OffscreenRenderTest, ARoundImageTurnedIsDrawnUprightInSoftwareAtItsSize) {
    // red.png 16x16 drawn 64 wide, turned 30 degrees, about (100, 100); it looks the same at any turn.
    const eng::Texture* red = director_.textures().get("red.png");
    auto listOf = [&](bool anyTurn) {
        eng::DrawList list;
        eng::DrawCommand cmd;
        cmd.texture = red;
        cmd.anyTurn = anyTurn;
        const float c = std::cos(0.5235988f) * 32, s = std::sin(0.5235988f) * 32;
        const eng::Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const eng::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k)
            cmd.quad[k] = eng::Vertex{{100 + corners[k].x, 100 + corners[k].y}, uvs[k], {255, 255, 255, 255}};
        list.commands.push_back(cmd);
        return list;
    };
    Image turned, upright;
    ASSERT_TRUE(renderer_.renderList(listOf(false), 1.0f, 200, 200, &turned));
    ASSERT_TRUE(renderer_.renderList(listOf(true), 1.0f, 200, 200, &upright));
    const bool software = !renderer_.isAccelerated();
    EXPECT_EQ(renderer_.lastFrame().copies, software ? 1u : 0u);
    // The middle as before; upright in software, the corners of the turned square's box stay clear.
    EXPECT_TRUE(pixelNear(upright, 100, 100, kRed));
    EXPECT_TRUE(pixelNear(upright, 100, 72, kRed));
    EXPECT_TRUE(pixelNear(upright, 70, 70, software ? kRed : kBlack));
    EXPECT_TRUE(pixelNear(turned, 70, 70, kBlack));
}

TEST_P(OffscreenRenderTest, UncommonBlendFuncsComposeOrFallBackToNormalAlpha) {
    // ONE, ONE_MINUS_SRC_ALPHA on a straight-alpha image: full red where the GL renderer can compose
    // the mode; the software renderer cannot and draws it as normal alpha.
    sprite("red_half_alpha.png", 100, 100, 2)->setBlendFunc({1, 771});
    const Image img = render();
    // Over black the destination term adds nothing, so the two modes differ only in whether the
    // source is multiplied by its alpha: 255 undimmed, or 255 * 128 / 255 = 128.
    const Rgb expected = renderer_.isAccelerated() ? kRed : Rgb{128, 0, 0};
    EXPECT_TRUE(pixelNear(img, 100, 100, expected)) << "renderer " << renderer_.rendererName();
}

TEST_P(OffscreenRenderTest, TexelsOnThePixelGridSampleNearestAndOthersLinear) {
    // The red and green quarters of quadrants.png meet at image x 100; the pixel left of the seam is
    // pure red when every texel covers whole pixels, and picks up green when it is sampled between two.
    struct Case {
        const char* name;
        float scale;
        bool nearest;
    };
    // At a whole scale each texel edge falls on a pixel edge. At 4.5 a texel is four and a half
    // pixels wide and at 0.75 less than one, so pixels straddle texels and need linear sampling.
    const Case cases[] = {{"one to one", 1, true},
                          {"twice", 2, true},
                          {"four times", 4, true},
                          {"four and a half", 4.5f, false},
                          {"three quarters", 0.75f, false}};
    auto* s = sprite("quadrants.png", 100, 100, 1);
    for (const Case& c : cases) {
        s->setScale(c.scale);
        const Image img = render();
        EXPECT_EQ(renderer_.lastFrame().nearest, c.nearest ? 1u : 0u) << c.name;
        if (c.nearest) {
            // No tolerance: nearest sampling must return the colour exactly. Row 95 is in the
            // upper half of the image at every scale used.
            EXPECT_TRUE(pixelNear(img, 99, 95, kRed, 0)) << c.name;
            EXPECT_TRUE(pixelNear(img, 100, 95, kGreen, 0)) << c.name;
        }
    }
    // The same image both ways in one frame: its seam pure at four times, mixed at four and a half.
    s->setScale(4);
    // The two sprites share one image but need different sampling, so the choice has to be made
    // for each quad. A setting left over from the other one would blur the first seam or sharpen
    // the second.
    s->setPosition(50, 150);
    sprite("quadrants.png", 150, 50, 4.5f);
    const Image img = render();
    EXPECT_EQ(renderer_.lastFrame().nearest, 1u);
    EXPECT_TRUE(pixelNear(img, 49, 45, kRed, 0));
    // The centre of this pixel is half a pixel, 1/9 of a texel, left of the seam. Linear sampling
    // gives green a weight of 1/2 - 1/9, about 0.39, so roughly (156, 99, 0); the limits below are
    // loose to allow for differences between renderers.
    const auto mixed = img.at(149, 145);
    EXPECT_GT(mixed[1], 8) << "renderer " << renderer_.rendererName();
    EXPECT_GT(mixed[0], 100);
}

TEST_P(OffscreenRenderTest, OpaqueImagesAtFullOpacityDrawWithoutBlending) {
    struct Case {
        const char* file;
        uint8_t opacity;
        bool unblended;
    };
    // Blending is dropped only when neither the image nor the opacity lets anything through; 254
    // is the nearest value that still needs it.
    const Case cases[] = {
        {"red.png", 255, true},
        {"red.png", 254, false},
        {"red_half_alpha.png", 255, false},
    };
    auto* s = sprite("red.png", 100, 100, 2);
    for (const Case& c : cases) {
        s->setTexture(c.file);
        s->setOpacity(c.opacity);
        // Only the frame's counters matter here. An opaque quad looks the same blended or not, so
        // pixels could not tell the two apart.
        render();
        EXPECT_EQ(renderer_.lastFrame().unblended, c.unblended ? 1u : 0u)
            << c.file << " at opacity " << int(c.opacity);
    }
    // Additive stays additive, opaque or not.
    s->setTexture("red.png");
    s->setOpacity(255);
    s->setBlendFunc(eng::BlendFunc::additive());
    render();
    // Red added to black is plain red, so again only the counter shows that the additive mode was
    // kept.
    EXPECT_EQ(renderer_.lastFrame().unblended, 0u);
}

TEST_P(OffscreenRenderTest, QuadsWhollyOffTheFrameOrTransparentAreNotSubmitted) {
    sprite("red.png", 150, 150, 2)->setOpacity(0);
    auto* added = sprite("red.png", 150, 50, 2);  // additive at opacity 0 adds nothing
    added->setBlendFunc(eng::BlendFunc::additive());
    added->setOpacity(0);
    // Its right edge is at -20 + 16 = -4.
    sprite("red.png", -20, 100, 2);                 // 32 wide: ends at x -4
    sprite("red.png", 220, 100, 2);                 // starts at x 204
    sprite("red.png", 100, -20, 2);                 // below the frame
    sprite("red.png", 100, 220, 2);                 // above it
    sprite("red.png", -10, 190, 2);                 // overlapping the top left corner
    auto* turned = sprite("red.png", 100, 100, 2);  // turned, its corners off the grid
    turned->setRotation(30);
    const Image img = render();
    // The six are the two at opacity 0 and the four beyond an edge. The corner sprite and the
    // turned one are the two submitted: partial overlap and rotation must not get a visible quad
    // dropped.
    EXPECT_EQ(renderer_.lastFrame().culled, 6u);
    EXPECT_EQ(renderer_.lastFrame().quads, 2u);
    // The corner sprite is centred on image (-10, 10) and covers columns up to 6 and rows up to
    // 26, so this pixel belongs to its visible part.
    EXPECT_TRUE(pixelNear(img, 2, 2, kRed));
    EXPECT_TRUE(pixelNear(img, 100, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 150, 50, kBlack));
    EXPECT_TRUE(pixelNear(img, 150, 150, kBlack));
}

TEST_P(OffscreenRenderTest, AQuadReachingFarPastTheFrameShowsWhatLiesOnIt) {
    // The 16x16 quadrants at 640 pixels, reaching past every edge, in each orientation: each quarter
    // of the frame shows its quadrant, upright ones cut to the frame before they are drawn.
    struct Case {
        const char* name;
        float rotation, scaleX, scaleY;
        Rgb tl, tr, bl, br;
    };
    const Case cases[] = {
        {"upright", 0, 40, 40, kRed, kGreen, kBlue, kWhite},
        {"90 clockwise", 90, 40, 40, kBlue, kRed, kWhite, kGreen},
        {"mirrored in x", 0, -40, 40, kGreen, kRed, kWhite, kBlue},
        {"turned a little", 2, 40, 40, kRed, kGreen, kBlue, kWhite},
    };
    auto* s = sprite("quadrants.png", 100, 100, 40);
    for (const Case& c : cases) {
        s->setRotation(c.rotation);
        s->setScale(c.scaleX, c.scaleY);
        const Image img = render();
        EXPECT_TRUE(pixelNear(img, 50, 50, c.tl)) << c.name;
        EXPECT_TRUE(pixelNear(img, 150, 50, c.tr)) << c.name;
        EXPECT_TRUE(pixelNear(img, 50, 150, c.bl)) << c.name;
        EXPECT_TRUE(pixelNear(img, 150, 150, c.br)) << c.name;
        EXPECT_TRUE(pixelNear(img, 0, 0, c.tl)) << c.name;
        EXPECT_TRUE(pixelNear(img, 199, 199, c.br)) << c.name;
        // In software only its rectangle copies: SDL cuts its triangles to the frame itself.
        if (renderer_.isAccelerated() || (c.rotation == 0 && c.scaleX > 0)) {
            EXPECT_EQ(renderer_.lastFrame().clipped, 1u) << c.name;
        }
    }

    // 8000 pixels of red, all but 100 of them off to the left: its edge stays where it is.
    s->setTexture("red.png");
    s->setRotation(0);
    s->setScale(500);
    s->setPosition(-3900, 100);
    const Image img = render();
    EXPECT_TRUE(pixelNear(img, 0, 0, kRed));
    EXPECT_TRUE(pixelNear(img, 98, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 102, 100, kBlack));
    EXPECT_TRUE(pixelNear(img, 199, 199, kBlack));
}

TEST_P(OffscreenRenderTest, AnImageIsLetGoOfAtASceneChangeAndDrawnAgainOnReturn) {
    // Scene one shows red and the quadrants, scene two the quadrants alone, through a fade.
    sprite("red.png", 50, 100, 4);
    sprite("quadrants.png", 150, 100, 4);
    Image img = render();
    EXPECT_EQ(renderer_.textureCount(), 2u);
    auto makeSecond = [this] {
        auto scene = eng::Scene::create();
        auto* s = scene->addChild(eng::Sprite::create(director_.textures(), "quadrants.png"));
        s->setPosition(150, 100);
        s->setScale(4);
        return scene;
    };
    director_.replaceScene(makeSecond(), 0.5f);
    director_.tick(0.1);
    render();
    EXPECT_EQ(renderer_.textureCount(), 2u) << "the old scene is still on screen";
    director_.tick(0.2);
    render();
    EXPECT_EQ(renderer_.textureCount(), 2u) << "both are held through the fade";
    director_.tick(0.3);
    ASSERT_FALSE(director_.isFading());
    img = render();
    EXPECT_EQ(renderer_.textureCount(), 1u) << "red was let go of once the new scene showed alone";
    EXPECT_EQ(renderer_.lastFrame().released, 1u);
    EXPECT_TRUE(pixelNear(img, 50, 100, kBlack));
    EXPECT_TRUE(pixelNear(img, 134, 84, kRed)) << "the quadrants stay";
    render();
    EXPECT_EQ(renderer_.lastFrame().released, 0u) << "once a scene change";

    // Back to a scene with red: decoded again, and drawn as before.
    auto back = eng::Scene::create();
    auto* red = back->addChild(eng::Sprite::create(director_.textures(), "red.png"));
    red->setPosition(50, 100);
    red->setScale(4);
    director_.replaceScene(std::move(back), 0.0f);
    director_.tick(0.0);
    img = render();
    EXPECT_TRUE(pixelNear(img, 50, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 150, 100, kBlack));
    EXPECT_EQ(renderer_.textureCount(), 1u);
}

TEST_P(OffscreenRenderTest, TheStillBottomIsDrawnOnceAndAgainWhenWhatItHoldsChanges) {
    // A backdrop and a half-clear sprite that stand still, a sprite over them that moves every frame.
    auto* backdrop = sprite("quadrants.png", 100, 100, 12);
    auto* still = sprite("red_half_alpha.png", 60, 60, 3);
    auto* moving = sprite("red.png", 20, 150, 2);
    // Each frame as a fresh renderer (no layer) draws it: the same pixels, exactly.
    auto frame = [&](int drawn, const char* what) {
        moving->setPosition(moving->position() + eng::Vec2{1, 0});
        const Image img = render();
        EXPECT_EQ(renderer_.lastFrame().layerDrawn, static_cast<size_t>(drawn)) << what;
        OffscreenRenderer fresh{GetParam()};
        Image want;
        ASSERT_TRUE(fresh.renderFrame(director_, 0, 0, &want));
        EXPECT_EQ(fresh.lastFrame().fromLayer, 0u);
        EXPECT_TRUE(img.rgba == want.rgba) << what << ": the layer changed the picture";
    };
    render();
    frame(1, "the bottom stood still since the last frame");
    frame(0, "still");
    EXPECT_EQ(renderer_.lastFrame().fromLayer, 2u);
    frame(0, "still");
    backdrop->setTexture("red.png");
    frame(0, "a swap: not in the layer the frame it happens");
    frame(1, "a swap: drawn again once it stands still");
    still->setOpacity(128);
    frame(1, "a fade: drawn again with the backdrop alone");
    EXPECT_EQ(renderer_.lastFrame().fromLayer, 1u);
    frame(1, "a fade, then still: with both again");
    EXPECT_EQ(renderer_.lastFrame().fromLayer, 2u);
    backdrop->setPosition(110, 100);
    frame(0, "a move");
    frame(1, "a move, then still");
    frame(0, "still");
}

TEST_P(OffscreenRenderTest, ATintedCopyLeavesTheImageUntintedForTheNextQuad) {
    // The same image upright at half opacity, then turned at full, and the other way round: in software
    // a rectangle copy and the triangle path, which take their tint from different places.
    auto* first = sprite("red.png", 50, 100, 2);
    auto* second = sprite("red.png", 150, 100, 2);
    first->setOpacity(128);
    second->setRotation(90);
    // If the half tint stayed on the shared image, the second sprite would come out as (128, 0, 0)
    // instead of full red.
    Image img = render();
    EXPECT_TRUE(pixelNear(img, 50, 100, {128, 0, 0}));
    EXPECT_TRUE(pixelNear(img, 150, 100, kRed));

    // Now the turned, full-opacity quad comes first and the tinted copy second, which checks the
    // opposite order in the same renderer. Each sprite is plain red, so turning it changes the
    // path taken but not the expected colour.
    first->setOpacity(255);
    first->setRotation(90);
    second->setOpacity(128);
    second->setRotation(0);
    img = render();
    EXPECT_TRUE(pixelNear(img, 50, 100, kRed));
    EXPECT_TRUE(pixelNear(img, 150, 100, {128, 0, 0}));
}

TEST_P(OffscreenRenderTest, WritesAPngOfTheFrame) {
    sprite("red.png", 100, 100, 2);
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("offscreen_" + std::to_string(::getpid()) + ".png"))
            .string();
    // Width and height differ, so a swap of the two would be noticed when the size is read back
    // from the file.
    ASSERT_TRUE(renderer_.writePng(director_, path, 120, 160));
    eng::Size size;
    ASSERT_TRUE(eng::readPngSize(path, &size)) << path;
    EXPECT_EQ(size, eng::Size(120, 160));
    std::filesystem::remove(path);
}

TEST_P(OffscreenRenderTest, PngFilesReadBackAsTheirPixels) {
    // An odd width, colours in every channel, rows enough to be compressed in several bands, and (in
    // the second image) pixels that are not opaque: written, then shown one to one by a sprite.
    for (const bool withAlpha : {false, true}) {
        Image written;
        written.width = 13;
        written.height = 200;
        for (int y = 0; y < written.height; ++y) {
            for (int x = 0; x < written.width; ++x) {
                // In the second image columns 3, 7 and 11 alternate between alpha 128 on even rows
                // and 0 on odd ones; everything else is opaque.
                const uint8_t alpha = withAlpha && x % 4 == 3 ? (y % 2 ? 0 : 128) : 255;
                // The casts keep the low byte, so the values wrap and neighbouring rows differ
                // strongly: y 7 gives 287 - 256 = 31 in green, and x 12, y 10 gives 255 - 360 +
                // 256 = 151 in blue.
                const uint8_t px[4] = {static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 41),
                                       static_cast<uint8_t>(255 - x * y * 3), alpha};
                written.rgba.insert(written.rgba.end(), px, px + 4);
            }
        }
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("png_" + std::to_string(::getpid()) + (withAlpha ? "_a.png" : ".png")))
                                     .string();
        ASSERT_TRUE(OffscreenRenderer::savePng(written, path));
        auto* s = sprite(path, 0, 200, 1);
        s->setAnchorPoint({0, 1});  // image pixel (x, y) at frame pixel (x, y)
        const Image img = render();
        for (int y = 0; y < written.height; ++y) {
            for (int x = 0; x < written.width; ++x) {
                const auto w = written.at(x, y);
                const int a = w[3];
                // A value of 200 at alpha 128 shows as 200 * 128 / 255 = 100, and alpha 0 shows as
                // black.
                const Rgb over{w[0] * a / 255, w[1] * a / 255, w[2] * a / 255};  // over the black clear
                // Opaque pixels must survive exactly; translucent ones may be off by 2, since
                // renderers round the blend differently.
                EXPECT_TRUE(pixelNear(img, x, y, over, a == 255 ? 0 : 2)) << (withAlpha ? "RGBA" : "RGB");
            }
        }
        // Both images are shown at the same place. If the opaque one stayed, it would show through
        // the transparent pixels of the next.
        layer_->removeChild(s);
        std::filesystem::remove(path);
    }
}

TEST_P(OffscreenRenderTest, ReportsTheRendererItUsed) {
    sprite("red.png", 100, 100, 2);
    // The name is empty until the first frame, because the renderer is chosen only when something
    // is drawn.
    EXPECT_EQ(renderer_.rendererName(), "");
    render();
    if (GetParam() == OffscreenRenderer::Mode::Software) {
        EXPECT_EQ(renderer_.rendererName(), "software");
        EXPECT_FALSE(renderer_.isAccelerated());
    } else {
        // Auto may end up on GL or on software depending on the machine, so only the presence of a
        // name can be required.
        EXPECT_FALSE(renderer_.rendererName().empty());
    }
}

// Runs every TEST_P above once per mode. The function at the end gives the runs readable names in
// place of index numbers.
INSTANTIATE_TEST_SUITE_P(Renderers, OffscreenRenderTest,
                         ::testing::Values(OffscreenRenderer::Mode::Auto, OffscreenRenderer::Mode::Software),
                         [](const auto& info) {
                             return info.param == OffscreenRenderer::Mode::Auto ? std::string("Auto")
                                                                                : std::string("Software");
                         });

TEST(OffscreenRenderer, RefusesBadSizesAndEmptyImages) {
    OffscreenRenderer renderer(OffscreenRenderer::Mode::Software);
    // An empty list is no reason to refuse, since another test draws one at 16x16; here the zero
    // width and the negative height are.
    eng::DrawList list;
    Image img;
    EXPECT_FALSE(renderer.renderList(list, 1.0f, 0, 10, &img));
    EXPECT_FALSE(renderer.renderList(list, 1.0f, 10, -1, &img));
    EXPECT_FALSE(OffscreenRenderer::savePng(Image{}, "unused.png"));
}

// With no thread to be had (an address-space limit too tight for a thread's stack), the encoder
// works on the calling thread instead of aborting.
TEST(OffscreenRenderer, EncodesWithoutThreadsWhenNoneCanStart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#else
    Image image;
    image.width = 64;
    image.height = 512;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 200);
    pid_t pid = ::fork();
    if (pid == 0) {
        long kib = 0;
        std::ifstream status("/proc/self/status");
        for (std::string key; status >> key;) {
            if (key == "VmSize:") {
                status >> kib;
                break;
            }
        }
        const rlim_t bytes = static_cast<rlim_t>(kib) * 1024 + (6u << 20);  // less than a thread stack
        const rlimit tight{bytes, bytes};
        if (kib == 0 || ::setrlimit(RLIMIT_AS, &tight) != 0)
            ::_exit(3);
        std::vector<uint8_t> png;
        ::_exit(eng::sdl::encodePng(image, &png) && png.size() > 8 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the encoder died (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(OffscreenRenderer, EncodedPngIsWellFormedToTheLastChecksum) {
    // Tall enough for several compressed bands; decoders may stop before the stream's own checksum,
    // zlib's uncompress does not.
    Image image;
    image.width = 37;
    image.height = 301;
    // i / 37 is the row number, while the other two channels change along the row. Alpha is 255
    // throughout, which lets the encoder leave it out.
    for (int i = 0; i < image.width * image.height; ++i) {
        const uint8_t px[4] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i / 37),
                               static_cast<uint8_t>(i % 5), 255};
        image.rgba.insert(image.rgba.end(), px, px + 4);
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::sdl::encodePng(image, &png));
    ASSERT_GT(png.size(), 8u);
    // PNG stores its integers with the highest byte first. Each byte is widened to 32 bits before
    // the shift, so a value of 128 or more does not run into the sign bit of an int.
    auto be32 = [&](size_t at) {
        return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
               uint32_t(png[at + 3]);
    };
    std::vector<uint8_t> idat;
    std::vector<std::string> types;
    // Skips the 8-byte signature, then walks the chunks: 4 bytes of length, 4 of type, the data
    // and 4 of checksum, 12 + length in all. The condition makes sure those 12 bytes exist before
    // the length is read.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = be32(at);
        // The length comes from the data under test, so it is checked before the reads below rely
        // on it.
        ASSERT_LE(at + 12 + length, png.size());
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types.push_back(type);
        // A chunk's checksum covers the type and the data but not the length field, hence length +
        // 4 bytes starting at the type.
        EXPECT_EQ(be32(at + 8 + length), crc32(0, png.data() + at + 4, length + 4)) << type;
        if (type == "IDAT")
            idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    // However many bands were compressed, they must end up in a single IDAT chunk, with no other
    // optional chunks around it.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    const size_t stride = image.width * 3 + 1;  // opaque: RGB rows, each after its filter byte
    // 37 * 3 + 1 = 112 bytes a row, 33712 in all. The spare byte gives a stream that is one byte
    // too long room to show it in the size checked below.
    std::vector<uint8_t> raw(stride * image.height + 1);
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(size, stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = raw.data() + y * stride;
        ASSERT_EQ(row[0], 1);  // each byte less the one of the pixel to its left
        // Each row starts from zero again, as its first pixel has no left neighbour.
        uint8_t left[3] = {0, 0, 0};
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The sum wraps as a byte, undoing the encoder's subtraction. Where blue falls
                // from 4 to 0 the stored byte is 252, and 4 + 252 = 256 wraps to 0.
                left[c] = static_cast<uint8_t>(left[c] + row[1 + x * 3 + c]);
                ASSERT_EQ(left[c], image.at(x, y)[c]) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(OffscreenRenderer, UsesGlWithoutADisplay) {
    // The machine's Mesa gives GL through EGL with no X server; other machines may only have software.
    OffscreenRenderer renderer;
    eng::DrawList list;
    Image img;
    // The renderer starts on the first draw, so an empty list is enough to find out which one this
    // machine gives. It must succeed even where the rest of the test is skipped.
    ASSERT_TRUE(renderer.renderList(list, 1.0f, 16, 16, &img));
    if (!renderer.isAccelerated())
        GTEST_SKIP() << "no GL here, fell back to " << renderer.rendererName();
    // A GL renderer's name also carries the video driver it runs on, which shows that no display
    // was used.
    EXPECT_NE(renderer.rendererName().find("offscreen"), std::string::npos) << renderer.rendererName();
}

TEST(OffscreenRenderer, FallsBackToSoftwareWhenGlCannotStart) {
    setenv("SDL_VIDEO_EGL_DRIVER", "no_such_egl_library.so", 1);  // as on a machine without EGL
    eng::Director director;
    director.setFrameSize({40, 40});
    director.setDesignResolution({40, 40}, eng::ResolutionPolicy::FixedHeight);
    director.textures().setAssetRoot(BACKEND_DATA_DIR);
    auto scene = eng::Scene::create();
    scene->addChild(eng::Sprite::create(director.textures(), "red.png"))->setPosition(20, 20);
    director.runWithScene(std::move(scene));
    Image img;
    bool rendered = false;
    std::string name;
    {
        OffscreenRenderer renderer;
        rendered = renderer.renderFrame(director, &img);
        name = renderer.rendererName();
    }
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    ASSERT_TRUE(rendered);
    EXPECT_EQ(name, "software");
    EXPECT_TRUE(pixelNear(img, 20, 20, kRed));
    EXPECT_TRUE(pixelNear(img, 2, 2, kBlack));
}

}  // namespace
