/*
 * Gives a screen layer its common ground: listeners and design factors, bleeds around backdrops,
 * touch boxes, pulses, and the wait for art still on its way. setUpScreen() has to run first,
 * because dp(), place() and swell() work with the factors it sets. Bleeds are added, and touch
 * boxes grown, under the Fit policy alone. The arrival wait keeps its callback in awaited_:
 * whenArrived() fills it, watchArrival() polls until the part is there, and an empty awaited_
 * means that no wait is on.
 */
#include "app/Screen.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/director.h"

void ScreenLayer::setUpScreen(std::string name) {
    setName(std::move(name));

    visibleSize = director().visibleSize();
    const eng::Size design = director().requestedDesignResolution();
    const eng::Size layout = director().layoutSize();
    // With a 768 x 1024 design on a 1536 x 2048 layout both factors are 2, so dp(384, 512) gives
    // (768, 1024).
    designScaleX = layout.width / design.width;
    designScaleY = layout.height / design.height;

    eng::KeyListener keys;
    keys.released = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(std::move(keys));

    eng::TouchListener touches;
    // Without swallowing, a touch this layer follows stays available to other listeners.
    touches.swallowTouches = false;
    touches.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    // A touch the system takes away (a call, a gesture) ends like a lifted finger, so no tool stays held.
    touches.cancelled = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));
}

namespace {

// Bleeds are drawn at half the resolution of the design area: plain wall, floor and wood, seen
// only at the screen's edges.
constexpr float kBleedScale = 2.0f;

struct Bleed {
    const char* backdrop;
    const char* bleed;
    eng::Vec2 anchor{0.5f, 0.5f};  // the point of the bleed on the same point of its backdrop
};
constexpr Bleed kBleeds[] = {
    {"mainscreen_bg.png", "mainscreen_bg_bleed.png"},
    {"main_level_screen_bg.png", "main_level_screen_bg_bleed.png"},
    {"levelscreen_bg.png", "levelscreen_bg_bleed.png"},
    {"L1_bg.png", "L1_bg_bleed.png"},
    {"L2_bg.png", "L2_bg_bleed.png"},
    {"L2_lag_bg.png", "L2_lag_bg_bleed.png"},
    {"L2_lag_bg_ch_2.png", "L2_lag_bg_ch_2_bleed.png"},
    {"L3_bg1.png", "L3_bg1_bleed.png"},
    {"L4_bg.png", "L4_bg_bleed.png"},
    {"L6_bg.png", "L6_bg_bleed.png"},
    {"L6_bg_02.png", "L6_bg_02_bleed.png"},
    {"Layer-34-copy-7.png", "Layer-34-copy-7_bleed.png", {0.5f, 1.0f}},  // bands: from their top down
    {"desk_pnl.png", "desk_pnl_bleed.png", {0.5f, 1.0f}},
};

// The match is on the exact image name. The result points into the static table, so it stays
// valid; null means the image has no bleed.
const Bleed* bleedOf(const std::string& backdrop) {
    for (const Bleed& b : kBleeds)
        if (backdrop == b.backdrop)
            return &b;
    return nullptr;
}

// A bleed's soft inner edge reaches this many of its pixels over its backdrop; past them it is empty.
constexpr float kBleedReach = 2.0f;

// The bleed's empty middle is left undrawn: only the strips around its backdrop are drawn, which on a
// screen that shows no more than the design area are its inner edge alone.
void placeBleed(eng::Sprite* bleed, const Bleed& b, eng::Size backdrop) {
    bleed->setAnchorPoint(b.anchor);
    const eng::Vec2 at{backdrop.width * b.anchor.x, backdrop.height * b.anchor.y};
    bleed->setPosition(at);
    const eng::Size own = bleed->contentSize();
    // The backdrop's lower left corner, in the bleed's own pixels. A 768 x 1024 backdrop and a 600
    // x 700 bleed, both anchored at their centres, give (300 - 192, 350 - 256) = (108, 94). The
    // hole then starts at (110, 96) and measures 380 x 508, two pixels in from the backdrop on
    // every side.
    const eng::Vec2 origin{own.width * b.anchor.x - at.x / kBleedScale,
                           own.height * b.anchor.y - at.y / kBleedScale};
    bleed->setHole({origin.x + kBleedReach, origin.y + kBleedReach,
                    backdrop.width / kBleedScale - 2 * kBleedReach,
                    backdrop.height / kBleedScale - 2 * kBleedReach});
}

}  // namespace

// The backdrop must already have its name and image: the image picks the bleed, and updateBleed()
// later finds the bleed by the backdrop's name plus "Bleed".
void ScreenLayer::addBleed(eng::Sprite* backdrop) const {
    if (director().resolutionPolicy() != eng::ResolutionPolicy::Fit)
        return;
    const Bleed* b = bleedOf(backdrop->imageName());
    if (!b)
        return;
    eng::Sprite* bleed = backdrop->addChild(sprite(b->bleed));
    bleed->setName(backdrop->name() + "Bleed");
    bleed->setDrawnOnTop(true);
    bleed->setScale(kBleedScale);
    placeBleed(bleed, *b, backdrop->contentSize());
}

// Call it after the backdrop's new texture is set, since the image name is read from there. A
// backdrop that got no bleed when it was built gets none here either.
void ScreenLayer::updateBleed(eng::Sprite* backdrop) {
    auto* bleed = dynamic_cast<eng::Sprite*>(backdrop->findByName(backdrop->name() + "Bleed"));
    if (!bleed)
        return;
    const Bleed* b = bleedOf(backdrop->imageName());
    // Hidden rather than removed, so a later swap to an image with a bleed can show it again.
    bleed->setVisible(b != nullptr);
    if (!b)
        return;
    bleed->setTexture(b->bleed);
    // The new image may differ in size or anchor, so the position and the hole are worked out
    // afresh.
    placeBleed(bleed, *b, backdrop->contentSize());
}

void ScreenLayer::drawOverBleed(eng::Node* node) const {
    if (fitLayout())
        node->setDrawnOverTop(true);
}

bool ScreenLayer::fitLayout() const {
    return director().resolutionPolicy() == eng::ResolutionPolicy::Fit;
}

eng::Rect ScreenLayer::touchBox(const eng::Node* button,
                                std::initializer_list<const eng::Node*> clearOf) const {
    const eng::Rect art = button->boundingBox();
    if (!fitLayout())
        return art;
    // A hair's gap, as boxes hold their edges.
    constexpr float kGap = 0.5f;
    eng::Rect box = art.grownTo({kMinTouch, kMinTouch});
    // Neighbours are taken in the order given, each against the box as moved so far and by its art
    // box, not a grown one.
    for (const eng::Node* other : clearOf) {
        const eng::Rect o = other->boundingBox();
        if (!box.intersectsRect(o))
            continue;
        // Off the neighbour along the axis that needs the shorter move.
        const bool left = o.midX() < art.midX(), below = o.midY() < art.midY();
        // How far the box must move on each axis to clear the neighbour. Art from x 100 to 160
        // grows to 85 to 175; a neighbour on the right starting at 170 gives cutX = 175 - 169.5 =
        // 5.5, and the box ends at 169.5.
        const float cutX = left ? o.maxX() + kGap - box.minX() : box.maxX() - (o.minX() - kGap);
        const float cutY = below ? o.maxY() + kGap - box.minY() : box.maxY() - (o.minY() - kGap);
        if (cutX <= cutY)
            box.origin.x += left ? cutX : -cutX;
        else
            box.origin.y += below ? cutY : -cutY;
    }
    return box;
}

void ScreenLayer::updateTouchPoint(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}

void ScreenLayer::onTouchMoved(const eng::Touch& touch) {
    updateTouchPoint(touch);
}

void ScreenLayer::onTouchEnded(const eng::Touch& touch) {
    updateTouchPoint(touch);
    eng::debug("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
}

// Ends on the design factors, so it suits nodes that rest at the scale place() gives; a node
// resting at another scale needs the overload with restScale.
std::unique_ptr<eng::Action> ScreenLayer::swell(float seconds, float factor) const {
    return eng::act::sequence(eng::act::scaleTo(seconds, factor * designScaleX, factor * designScaleY),
                              eng::act::scaleTo(seconds, designScaleX, designScaleY));
}

std::unique_ptr<eng::Action> ScreenLayer::swell(float seconds, float factor, float restScale) {
    return eng::act::sequence(eng::act::scaleTo(seconds, factor * restScale),
                              eng::act::scaleTo(seconds, restScale));
}

void ScreenLayer::playEffectIfMusic(const std::string& file) const {
    if (state().MUSIC == 1)
        audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void ScreenLayer::goToScreen(ScreenId id) const {
    director().replaceScene(makeScene(id), 0.5f);
}

std::unique_ptr<eng::Sprite> ScreenLayer::sprite(const std::string& image) const {
    return eng::Sprite::create(director().textures(), image);
}

std::unique_ptr<eng::ParticleSystem> ScreenLayer::particles(const std::string& file) const {
    return eng::ParticleSystem::create(director().textures(), director().particleFiles(), file);
}

std::unique_ptr<eng::MenuItemImage> ScreenLayer::menuItem(const std::string& image,
                                                          const std::string& selected,
                                                          eng::MenuItemImage::Callback callback) const {
    return eng::MenuItemImage::create(director().textures(), image, selected, std::move(callback));
}

eng::Audio& ScreenLayer::audio() const {
    return director().audio();
}

namespace {

constexpr int kRingDots = 12;
constexpr float kRingRadius = 58.0f;  // design points from the anchor's centre
constexpr float kPi = 3.14159265f;

}  // namespace

void ScreenLayer::whenArrived(const std::string& part, eng::Node* anchor, std::function<void()> then) {
    if (director().arrived(part) >= 1.0f) {
        // An older wait is dropped here, so its callback cannot run after this one.
        cancelArrivalWait();
        then();
        return;
    }
    if (!arrivalRing) {
        arrivalRing = place(eng::Node::create(), "arrivalRing", {}, 30);
        for (int i = 0; i < kRingDots; ++i) {
            // Dot 0 sits at (0, 58), the top, and dot 3 at angle 0, which is (58, 0), the right.
            const float a = kPi / 2 - 2 * kPi * static_cast<float>(i) / kRingDots;  // clockwise from the top
            auto dot = sprite("dott_sprite.png");
            dot->setName("arrivalRingDot" + std::to_string(i + 1));
            dot->setPosition({kRingRadius * std::cos(a), kRingRadius * std::sin(a)});
            arrivalRing->addChild(std::move(dot));
        }
    }
    // Read before awaited_ is replaced. A check already scheduled picks up the new part and
    // callback by itself, so a second chain of checks is not started beside it.
    const bool watching = static_cast<bool>(awaited_);
    awaitedPart_ = part;
    awaited_ = std::move(then);
    // Copied once and unconverted: the ring is this layer's child, so the anchor's position must
    // be in layer space, and the ring does not follow an anchor that moves.
    arrivalRing->setPosition(anchor->position());
    arrivalRing->setVisible(true);
    if (!watching)
        watchArrival();
}

// The scheduled check is left in place; it finds awaited_ empty and does not schedule another.
void ScreenLayer::cancelArrivalWait() {
    awaited_ = nullptr;
    if (arrivalRing)
        arrivalRing->setVisible(false);
}

// Ten times a second while a part is on its way.
void ScreenLayer::watchArrival() {
    if (!awaited_)
        return;
    const float got = director().arrived(awaitedPart_);
    if (got >= 1.0f) {
        // Moved out first because cancelArrivalWait() clears awaited_, and the callback may itself
        // start a new wait.
        std::function<void()> then = std::move(awaited_);
        cancelArrivalWait();
        then();
        return;
    }
    // Rounded down: half of the part lights 6 dots and 0.99 lights 11. The twelfth is never lit,
    // as the ring is hidden once the part is complete.
    const int lit = static_cast<int>(got * kRingDots);
    int i = 0;
    for (eng::Node* dot : arrivalRing->children()) dot->setOpacity(i++ < lit ? 255 : 70);
    scheduleOnce([this](float) { watchArrival(); }, 0.1f);
}
