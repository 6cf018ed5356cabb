#include "levels/common/LevelLayer.h"

#include <iterator>

#include "app/globals.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "menus/HelloWorld.h"
#include "menus/Level_Screen.h"

namespace {

constexpr int kSettingsTag = 1001;
const eng::Vec2 kSettingsOffset{-330, 300};
const eng::Vec2 kHomeOffset{-330, 200};
const eng::Vec2 kMusicOffset{-330, 100};
const eng::Vec2 kRestartOffset{-330, 0};

// Panels slide down into view by one screen height.
constexpr float kPanelDrop = 1024.0f;
const eng::Vec2 kListPanelPoint{384, 1536};
const eng::Vec2 kListClosePoint{618, 1889};
const eng::Vec2 kCompleteHidden{384, -1012};
const eng::Vec2 kCompleteButtonHidden{384, -1114};
const eng::Vec2 kCompleteShown{384, 512};
const eng::Vec2 kCompleteButtonShown{384, 410};

eng::Vec2 shownPoint(eng::Vec2 creation) {
    return {creation.x, creation.y - kPanelDrop};
}

eng::Audio& audio() {
    return eng::Director::get()->audio();
}

}  // namespace

LevelLayer::LevelLayer(LevelTable table) : table_(std::move(table)) {}

LevelLayer::~LevelLayer() = default;

bool LevelLayer::init() {
    setUpScreen(table_.className);

    currentStep = table_.firstStep();
    activeTool = 0;
    inPlay = true;

    buildContent();
    // A level that left out a shared panel still gets one, so the step flow never meets a null.
    if (!toolListPanel)
        buildToolList();
    if (!completeFrame)
        buildCompletePanel();
    if (!handPointer)
        buildHintAndHand();
    resolveTools();
    buildHud();

    // The pop-up starts folded under the settings button.
    for (auto* b : {homeButton, musicButton, restartButton}) {
        b->runAction(eng::act::moveTo(0.5f, dp(kSettingsOffset)));
        b->setEnabled(false);
    }
    settingsClosed = true;

    if (MUSIC == 1) {
        audio().resumeBackgroundMusic();
        musicButton->setNormalImage("music_on.png");
        audio().setEffectsVolume(5.0f);
    } else {
        musicButton->setNormalImage("music_off.png");
        audio().pauseBackgroundMusic();
        audio().setEffectsVolume(0.0f);
    }

    if (table_.blinks)
        scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 2.0f);
    return true;
}

// --- building -----------------------------------------------------------------------------------

eng::ParticleSystem* LevelLayer::addParticles(const std::string& name, const std::string& file,
                                              eng::Vec2 designPoint, int zOrder) {
    auto* p = place(eng::ParticleSystem::create(file), name, designPoint, zOrder);
    p->setScale(designScaleY);
    return p;
}

void LevelLayer::buildToolList() {
    toolListPanel = addSprite("toolListPanel", table_.toolListImage, kListPanelPoint, 10);
    ticks_.clear();
    for (size_t i = 0; i < table_.tickPoints.size(); ++i) {
        auto* tick = addSprite("listTick" + std::to_string(i + 1), "right_btn.png", table_.tickPoints[i], 10);
        tick->setVisible(false);
        ticks_.push_back(tick);
    }
    eng::Sprite** named[] = {&listTick1, &listTick2, &listTick3, &listTick4, &listTick5,
                             &listTick6, &listTick7, &listTick8, &listTick9};
    for (size_t i = 0; i < std::size(named); ++i) *named[i] = i < ticks_.size() ? ticks_[i] : nullptr;
    listCloseButton = addSprite("listCloseButton", "popup_close.png", kListClosePoint, 10);
}

void LevelLayer::buildCompletePanel() {
    completeParticles = addParticles("completeParticles", "lc_back_part.plist", kCompleteHidden, 10);
    completeFrame = addSprite("completeFrame", "LC_Frame.png", kCompleteHidden, 10);
    completeButton = addSprite("completeButton", "LC_lvl_btn.png", kCompleteButtonHidden, 10);
}

void LevelLayer::buildHintAndHand() {
    const LevelTool* first = table_.tool(table_.firstStep());
    hintSprite = addSprite("hintSprite", first ? first->hintImage : std::string(), {65, 400}, 9);
    hintSprite->setVisible(false);
    hintSprite->runAction(eng::act::repeatForever(swell(1.0f, 0.9f)));

    eng::Vec2 hand = first ? first->handPoint : eng::Vec2{60, 250};
    handPointer = addSprite("handPointer", "Left_Hand.png", hand, 9);
    showHandAt(hand);
}

void LevelLayer::buildHud() {
    const float s = uniformScale();
    auto item = [&](const char* name, const char* image, int tag, eng::Vec2 offset,
                    void (LevelLayer::*action)(eng::Node*)) {
        auto b = eng::MenuItemImage::create(image, image,
                                            [this, action](eng::Node* sender) { (this->*action)(sender); });
        b->setName(name);
        b->setTag(tag);
        b->setScale(s);
        b->setPosition(dp(offset));
        return b;
    };
    auto menu = eng::Menu::create();
    menu->setName("hudMenu");
    // Built in this order; the settings button, added last, lies on top of the folded pop-up.
    restartButton =
        menu->addItem(item("restartButton", "Refresh.png", 1004, kRestartOffset, &LevelLayer::restartgame));
    musicButton =
        menu->addItem(item("musicButton", "music_on.png", 1003, kMusicOffset, &LevelLayer::IsSound));
    homeButton = menu->addItem(item("homeButton", "home.png", 1002, kHomeOffset, &LevelLayer::HomeMethod));
    settingsButton = menu->addItem(
        item("settingsButton", "setting.png", kSettingsTag, kSettingsOffset, &LevelLayer::settings_Action));
    hudMenu = addChild(std::move(menu), 9);
}

void LevelLayer::resolveTools() {
    toolNodes_.clear();
    for (const auto& t : table_.tools) {
        if (t.deskIcon.empty())
            eng::log("%s: tool of step %d has no desk icon", table_.className.c_str(), t.step);
        ToolNodes n;
        n.deskIcon = t.deskIcon.empty() ? nullptr : sprite(t.deskIcon);
        n.heldTool = t.heldTool.empty() ? nullptr : node(t.heldTool);
        n.hitMarker = t.hitMarker.empty() ? nullptr : node(t.hitMarker);
        toolNodes_.push_back(n);
    }
}

eng::Node* LevelLayer::node(const std::string& name) {
    for (auto* c : children())
        if (c->name() == name)
            return c;
    eng::log("%s: no node named %s", table_.className.c_str(), name.c_str());
    return nullptr;
}

eng::Sprite* LevelLayer::sprite(const std::string& name) {
    return dynamic_cast<eng::Sprite*>(node(name));
}

eng::Sprite* LevelLayer::listTick(int n) const {
    return n >= 1 && n <= static_cast<int>(ticks_.size()) ? ticks_[n - 1] : nullptr;
}

const LevelLayer::ToolNodes* LevelLayer::toolNodes(int step) const {
    for (size_t i = 0; i < table_.tools.size(); ++i)
        if (table_.tools[i].step == step)
            return &toolNodes_[i];
    return nullptr;
}

void LevelLayer::exposeFlags(std::initializer_list<std::pair<const char*, int*>> flags) {
    for (const auto& [name, ptr] : flags) flags_.emplace_back(name, ptr);
}

LevelSnapshot LevelLayer::levelSnapshot() const {
    LevelSnapshot s;
    s.currentStep = currentStep;
    s.activeTool = activeTool;
    s.inPlay = inPlay;
    s.settingsClosed = settingsClosed;
    for (const auto& [name, ptr] : flags_) s.flags.emplace_back(name, *ptr);
    return s;
}

// --- heads-up buttons ---------------------------------------------------------------------------

void LevelLayer::collapsePopup() {
    for (auto* b : {homeButton, musicButton, restartButton}) {
        b->setEnabled(false);
        b->runAction(eng::act::moveTo(0.5f, dp(kSettingsOffset)));
    }
    settingsClosed = true;
    settingsButton->setTag(kSettingsTag);
}

void LevelLayer::settings_Action(eng::Node*) {
    eng::log("tag=%d", settingsClosed ? 1 : 0);
    if (settingsButton->tag() != kSettingsTag)
        return;
    TapSound();
    if (settingsClosed) {
        const std::pair<eng::MenuItemImage*, eng::Vec2> open[] = {
            {homeButton, kHomeOffset}, {musicButton, kMusicOffset}, {restartButton, kRestartOffset}};
        for (const auto& [b, offset] : open) {
            b->setEnabled(true);
            b->runAction(eng::act::moveTo(0.5f, dp(offset)));
        }
        settingsClosed = false;
    } else {
        collapsePopup();
    }
}

void LevelLayer::IsSound(eng::Node*) {
    TapSound_2();
    if (MUSIC != 0) {
        musicButton->setNormalImage("music_off.png");
        audio().pauseBackgroundMusic();
        audio().setEffectsVolume(0.0f);
        MUSIC = 0;
    } else {
        musicButton->setNormalImage("music_on.png");
        audio().resumeBackgroundMusic();
        audio().setEffectsVolume(5.0f);
        MUSIC = 1;
    }
}

void LevelLayer::HomeMethod(eng::Node*) {
    TapSound_2();
    eng::Director::get()->replaceScene(HelloWorld::createScene(), 0.5f);
}

void LevelLayer::restartgame(eng::Node*) {
    TapSound_2();
    auto* director = eng::Director::get();
    director->resume();
    if (table_.sceneFactory)
        director->replaceScene(table_.sceneFactory(), 0.5f);
}

void LevelLayer::setHudEnabled(bool enabled) {
    for (auto* b : {settingsButton, homeButton, restartButton, musicButton}) b->setEnabled(enabled);
}

// --- sounds and blink ---------------------------------------------------------------------------

unsigned LevelLayer::startLoop(const std::string& file) {
    return audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

void LevelLayer::stopLoop(unsigned id) {
    audio().stopEffect(id);
}

void LevelLayer::TapSound() {
    playEffectIfMusic("Button.mp3");
}
void LevelLayer::TapSound_2() {
    playEffectIfMusic("Tap_Sound.mp3");
}
void LevelLayer::tool_sound() {
    playEffectIfMusic("Tap_Sound.mp3");
}

void LevelLayer::Eye_Animation_1(float) {
    if (expressionSprite)
        expressionSprite->setTexture("ch_1_exp_02.png");
    scheduleOnce([this](float dt) { Eye_Animation_2(dt); }, 0.1f);
}

void LevelLayer::Eye_Animation_2(float) {
    if (expressionSprite)
        expressionSprite->setTexture("ch_1_exp_01.png");
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 1.5f);
}

// --- input --------------------------------------------------------------------------------------

bool LevelLayer::onTouchBegan(const eng::Touch& touch) {
    updateTouchPoint(touch);
    // Any touch that gets here folds an open pop-up and is then handled as usual.
    if (!settingsClosed)
        collapsePopup();

    if (inPlay) {
        if (currentStep == table_.completeStep()) {
            if (completeButton && completeButton->boundingBox().containsPoint(touchPoint))
                completeButtonPressed();
        } else {
            const ToolNodes* n = toolNodes(currentStep);
            if (n && n->deskIcon && n->deskIcon->boundingBox().containsPoint(touchPoint))
                pickUp(currentStep);
        }
    } else {
        panelTouchBegan();
        if (listCloseButton && listCloseButton->boundingBox().containsPoint(touchPoint))
            listCloseTouched();
    }
    return true;
}

void LevelLayer::onTouchMoved(const eng::Touch& touch) {
    ScreenLayer::onTouchMoved(touch);
    if (!inPlay)
        return;
    const LevelTool* t = table_.tool(currentStep);
    if (!t || activeTool != t->holdValue)
        return;
    const ToolNodes* n = toolNodes(currentStep);
    if (n->deskIcon && t->hideDeskIconOnDrag)
        n->deskIcon->setVisible(false);
    if (n->heldTool)
        n->heldTool->setPosition(touchPoint + dp(t->heldOffset));
    if (n->hitMarker)
        n->hitMarker->setPosition(touchPoint + dp(t->markerOffset));
    toolMoved(currentStep);
}

void LevelLayer::onTouchEnded(const eng::Touch& touch) {
    ScreenLayer::onTouchEnded(touch);
    if (inPlay) {
        const LevelTool* t = table_.tool(currentStep);
        if (t && activeTool == t->holdValue)
            toolTouchEnd(currentStep);
    } else {
        panelTouchEnded();
    }
}

void LevelLayer::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    eng::Director::get()->replaceScene(Level_Screen::createScene(), 0.5f);
}

// --- tools --------------------------------------------------------------------------------------

void LevelLayer::hideHand() {
    handPointer->setVisible(false);
    park(handPointer);
    handPointer->stopAllActions();
}

void LevelLayer::showHandAt(eng::Vec2 p) {
    handPointer->stopAllActions();
    handPointer->setVisible(true);
    placeAt(handPointer, p);
    handPointer->runAction(eng::act::repeatForever(
        eng::act::sequence(eng::act::moveTo(0.5f, dp(p)), eng::act::moveTo(0.5f, dp(p.x, p.y + 10)))));
}

void LevelLayer::pickUp(int step) {
    const LevelTool* t = table_.tool(step);
    const ToolNodes* n = toolNodes(step);
    hideHand();
    activeTool = t->holdValue;
    hintSprite->setVisible(true);
    if (n->heldTool)
        reorderChild(n->heldTool, table_.heldZOrder);
    toolPickedUp(step);
    tool_sound();
}

void LevelLayer::resetTool(int step, bool parkMarker, bool parkHeld) {
    const ToolNodes* n = toolNodes(step);
    if (!n)
        return;
    if (n->deskIcon)
        n->deskIcon->setVisible(true);
    hintSprite->setVisible(false);
    if (n->heldTool && parkHeld)
        park(n->heldTool);
    if (n->hitMarker && parkMarker)
        park(n->hitMarker);
    activeTool = 0;
}

// --- step flow ----------------------------------------------------------------------------------

void LevelLayer::ParticalCleanStars() {
    playEffectIfMusic("Complete.mp3");
    starsEffect = addParticles("starsEffect", "Clean_Stars_part.plist", {384, 512}, 100);
}

void LevelLayer::stepCompleted(int step, float listDelay) {
    ParticalCleanStars();
    if (auto* tick = listTick(step))
        tick->setVisible(true);
    scheduleOnce([this](float dt) { list_screen_show(dt); }, listDelay);
}

void LevelLayer::list_screen_show(float) {
    // A tool picked up again while the list was on its way goes back now: with inPlay 0 its release
    // is not heard, and after the advance it is no longer the step's tool, so it would stay in hand.
    if (const LevelTool* t = table_.tool(currentStep); t && activeTool != 0 && activeTool == t->holdValue)
        toolTouchEnd(currentStep);
    resumeInput();
    setHudEnabled(false);
    inPlay = false;
    auto slide = [this](eng::Node* n, eng::Vec2 to) {
        n->runAction(eng::act::easeBackInOut(eng::act::moveTo(1.0f, dp(to))));
    };
    slide(toolListPanel, shownPoint(kListPanelPoint));
    for (size_t i = 0; i < ticks_.size(); ++i) slide(ticks_[i], shownPoint(table_.tickPoints[i]));
    slide(listCloseButton, shownPoint(kListClosePoint));
}

void LevelLayer::listCloseTouched() {
    // One close per showing: a second tap before the list has gone would advance a step more.
    if (listClosePending_)
        return;
    listClosePending_ = true;
    pulse(listCloseButton, 0.9f);
    scheduleOnce([this](float dt) { list_screen_out(dt); }, 0.3f);
    tool_sound();
}

void LevelLayer::list_screen_out(float) {
    listClosePending_ = false;
    beforeStepAdvance(currentStep);
    resumeInput();
    setHudEnabled(true);
    inPlay = true;
    auto slide = [this](eng::Node* n, eng::Vec2 to) {
        n->runAction(eng::act::easeBackInOut(eng::act::moveTo(1.0f, dp(to))));
    };
    slide(toolListPanel, kListPanelPoint);
    for (size_t i = 0; i < ticks_.size(); ++i) slide(ticks_[i], table_.tickPoints[i]);
    slide(listCloseButton, kListClosePoint);

    const int before = currentStep;
    if (const LevelTool* next = before < table_.lastStep() ? table_.tool(before + 1) : nullptr) {
        showHandAt(next->handPoint);
        hintSprite->setTexture(next->hintImage);
        currentStep = before + 1;
    } else {
        setHudEnabled(false);
        slide(completeParticles, kCompleteShown);
        slide(completeFrame, kCompleteShown);
        slide(completeButton, kCompleteButtonShown);
        currentStep = table_.completeStep();
    }
    stepAdvanced(before);
}

void LevelLayer::completeButtonPressed() {
    pulse(completeButton, 0.9f, uniformScale());
    GO_OK();
    tool_sound();
}

void LevelLayer::GO_OK() {
    int* flag = nullptr;
    const char* key = nullptr;
    if (CHAR_CHOOSE == 1) {
        flag = table_.unlockFlag1;
        key = table_.unlockKey1;
    } else if (CHAR_CHOOSE == 2) {
        flag = table_.unlockFlag2;
        key = table_.unlockKey2;
    }
    if (flag && key) {
        *flag = 1;
        if (eng::Store* store = eng::Director::get()->store()) {
            store->setInt(key, 1);
            // Written before the scene changes, so a crash on the way out cannot lose the unlock.
            if (!store->flush())
                eng::log("%s: could not save %s", table_.className.c_str(), key);
        } else {
            eng::log("%s: no store, %s not saved", table_.className.c_str(), key);
        }
    }
    eng::Director::get()->replaceScene(Level_Screen::createScene(), 0.5f);
}
