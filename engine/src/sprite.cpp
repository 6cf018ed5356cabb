// Sprites: one image file each, drawn as a single tinted quad.
#include "engine/sprite.h"

#include <cassert>

namespace eng {

std::unique_ptr<Sprite> Sprite::create(TextureCache& textures, const std::string& file) {
    auto s = std::make_unique<Sprite>();
    s->setTextures(textures);
    s->setTexture(file);
    return s;
}

TextureCache& Sprite::textures() const {
    assert(textures_ && "a sprite is made with the textures it draws from");
    return *textures_;
}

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
    const uint8_t alpha = static_cast<uint8_t>((unsigned(opacity()) * c.a + 127) / 255);
    const Color4B tint{c.r, c.g, c.b, alpha};
    DrawCommand cmd;
    cmd.texture = texture_;
    cmd.blend = blend_;
    cmd.quad[0] = Vertex{toWorld.apply({0, 0}), {0, 1}, tint};
    cmd.quad[1] = Vertex{toWorld.apply({s.width, 0}), {1, 1}, tint};
    cmd.quad[2] = Vertex{toWorld.apply({s.width, s.height}), {1, 0}, tint};
    cmd.quad[3] = Vertex{toWorld.apply({0, s.height}), {0, 0}, tint};
    out.commands.push_back(cmd);
}

}  // namespace eng
