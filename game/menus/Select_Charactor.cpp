#include "menus/Select_Charactor.h"

#include "app/globals.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/HelloWorld.h"
#include "menus/Level_Screen.h"

namespace act = eng::act;

std::unique_ptr<eng::Scene> Select_Charactor::createScene() {
    auto scene = eng::Scene::create();
    if (auto layer = create())
        scene->addChild(std::move(layer));
    return scene;
}

std::unique_ptr<Select_Charactor> Select_Charactor::create() {
    auto layer = std::make_unique<Select_Charactor>();
    if (!layer->init())
        return nullptr;
    return layer;
}

eng::Sprite* Select_Charactor::addSprite(const char* name, const char* image, float x, float y) {
    auto* s = addChild(eng::Sprite::create(image), 0);
    s->setName(name);
    s->setPosition(dp(x, y));
    s->setScale(designScaleX, designScaleY);
    return s;
}

bool Select_Charactor::init() {
    setName("Select_Charactor");

    eng::KeyListener keys;
    keys.released = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(std::move(keys));

    visibleSize = eng::Director::get()->visibleSize();
    designScaleX = visibleSize.width / 768.0f;
    designScaleY = visibleSize.height / 1024.0f;

    bgSprite = addSprite("bgSprite", "main_level_screen_bg.png", 384, 512);
    character1Sprite = addSprite("character1Sprite", "character_01.png", -313, 438);
    character2Sprite = addSprite("character2Sprite", "charactr_02.png", 1096, 467);
    stripSprite = addSprite("stripSprite", "Layer-34-copy-7.png", 384, 130.63f);
    doctorSprite = addSprite("doctorSprite", "open_eye_doctor.png", 137.40f, 150.59f);
    titleSprite = addSprite("titleSprite", "select_character.png", 384, 871.41f);

    starParticles = addChild(eng::ParticleSystem::create("bg_star_flow.plist"), 0);
    starParticles->setName("starParticles");
    starParticles->setPosition(dp(384, 512));
    starParticles->setScale(designScaleX, designScaleY);

    eng::TouchListener touches;
    touches.swallowTouches = false;
    touches.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));

    scheduleOnce([this](float dt) { load_btn_2(dt); }, 0.5f);
    return true;
}

void Select_Charactor::load_btn_2(float) {
    character1Sprite->runAction(act::easeBackIn(act::moveTo(1.0f, dp(187, 438))));
    character2Sprite->runAction(act::easeBackIn(act::moveTo(1.0f, dp(596, 467))));
}

void Select_Charactor::clickedSound() {
    if (MUSIC == 1)
        eng::Director::get()->audio().playEffect("Button.mp3", false, 1.0f, 0.0f, 1.0f);
}

eng::Vec2 Select_Charactor::toLayer(const eng::Touch& touch) const {
    return convertToNodeSpace(eng::Director::get()->convertToGL(touch.getLocationInView()));
}

void Select_Charactor::choose(eng::Sprite* patient, int which) {
    patient->runAction(act::sequence(act::scaleTo(0.2f, 1.1f * designScaleX, 1.1f * designScaleY),
                                     act::scaleTo(0.2f, designScaleX, designScaleY)));
    // Set before the level selection is built: it reads the choice while it builds.
    CHAR_CHOOSE = which;
    clickedSound();
    eng::Director::get()->replaceScene(Level_Screen::createScene(), 0.5f);
}

bool Select_Charactor::onTouchBegan(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
    if (character1Sprite->boundingBox().containsPoint(touchPoint)) {
        choose(character1Sprite, 1);
    } else if (character2Sprite->boundingBox().containsPoint(touchPoint)) {
        choose(character2Sprite, 2);
    }
    return true;
}

void Select_Charactor::onTouchMoved(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
}

void Select_Charactor::onTouchEnded(const eng::Touch& touch) {
    touchPoint = toLayer(touch);
    eng::log("x==>%f,y==>%f", touchPoint.x, touchPoint.y);
}

void Select_Charactor::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    eng::Director::get()->replaceScene(HelloWorld::createScene(), 0.5f);
}
