// Quads cut to the screen before a renderer draws them: what is left must lie on the screen and show
// the same part of the image at the same place as the whole quad did. And a sprite with a hole drawn
// as the strips around it.
#include "engine/quad_clip.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/sprite.h"

namespace {

using eng::ClipBox;
using eng::ClipOutcome;
using eng::Vec2;
using eng::Vertex;

// A sprite-like quad: the image's w x h rectangle scaled by s, turned by `degrees` about (cx, cy),
// corners bottom-left, bottom-right, top-right, top-left; u across, v = 0 at the top.
std::array<Vertex, 4> quad(float cx, float cy, float w, float h, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    // Quarter turns exactly, as a node's transform gives them.
    const bool quarter = std::fmod(degrees, 90.0f) == 0;
    const float c = quarter ? std::round(std::cos(r)) : std::cos(r),
                s = quarter ? std::round(std::sin(r)) : std::sin(r);
    const Vec2 corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::array<Vertex, 4> q;
    for (int i = 0; i < 4; ++i) {
        // Clockwise for a positive angle, as nodes turn.
        const Vec2 p = corners[i];
        q[i] = Vertex{{cx + p.x * c + p.y * s, cy - p.x * s + p.y * c}, uvs[i], {200, 100, 50, 255}};
    }
    return q;
}

// The image point a screen point shows under the quad's own (affine) mapping.
Vec2 uvAt(const std::array<Vertex, 4>& q, Vec2 p) {
    const Vec2 o = q[0].position, ex = q[1].position - o, ey = q[3].position - o;
    const float det = ex.x * ey.y - ex.y * ey.x;
    const Vec2 d = p - o;
    const float a = (d.x * ey.y - d.y * ey.x) / det, b = (ex.x * d.y - ex.y * d.x) / det;
    return {q[0].uv.x + a * (q[1].uv.x - q[0].uv.x), q[0].uv.y + b * (q[3].uv.y - q[0].uv.y)};
}

float area(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

// The part of the quad on the box, as polygons, from the aligned cut when it applies, else triangle by
// triangle.
struct Cut {
    ClipOutcome outcome = ClipOutcome::Inside;
    std::vector<std::vector<Vertex>> polygons;
};

Cut cut(std::array<Vertex, 4> q, const ClipBox& box) {
    Cut c;
    if (eng::isAlignedQuad(q)) {
        c.outcome = eng::clipAlignedQuad(q, box);
        if (c.outcome != ClipOutcome::Outside)
            c.polygons.push_back({q.begin(), q.end()});
        return c;
    }
    std::array<Vertex, eng::kMaxClippedCorners> out;
    bool whole = true;
    for (auto tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        const size_t n = eng::clipTriangle(q[tri[0]], q[tri[1]], q[tri[2]], box, out);
        whole = whole && n == 3;
        if (n)
            c.polygons.push_back({out.begin(), out.begin() + n});
    }
    c.outcome = c.polygons.empty() ? ClipOutcome::Outside
                : whole            ? ClipOutcome::Inside
                                   : ClipOutcome::Clipped;
    return c;
}

struct Case {
    const char* name;
    float cx, cy, w, h, degrees;
    ClipOutcome outcome;
};

// On a 200 x 100 box.
const Case kCases[] = {
    {"on screen", 100, 50, 40, 20, 0, ClipOutcome::Inside},
    {"touching the edges from inside", 100, 50, 200, 100, 0, ClipOutcome::Inside},
    {"past the left edge", 0, 50, 40, 20, 0, ClipOutcome::Clipped},
    {"over a corner", 200, 100, 40, 20, 0, ClipOutcome::Clipped},
    {"far larger than the screen", 100, 50, 40000, 30000, 0, ClipOutcome::Clipped},
    {"far off to one side, reaching in", -9000, 50, 18100, 20, 0, ClipOutcome::Clipped},
    {"wholly off to the right", 260, 50, 40, 20, 0, ClipOutcome::Outside},
    {"wholly below", 100, -30, 40, 20, 0, ClipOutcome::Outside},
    {"ending on the edge", -20, 50, 40, 20, 0, ClipOutcome::Outside},
    {"turned 90, past the top", 100, 100, 40, 20, 90, ClipOutcome::Clipped},
    {"turned 30, on screen", 100, 50, 40, 20, 30, ClipOutcome::Inside},
    {"turned 30, over a corner", 0, 0, 60, 30, 30, ClipOutcome::Clipped},
    {"turned 45, larger than the screen", 100, 50, 3000, 3000, 45, ClipOutcome::Clipped},
    {"turned 45, wholly off", 400, 50, 40, 40, 45, ClipOutcome::Outside},
};

void expectCut(const Case& c, const ClipBox& box, const std::string& where) {
    SCOPED_TRACE(where + c.name);
    const auto q = quad(c.cx, c.cy, c.w, c.h, c.degrees);
    const Cut got = cut(q, box);
    EXPECT_EQ(got.outcome, c.outcome);
    float covered = 0;
    for (const auto& poly : got.polygons) {
        std::vector<Vec2> points;
        for (const Vertex& v : poly) {
            points.push_back(v.position);
            // On the box, each corner showing the image point the whole quad shows there, in its colour.
            EXPECT_GE(v.position.x, box.minX - 1e-3f);
            EXPECT_LE(v.position.x, box.maxX + 1e-3f);
            EXPECT_GE(v.position.y, box.minY - 1e-3f);
            EXPECT_LE(v.position.y, box.maxY + 1e-3f);
            const Vec2 want = uvAt(q, v.position);
            EXPECT_NEAR(v.uv.x, want.x, 1e-4f);
            EXPECT_NEAR(v.uv.y, want.y, 1e-4f);
            EXPECT_EQ(v.color, q[0].color);
        }
        covered += area(points);
    }
    // Together they cover exactly the part of the quad on the box: measured on a fine grid.
    const int steps = 400;
    float inside = 0;
    const float cellW = (box.maxX - box.minX) / steps, cellH = (box.maxY - box.minY) / steps;
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j) {
            const Vec2 uv = uvAt(q, {box.minX + (i + 0.5f) * cellW, box.minY + (j + 0.5f) * cellH});
            inside += uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
        }
    EXPECT_NEAR(covered, inside * cellW * cellH, (box.maxX - box.minX) * (box.maxY - box.minY) * 0.01f);
}

TEST(QuadClip, WhatIsLeftLiesOnTheBoxAndShowsWhatTheWholeQuadShowedThere) {
    for (const Case& c : kCases) expectCut(c, ClipBox{0, 0, 200, 100}, "");
}

TEST(QuadClip, AlignedQuadsStayOneQuadWithTheirCornersOnTheEdges) {
    auto q = quad(-9000, 50, 18100, 20, 0);
    ASSERT_EQ(eng::clipAlignedQuad(q, ClipBox{0, 0, 200, 100}), ClipOutcome::Clipped);
    EXPECT_EQ(q[0].position, (Vec2{0, 40}));
    EXPECT_EQ(q[1].position, (Vec2{50, 40}));
    EXPECT_EQ(q[2].position, (Vec2{50, 60}));
    EXPECT_EQ(q[3].position, (Vec2{0, 60}));
    // Mirrored and turned by quarter turns, the corners keep their order around the quad.
    for (float degrees : {90.0f, 180.0f, 270.0f}) {
        auto t = quad(0, 0, 80, 40, degrees);
        ASSERT_TRUE(eng::isAlignedQuad(t)) << degrees;
        const auto whole = t;
        ASSERT_EQ(eng::clipAlignedQuad(t, ClipBox{0, 0, 200, 100}), ClipOutcome::Clipped) << degrees;
        for (const Vertex& v : t) {
            EXPECT_GE(v.position.x, 0) << degrees;
            EXPECT_GE(v.position.y, 0) << degrees;
            const Vec2 want = uvAt(whole, v.position);
            EXPECT_NEAR(v.uv.x, want.x, 1e-4f) << degrees;
            EXPECT_NEAR(v.uv.y, want.y, 1e-4f) << degrees;
        }
    }
    EXPECT_FALSE(eng::isAlignedQuad(quad(0, 0, 80, 40, 30)));
}

// The screen in design points at every layout the game runs in: the table holds on each.
TEST(QuadClip, HoldsOnTheScreenOfEveryLayout) {
    eng::Director director;
    for (eng::Size frame : {eng::Size{768, 1024}, eng::Size{1179, 2556}, eng::Size{1600, 900}})
        for (auto policy : {eng::ResolutionPolicy::Fit, eng::ResolutionPolicy::FixedHeight}) {
            director.setFrameSize(frame);
            director.setDesignResolution({768, 1024}, policy);
            const eng::Size v = director.visibleSize();
            const ClipBox box{0, 0, v.width, v.height};
            const std::string where = std::to_string(int(frame.width)) + "x" +
                                      std::to_string(int(frame.height)) +
                                      (policy == eng::ResolutionPolicy::Fit ? " fit: " : " stretch: ");
            for (Case c : kCases) {
                // The table's 200 x 100 box laid over this screen.
                const float sx = v.width / 200, sy = v.height / 100;
                c.cx *= sx;
                c.cy *= sy;
                c.w *= sx;
                c.h *= sy;
                expectCut(c, box, where);
            }
        }
}

// A frame of an image drawn around its empty middle: four strips, each showing its own part of the
// image, and the whole image when the hole is empty.
using SpriteHole = coretest::CoreTest;

TEST_F(SpriteHole, DrawsTheStripsAroundIt) {
    auto s = eng::Sprite::create(director.textures(), "box_40x20.png");
    ASSERT_EQ(s->contentSize(), (eng::Size{40, 20}));
    s->setAnchorPoint({0, 0});
    eng::DrawList whole;
    s->drawTree(whole, eng::Transform{});
    ASSERT_EQ(whole.commands.size(), 1u);

    s->setHole({10, 5, 20, 10});
    eng::DrawList framed;
    s->drawTree(framed, eng::Transform{});
    ASSERT_EQ(framed.commands.size(), 4u);
    float area = 0;
    for (const eng::DrawCommand& c : framed.commands) {
        const Vec2 lo = c.quad[0].position, hi = c.quad[2].position;
        area += (hi.x - lo.x) * (hi.y - lo.y);
        // Outside the hole, and showing the image where it lies.
        EXPECT_TRUE(hi.x <= 10 || lo.x >= 30 || hi.y <= 5 || lo.y >= 15);
        for (const Vertex& v : c.quad) {
            EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 40);
            EXPECT_FLOAT_EQ(v.uv.y, 1 - v.position.y / 20);
        }
    }
    EXPECT_FLOAT_EQ(area, 40 * 20 - 20 * 10);

    // A hole on an edge leaves three strips; one past the whole image leaves nothing.
    s->setHole({10, 5, 40, 10});
    eng::DrawList three;
    s->drawTree(three, eng::Transform{});
    EXPECT_EQ(three.commands.size(), 3u);
    s->setHole({-5, -5, 50, 30});
    eng::DrawList none;
    s->drawTree(none, eng::Transform{});
    EXPECT_TRUE(none.commands.empty());
}

}  // namespace
