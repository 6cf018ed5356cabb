// A node that shows one image file; its content size is the image's size.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Sprite : public Node {
public:
    // Its images come from `textures` (a director's), which outlives it. A missing file logs one
    // line and gives an empty sprite of size zero.
    static std::unique_ptr<Sprite> create(TextureCache& textures, const std::string& file);

    // Image swap by file name, from the sprite's own textures; the content size follows the image.
    void setTexture(const std::string& file);
    const std::string& imageName() const { return image_; }
    const Texture* texture() const { return texture_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc blendFunc() const { return blend_; }
    // A part of the image, in content points, left undrawn, for an image empty there (a frame):
    // the sprite draws as the strips around it. An empty rectangle, the default, draws it whole.
    void setHole(Rect hole) { hole_ = hole; }
    Rect hole() const { return hole_; }

    std::string displayName() const override { return image_; }

protected:
    void draw(DrawList& out, const Transform& toWorld) const override;
    void setTextures(TextureCache& textures) { textures_ = &textures; }
    TextureCache& textures() const;

private:
    TextureCache* textures_ = nullptr;
    std::string image_;
    const Texture* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::alpha();
    Rect hole_;
};

}  // namespace eng
