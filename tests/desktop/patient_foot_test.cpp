// The foot is the chosen patient's: in a frame of every level, a point of bare foot in patient 2's
// game shows patient 1's colour darkened by exactly his skin to hers (the tone her own legs and
// face are drawn in, so no seam where her leg meets the foot), and the foot view's hem is her purple
// dress where his is blue trousers. Drawn by the software renderer, on 3:4 and 9:16.
#include <gtest/gtest.h>

#ifdef FOOTCLINIC_WINDOW

#include <array>
#include <cstdlib>
#include <string>

#include "app/registry.h"
#include "engine_sdl/offscreen_renderer.h"
#include "support/game_harness.h"

namespace {

using Rgb = std::array<int, 3>;

// Patient 1's and patient 2's skin in the art's palette.
constexpr Rgb kSkin1{246, 201, 160};
constexpr Rgb kSkin2{217, 160, 116};

struct FootCase {
    int level;
    eng::Vec2 foot;    // a design point of bare foot in the level's first frame
    bool hem = false;  // the foot view's hem at (392, 254)
};

struct Shape {
    const char* name;
    eng::Size frame;
};

Rgb colourAt(int level, int patient, eng::Vec2 design, eng::Size frame) {
    fc::test::HarnessOptions o;
    o.screen = frame;
    o.layout = ScreenLayout::Stretch;  // design points stretched over the whole frame, as read below
    fc::test::GameHarness game(o);
    game.state().CHAR_CHOOSE = patient;
    game.director().runWithScene(makeLevelScene(level, game.director(), game.state()));
    game.wait(0.1);
    eng::sdl::OffscreenRenderer renderer(eng::sdl::OffscreenRenderer::Mode::Software);
    eng::sdl::Image image;
    EXPECT_TRUE(renderer.renderFrame(game.director(), &image));
    if (image.width == 0)
        return {};
    const int x = static_cast<int>(design.x * image.width / 768.0f);
    const int y = static_cast<int>((1024.0f - design.y) * image.height / 1024.0f);
    const auto px = image.at(x, y);
    return {px[0], px[1], px[2]};
}

class PatientFoot : public ::testing::TestWithParam<std::tuple<FootCase, Shape>> {};

TEST_P(PatientFoot, IsDrawnInTheChosenPatientsSkinAndClothes) {
    const auto& [c, shape] = GetParam();
    const Rgb his = colourAt(c.level, 1, c.foot, shape.frame);
    const Rgb hers = colourAt(c.level, 2, c.foot, shape.frame);
    for (int i = 0; i < 3; ++i) {
        const int expected = (his[i] * kSkin2[i] + kSkin1[i] / 2) / kSkin1[i];
        EXPECT_LE(std::abs(hers[i] - expected), 4)
            << "channel " << i << ": his " << his[i] << ", hers " << hers[i];
    }
    EXPECT_GT(his[0] - hers[0], 15) << "her foot is as pale as his";
    if (c.hem) {
        const Rgb trousers = colourAt(c.level, 1, {392, 254}, shape.frame);
        const Rgb dress = colourAt(c.level, 2, {392, 254}, shape.frame);
        EXPECT_GT(trousers[2] - trousers[0], 60) << "his trousers are blue";
        EXPECT_GT(dress[0] - dress[1], 20) << "her dress is purple";
        EXPECT_GT(dress[2] - dress[1], 60) << "her dress is purple";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, PatientFoot,
    ::testing::Combine(::testing::Values(FootCase{1, {150, 424}}, FootCase{2, {330, 360}, true},
                                         FootCase{3, {330, 360}, true}, FootCase{4, {150, 424}},
                                         FootCase{5, {150, 424}}, FootCase{6, {330, 360}}),
                       ::testing::Values(Shape{"3x4", {768, 1024}}, Shape{"9x16", {1080, 1920}})),
    [](const auto& info) {
        return "Level" + std::to_string(std::get<0>(info.param).level) + "_" + std::get<1>(info.param).name;
    });

}  // namespace

#endif  // FOOTCLINIC_WINDOW
