#include "app/Screen.h"

#include "engine/audio.h"
#include "engine/director.h"

void ScreenLayer::setUpScreen(std::string name) {
    setName(std::move(name));

    const eng::Director* director = eng::Director::get();
    visibleSize = director->visibleSize();
    const eng::Size design = director->requestedDesignResolution();
    designScaleX = visibleSize.width / design.width;
    designScaleY = visibleSize.height / design.height;

    eng::KeyListener keys;
    keys.released = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(std::move(keys));

    eng::TouchListener touches;
    touches.swallowTouches = false;
    touches.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    // A touch the system takes away (a call, a gesture) ends like a lifted finger, so no tool stays held.
    touches.cancelled = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));
}

void ScreenLayer::updateTouchPoint(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(eng::Director::get()->convertToGL(touch.getLocationInView()));
}

void ScreenLayer::onTouchMoved(const eng::Touch& touch) {
    updateTouchPoint(touch);
}

void ScreenLayer::onTouchEnded(const eng::Touch& touch) {
    updateTouchPoint(touch);
    eng::log("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
}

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
        eng::Director::get()->audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void ScreenLayer::goToScreen(ScreenId id) const {
    eng::Director::get()->replaceScene(makeScene(id), 0.5f);
}
