// Sprites: one image file each, drawn as a single tinted quad.
#include "engine/sprite.h"

#include <algorithm>
#include <cassert>

namespace eng {

std::unique_ptr<Sprite> Sprite::create(TextureCache& textures, const std::string& file) {
    auto s = std::make_unique<Sprite>();
    // The cache goes in first, because setTexture() fetches through textures(), which asserts that
    // it is set.
    s->setTextures(textures);
    s->setTexture(file);
    return s;
}

TextureCache& Sprite::textures() const {
    assert(textures_ && "a sprite is made with the textures it draws from");
    return *textures_;
}

// The content size becomes the image's own, replacing any set before; draw() stretches the image
// over whatever size is set afterwards.
void Sprite::setTexture(const std::string& file) {
    image_ = file;
    texture_ = textures().get(file);
    setContentSize(texture_->size);
}

void Sprite::draw(DrawList& out, const Transform& toWorld) const {
    if (!texture_ || !texture_->valid)
        return;
    const Size s = contentSize();
    const Color4B c = color();
    // Adding 127 rounds to nearest: opacity 128 with alpha 129 gives 16639 / 255 = 65, where plain
    // division would give 64. Full opacity leaves alpha unchanged.
    const uint8_t alpha = static_cast<uint8_t>((unsigned(opacity()) * c.a + 127) / 255);
    const Color4B tint{c.r, c.g, c.b, alpha};
    // Written as negated comparisons so that a NaN size also counts as no hole.
    if (!(hole_.size.width > 0) || !(hole_.size.height > 0)) {
        // The whole image, as almost every sprite draws: one quad, straight.
        DrawCommand cmd;
        cmd.texture = texture_;
        cmd.blend = blend_;
        // y grows upward while v grows downward, so the bottom corners take v = 1.
        cmd.quad[0] = Vertex{toWorld.apply({0, 0}), {0, 1}, tint};
        cmd.quad[1] = Vertex{toWorld.apply({s.width, 0}), {1, 1}, tint};
        cmd.quad[2] = Vertex{toWorld.apply({s.width, s.height}), {1, 0}, tint};
        cmd.quad[3] = Vertex{toWorld.apply({0, s.height}), {0, 0}, tint};
        out.commands.push_back(cmd);
        return;
    }
    // One quad of the image between x0..x1 and y0..y1 (content points).
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const float u0 = s.width > 0 ? x0 / s.width : 0, u1 = s.width > 0 ? x1 / s.width : 1;
        // At height 100, y0 = 25 gives v0 = 0.75.
        const float v0 = s.height > 0 ? 1 - y0 / s.height : 1, v1 = s.height > 0 ? 1 - y1 / s.height : 0;
        DrawCommand cmd;
        cmd.texture = texture_;
        cmd.blend = blend_;
        cmd.quad[0] = Vertex{toWorld.apply({x0, y0}), {u0, v0}, tint};
        cmd.quad[1] = Vertex{toWorld.apply({x1, y0}), {u1, v0}, tint};
        cmd.quad[2] = Vertex{toWorld.apply({x1, y1}), {u1, v1}, tint};
        cmd.quad[3] = Vertex{toWorld.apply({x0, y1}), {u0, v1}, tint};
        out.commands.push_back(cmd);
    };
    // A hole touching an edge leaves an empty strip there, which adds no command; one covering the
    // sprite leaves nothing to draw.
    auto strip = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0)
            quad(x0, y0, x1, y1);
    };
    // Clamping keeps texture coordinates within the image: at width 100, a hole from 80 to 130
    // becomes 80 to 100.
    const float hx0 = std::clamp(hole_.minX(), 0.0f, s.width), hx1 = std::clamp(hole_.maxX(), 0.0f, s.width);
    const float hy0 = std::clamp(hole_.minY(), 0.0f, s.height),
                hy1 = std::clamp(hole_.maxY(), 0.0f, s.height);

    // The first two strips span the full width and the other two only the hole's height, so none
    // overlap and translucent pixels are not blended twice.
    strip(0, 0, s.width, hy0);         // below
    strip(0, hy1, s.width, s.height);  // above
    strip(0, hy0, hx0, hy1);           // left
    strip(hx1, hy0, s.width, hy1);     // right
}

}  // namespace eng
