// How the fit layout's art meets the design area on tall phones and wide windows: every screen and
// step of both patients, as desktop/demo/all_levels.txt plays them, drawn by the software renderer
// and looked at for what a player would take for filler or a seam.
//   - no band of whole rows (or columns) wider than 4% of the screen is one flat colour;
//   - along each edge of the design area that lies on the screen, the brightness just inside and
//     just outside it is the same, piece by piece;
//   - the leg close-up of level 2 shows no wound-red outside the design area at 16:9 (its bleed
//     carries on the room, never a copy of what the player treats).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine_sdl/offscreen_renderer.h"
#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"

namespace {

struct Shape {
    const char* name;
    eng::Size screen;
    int patient;
};

// A row (or column) is flat when no channel varies along it by more than this.
constexpr int kFlatSpread = 4;
// The widest run of flat rows or columns allowed, as a share of the screen.
constexpr double kFlatShare = 0.04;
// The edges are compared in this many pieces; a piece's mean brightness (0-255) just inside and just
// outside may differ by this much (a seam or a dimmed design area differs by 70 or more).
constexpr int kEdgePieces = 12;
constexpr double kEdgeStep = 32;

// A demo script with its `include` lines replaced by the lines of the scripts they name.
std::string demo(const std::string& path) {
    std::ifstream in(path);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("include ", 0) == 0)
            out += demo(path.substr(0, path.rfind('/') + 1) + line.substr(8));
        else
            out += line + "\n";
    }
    return out;
}

std::string demo(const char* file) {
    std::string root = ASSETS_DIR;
    return demo(root.substr(0, root.rfind('/')) + "/desktop/demo/" + file);
}

double luma(const eng::sdl::Image& im, int x, int y) {
    const auto p = im.at(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// The longest run of rows (along_rows) or columns whose pixels are all one colour.
int longestFlatRun(const eng::sdl::Image& im, bool along_rows) {
    const int lines = along_rows ? im.height : im.width;
    const int length = along_rows ? im.width : im.height;
    int best = 0, run = 0;
    for (int i = 0; i < lines; ++i) {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (int j = 0; j < length; ++j) {
            const auto p = along_rows ? im.at(j, i) : im.at(i, j);
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], int(p[c]));
                hi[c] = std::max(hi[c], int(p[c]));
            }
        }
        const bool flat =
            hi[0] - lo[0] <= kFlatSpread && hi[1] - lo[1] <= kFlatSpread && hi[2] - lo[2] <= kFlatSpread;
        run = flat ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

struct DesignBox {
    double x0, y0, x1, y1;  // screen pixels, y down
};

DesignBox designBox(eng::Size screen) {
    const double s = std::min(screen.width / 768.0, screen.height / 1024.0);
    const double w = 768 * s, h = 1024 * s;
    return {(screen.width - w) / 2, (screen.height - h) / 2, (screen.width + w) / 2, (screen.height + h) / 2};
}

// The largest difference of mean brightness across the design area's edges, with where it is.
std::pair<double, std::string> largestEdgeStep(const eng::sdl::Image& im, const DesignBox& box) {
    constexpr int gap = 1, depth = 3;  // pixels either side of the edge, past the edge's own pixel
    std::pair<double, std::string> worst{0, ""};
    auto mean = [&](int xa, int xb, int ya, int yb) {
        double sum = 0;
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) sum += luma(im, x, y);
        return sum / double((xb - xa) * (yb - ya));
    };
    auto note = [&](double step, const char* edge, int piece) {
        if (step > worst.first)
            worst = {step, std::string(edge) + " edge, piece " + std::to_string(piece)};
    };
    if (box.y0 >= gap + depth + 1) {
        const int top = int(std::lround(box.y0)), bottom = int(std::lround(box.y1));
        for (int k = 0; k < kEdgePieces; ++k) {
            const int xa = int(box.x0 + (box.x1 - box.x0) * k / kEdgePieces);
            const int xb = int(box.x0 + (box.x1 - box.x0) * (k + 1) / kEdgePieces);
            note(std::abs(mean(xa, xb, top + gap, top + gap + depth) -
                          mean(xa, xb, top - gap - depth, top - gap)),
                 "top", k);
            note(std::abs(mean(xa, xb, bottom - gap - depth, bottom - gap) -
                          mean(xa, xb, bottom + gap, bottom + gap + depth)),
                 "bottom", k);
        }
    }
    if (box.x0 >= gap + depth + 1) {
        const int left = int(std::lround(box.x0)), right = int(std::lround(box.x1));
        for (int k = 0; k < kEdgePieces; ++k) {
            const int ya = int(box.y0 + (box.y1 - box.y0) * k / kEdgePieces);
            const int yb = int(box.y0 + (box.y1 - box.y0) * (k + 1) / kEdgePieces);
            note(std::abs(mean(left + gap, left + gap + depth, ya, yb) -
                          mean(left - gap - depth, left - gap, ya, yb)),
                 "left", k);
            note(std::abs(mean(right - gap - depth, right - gap, ya, yb) -
                          mean(right + gap, right + gap + depth, ya, yb)),
                 "right", k);
        }
    }
    return worst;
}

// Pixels outside the design area in the red of an open wound.
int woundRedOutside(const eng::sdl::Image& im, const DesignBox& box) {
    int n = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            if (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1)
                continue;
            const auto p = im.at(x, y);
            n += p[0] > 140 && p[1] < 90 && p[2] < 90 && p[0] - p[1] > 80;
        }
    return n;
}

class FitLook : public ::testing::TestWithParam<Shape> {
protected:
    void look(fc::test::GameHarness& game, const std::string& moment) {
        SCOPED_TRACE(moment);
        const eng::Size screen = GetParam().screen;
        eng::sdl::Image im;
        ASSERT_TRUE(renderer_.renderFrame(game.director(), int(screen.width), int(screen.height), &im));
        ++looked_;
        const int rows = longestFlatRun(im, true), columns = longestFlatRun(im, false);
        EXPECT_LE(rows, kFlatShare * im.height) << rows << " rows in a row are each one flat colour";
        EXPECT_LE(columns, kFlatShare * im.width) << columns << " columns in a row are each one flat colour";
        const DesignBox box = designBox(screen);
        const auto [step, where] = largestEdgeStep(im, box);
        EXPECT_LE(step, kEdgeStep) << "the brightness steps by " << step << " across the design area's "
                                   << where;
        const eng::Node* leg = game.node("legCloseup");
        if (screen.width > screen.height && leg && leg->isVisible() && leg->scaleX() > 0.99f) {
            ++closeUps_;
            EXPECT_EQ(woundRedOutside(im, box), 0) << "wound-red outside the design area of the close-up";
        }
    }

    eng::sdl::OffscreenRenderer renderer_{eng::sdl::OffscreenRenderer::Mode::Software};
    int looked_ = 0, closeUps_ = 0;
};

TEST_P(FitLook, EveryScreenAndStepMeetsItsBleedWithNoFillerOrSeam) {
    fc::test::HarnessOptions o;
    o.screen = GetParam().screen;
    fc::test::GameHarness game(o);
    std::string script = demo("all_levels.txt");
    ASSERT_FALSE(script.empty());
    if (GetParam().patient == 2)
        script = std::regex_replace(script, std::regex("\ntap 187 438 "), "\ntap 596 467 ");

    // Each screen shot the demo takes, and each screen and step once its fade is over.
    std::set<std::pair<std::string, int>> seen;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        if (line.rfind("screenshot", 0) == 0) {
            if (!game.fading())
                look(game, line);
            continue;
        }
        game.script(line);
        if (line.rfind("wait", 0) != 0 || game.fading())
            continue;
        const auto* level = dynamic_cast<LevelLayer*>(game.layer());
        const std::pair<std::string, int> moment{game.sceneClass(), level ? level->currentStep : -1};
        if (seen.insert(moment).second)
            look(game, moment.first + " step " + std::to_string(moment.second));
    }
    EXPECT_EQ(game.sceneClass(), "Level_Screen") << "the demo did not play to its end";
    EXPECT_GT(looked_, 80);
    if (GetParam().screen.width > GetParam().screen.height) {
        EXPECT_GT(closeUps_, 0) << "the demo never showed level 2's close-up";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitLook,
                         ::testing::Values(Shape{"Phone9x19_5Patient1", {1179, 2556}, 1},
                                           Shape{"Phone9x19_5Patient2", {1179, 2556}, 2},
                                           Shape{"Phone9x21Patient1", {1080, 2520}, 1},
                                           Shape{"Phone9x21Patient2", {1080, 2520}, 2},
                                           Shape{"Window16x9Patient1", {1600, 900}, 1},
                                           Shape{"Window16x9Patient2", {1600, 900}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
