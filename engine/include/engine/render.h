// What a frame draws, as a flat list of textured quads in GL points, for a backend to rasterise.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace eng {

// Blend factors as GL enum numbers (770/771 normal alpha, 770/1 additive).
struct BlendFunc {
    int src = 770;
    int dst = 771;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alpha() { return {770, 771}; }
    static constexpr BlendFunc additive() { return {770, 1}; }
};

struct Vertex {
    Vec2 position;  // GL points (design space, y up)
    Vec2 uv;        // 0..1, v = 0 at the top of the image
    Color4B color;  // tint and opacity, straight alpha
    bool operator==(const Vertex&) const = default;
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null: a solid quad in `color`
    std::array<Vertex, 4> quad;        // bottom-left, bottom-right, top-right, top-left
    BlendFunc blend;
    // The image looks the same at every turn (a round glow): a renderer may draw it upright.
    bool anyTurn = false;
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color4B clearColor{0, 0, 0, 255};
    // The scene it shows, by a number each scene change makes new; zero while one fades into another.
    // A renderer may let go of the images the previous scene drew once a new one shows alone.
    uint64_t scene = 0;
    void clear() {
        commands.clear();
        scene = 0;
    }
};

// Rasteriser a backend provides. The director builds the list; the renderer turns it into pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    // pointsToPixels maps GL points to the target's pixel grid.
    virtual void render(const DrawList& list, float pointsToPixels) = 0;
};

}  // namespace eng
