/*
 * Runs a timed overlay that absorbs input and draws itself only while shown. swallowingTouch_ can
 * outlast shown_, which keeps the rest of a dismissing touch from the game.
 */
#include "host/ad_placard.h"

#include <algorithm>

namespace fc {

void AdPlacard::show(double now) {
    shown_ = true;
    // Shown at 10.0, it ends at the first update() at or after 13.0; another show() restarts the
    // time.
    until_ = now + kShowSeconds;
}

void AdPlacard::update(double now) {
    if (shown_ && now >= until_)
        shown_ = false;
}

bool AdPlacard::filter(Input input) {
    const bool touch = input == Input::TouchBegan || input == Input::TouchMoved || input == Input::TouchEnded;
    if (shown_) {
        if (input == Input::TouchBegan)
            swallowingTouch_ = true;
        if (input == Input::TouchEnded)
            swallowingTouch_ = false;
        // Keys dismiss on release, not on press, so the release is kept from the game too.
        if (input == Input::TouchBegan || input == Input::KeyReleased)
            shown_ = false;
        return true;
    }
    // After a dismissing touch, its moves and end are still kept; the end clears the flag and the
    // next touch passes.
    if (touch && swallowingTouch_) {
        if (input == Input::TouchEnded)
            swallowingTouch_ = false;
        return true;
    }
    return false;
}

namespace {

eng::DrawCommand quad(const eng::Texture* texture, float x0, float y0, float x1, float y1,
                      eng::Color4B color) {
    eng::DrawCommand c;
    c.texture = texture;
    c.quad[0] = {{x0, y0}, {0, 1}, color};
    c.quad[1] = {{x1, y0}, {1, 1}, color};
    c.quad[2] = {{x1, y1}, {1, 0}, color};
    c.quad[3] = {{x0, y1}, {0, 0}, color};
    return c;
}

}  // namespace

void AdPlacard::appendTo(eng::DrawList& list, eng::Director& director, eng::Size view) const {
    if (!shown_)
        return;
    // Pushed first to lie beneath the image, and drawn even when the image is unusable.
    list.commands.push_back(quad(nullptr, 0, 0, view.width, view.height, {0, 0, 0, 200}));

    const eng::Texture* image = director.textures().get(kImage);
    if (!image || !image->valid || image->size.width <= 0 || image->size.height <= 0)
        return;
    // Fit inside the view, keeping the picture's shape.
    const float fit = std::min(view.width / image->size.width, view.height / image->size.height);
    // A 1536x1024 image in a 768x1024 view gets fit 0.5, so it is 768x512 with its lower-left
    // corner at (0, 256).
    const float w = image->size.width * fit, h = image->size.height * fit;
    const float x0 = (view.width - w) / 2, y0 = (view.height - h) / 2;
    list.commands.push_back(quad(image, x0, y0, x0 + w, y0 + h, {255, 255, 255, 255}));
}

}  // namespace fc
