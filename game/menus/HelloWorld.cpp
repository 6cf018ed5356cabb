#include "menus/HelloWorld.h"

#include "app/globals.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/Select_Charactor.h"
#include "platform/AdCall_Jni.h"

namespace act = eng::act;

std::unique_ptr<eng::Scene> HelloWorld::createScene() {
    auto scene = eng::Scene::create();
    if (auto layer = create())
        scene->addChild(std::move(layer));
    return scene;
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    auto layer = std::make_unique<HelloWorld>();
    if (!layer->init())
        return nullptr;
    return layer;
}

bool HelloWorld::init() {
    setName("HelloWorld");

    eng::KeyListener keys;
    keys.released = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(std::move(keys));

    visibleSize = eng::Director::get()->visibleSize();
    designScaleX = visibleSize.width / 768.0f;
    designScaleY = visibleSize.height / 1024.0f;
    const float uniform = (designScaleX + designScaleY) / 2.0f;

    bgSprite = addChild(eng::Sprite::create("mainscreen_bg.png"), 0);
    bgSprite->setName("bgSprite");
    bgSprite->setPosition(dp(384, 512));
    bgSprite->setScale(designScaleX, designScaleY);

    starParticles = addChild(eng::ParticleSystem::create("bg_star_flow.plist"), 0);
    starParticles->setName("starParticles");
    starParticles->setPosition(dp(384, 512));
    starParticles->setScale(designScaleX, designScaleY);

    eyeSprite = addChild(eng::Sprite::create("mainscreen_eye_1.png"), 0);
    eyeSprite->setName("eyeSprite");
    eyeSprite->setPosition(dp(518.78f, 573.90f));
    eyeSprite->setScale(designScaleX, designScaleY);

    titleSprite = addChild(eng::Sprite::create("mainscreen_title.png"), 3);
    titleSprite->setName("titleSprite");
    titleSprite->setPosition(dp(384, 1802.52f));
    titleSprite->setScale(designScaleX, designScaleY);

    playButton = addChild(eng::Sprite::create("mainscreen_play_btn.png"), 0);
    playButton->setName("playButton");
    playButton->setPosition(dp(1655.88f, 293.36f));
    playButton->setScale(uniform);

    titleSprite->runAction(act::easeBackInOut(act::moveTo(1.5f, dp(384, 802.52f))));
    titleSprite->runAction(
        act::repeatForever(act::sequence(act::scaleTo(2.0f, 0.9f * designScaleX, 0.9f * designScaleY),
                                         act::scaleTo(2.0f, designScaleX, designScaleY))));
    titleSprite->runAction(
        act::repeatForever(act::sequence(act::rotateTo(0.5f, 2.0f), act::rotateTo(0.5f, -2.0f))));

    playButton->runAction(
        act::repeatForever(act::sequence(act::scaleTo(1.0f, 1.1f * designScaleX, 1.1f * designScaleY),
                                         act::scaleTo(1.0f, designScaleX, designScaleY))));

    eng::TouchListener touches;
    touches.swallowTouches = false;
    touches.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));

    scheduleOnce([this](float dt) { load_btn_3(dt); }, 1.0f);
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 2.0f);
    return true;
}

void HelloWorld::load_btn_3(float) {
    playButton->runAction(act::easeBackInOut(act::moveTo(1.0f, dp(455.88f, 293.36f))));
}

void HelloWorld::Eye_Animation_1(float) {
    eyeSprite->setTexture("mainscreen_eye_2.png");
    scheduleOnce([this](float dt) { Eye_Animation_2(dt); }, 0.1f);
}

void HelloWorld::Eye_Animation_2(float) {
    eyeSprite->setTexture("mainscreen_eye_1.png");
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 1.5f);
}

void HelloWorld::clickedSound() {
    if (MUSIC == 1)
        eng::Director::get()->audio().playEffect("Button.mp3", false, 1.0f, 0.0f, 1.0f);
}

eng::Vec2 HelloWorld::toLayer(const eng::Touch& touch) const {
    return convertToNodeSpace(eng::Director::get()->convertToGL(touch.getLocationInView()));
}

bool HelloWorld::onTouchBegan(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
    if (playButton->boundingBox().containsPoint(touchPoint)) {
        const float uniform = (designScaleX + designScaleY) / 2.0f;
        playButton->runAction(act::sequence(act::scaleTo(0.2f, 1.1f * uniform), act::scaleTo(0.2f, uniform)));
        clickedSound();
        eng::Director::get()->replaceScene(Select_Charactor::createScene(), 0.5f);
    }
    return true;
}

void HelloWorld::onTouchMoved(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
}

void HelloWorld::onTouchEnded(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
    eng::log("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
}

void HelloWorld::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    AdCall_Jni::BackButtonClicked();
}
