/*
 * Runs a level from its table: init() builds the nodes and buttons, then touches work one tool at
 * a time. A touch picks up the current step's tool, moves carry it, and the release puts it back.
 * A finished target leads to stepCompleted(), which brings in the tool list; closing the list runs
 * list_screen_out(), which moves currentStep on or, after the last step, shows the complete panel.
 * That panel's button stores the next level's unlock and leaves. inPlay decides whether touches go
 * to the tools or to the list.
 */
#include "levels/common/LevelLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/registry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"

namespace {

constexpr int kSettingsTag = 1001;
// Offsets from the menu's centre in design points: with the menu at (384, 512), the settings
// button stands at (54, 812).
const eng::Vec2 kSettingsOffset{-330, 300};
const eng::Vec2 kHomeOffset{-330, 200};
const eng::Vec2 kMusicOffset{-330, 100};
const eng::Vec2 kRestartOffset{-330, 0};
// The menu's centre from the top-left corner of a 3:4 screen, which it is the centre of.
const eng::Vec2 kHudFromCorner{384, 512};

// Panels slide down into view by one screen height.
constexpr float kPanelDrop = 1024.0f;
// The list waits above the screen. Shown, its parts sit 1024 lower: the panel at y 512, the close
// button at y 865.
const eng::Vec2 kListPanelPoint{384, 1536};
const eng::Vec2 kListClosePoint{618, 1889};
// The complete panel waits below the screen instead. The button stays 102 under the frame's centre
// in both places, so the two travel as one.
const eng::Vec2 kCompleteHidden{384, -1012};
const eng::Vec2 kCompleteButtonHidden{384, -1114};
const eng::Vec2 kCompleteShown{384, 512};
const eng::Vec2 kCompleteButtonShown{384, 410};

eng::Vec2 shownPoint(eng::Vec2 creation) {
    return {creation.x, creation.y - kPanelDrop};
}

// The foot images are drawn in patient 1's skin. Patient 2's darker skin is a tint, which also holds
// for the images a level swaps in later; an image that shows more than skin (a trouser hem, the room
// behind the leg) has a drawing of her own instead.
const eng::Color4B kSecondPatientSkin{225, 203, 185, 255};
// Null means that the image has no second drawing and takes the tint.
const char* secondPatientImage(const std::string& image) {
    if (image == "foot_character_02.png")
        return "foot_character_02_ch_2.png";
    if (image == "L2_lag_bg.png")
        return "L2_lag_bg_ch_2.png";
    return nullptr;
}

std::string className(int number) {
    return "Level_Screen_" + std::to_string(number);
}

}  // namespace

// Ends the program, so callers such as NodeSlots::take() carry on without handling the failed
// case.
void levelAssertFailed(const char* cond, const char* what, const char* file, int line) {
    eng::log("%s:%d: level error: %s (%s)", file, line, what, cond);
    std::fprintf(stderr, "%s:%d: level error: %s (%s)\n", file, line, what, cond);
    std::abort();
}

// --- handles ------------------------------------------------------------------------------------

NodeSlots::NodeSlots(LevelLayer* owner, const char* name, int count, bool group, DeclaredAt where)
    : name_(name), count_(count), group_(group), where_(where) {
    // The level keeps this pointer and goes through it for each row it builds, so a handle must
    // not move after it is made, and must be made before init().
    owner->registerSlots(this);
}

// A single handle wants its exact name. A group wants its name plus a number from 1: for a group
// "spot", "spot3" is slot 2, while "spot", "spot0", "spot03" and "spotLeft" give -1.
int NodeSlots::slotOf(const std::string& rowName) const {
    if (!group_)
        return rowName == name_ ? 0 : -1;
    if (rowName.size() <= name_.size() || rowName.compare(0, name_.size(), name_) != 0)
        return -1;
    const std::string number = rowName.substr(name_.size());
    // At least one character is left here, so number[0] exists, and the limit of three digits
    // keeps stoi in range.
    if (number.size() > 3 || number[0] == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(number) - 1;
}

// Each failure is reported at the place where the handle was declared, with the row's name in the
// text, so both ends of a wrong binding can be found.
void NodeSlots::take(eng::Node* node, int index, const std::string& rowName) {
    const std::string what = "row " + rowName;
    if (index < 0 || index >= count_)
        levelAssertFailed("index < size", (what + " binds past the end of its group").c_str(), where_.file,
                          where_.line);
    if (at(index))
        levelAssertFailed("slot empty", (what + " binds a handle another row already bound").c_str(),
                          where_.file, where_.line);
    if (!put(index, node))
        levelAssertFailed("node fits", (what + " binds a handle of another node type").c_str(), where_.file,
                          where_.line);
}

bool NodeSlots::complete() const {
    for (int i = 0; i < count_; ++i)
        if (!at(i))
            return false;
    return true;
}

LevelLayer::LevelLayer(LevelTable table) : table_(std::move(table)) {}

// The audio is reached through the director, which a layer that was never handed one does not
// have.
LevelLayer::~LevelLayer() {
    // However the scene ended, nothing the level started keeps playing.
    if (hasDirector())
        stopAllLoops();
}

bool LevelLayer::init() {
    // First of all, since everything built below is placed and scaled by the design factors this
    // sets.
    setUpScreen(className(table_.number));

    // Set before buildScene(), so the level's sceneBuilt() already finds the starting state, and
    // buildHud() comes later still.
    currentStep = table_.firstStep;
    activeTool = 0;
    inPlay = true;

    buildScene();
    // Runs after sceneBuilt(), so it dresses the images the feet have by then. The cast holds
    // because buildRow() insists that a foot row is a sprite.
    for (size_t i = 0; i < built_.size(); ++i)
        if (built_[i].foot)
            dressFoot(static_cast<eng::Sprite*>(builtNodes_[i]));
    buildHud();

    // The pop-up starts folded under the settings button.
    for (auto* b : {homeButton, musicButton, restartButton}) {
        // The items were built at their open places, so they visibly slide in under the settings
        // button; disabled, they take no press there.
        b->runAction(eng::act::moveTo(0.5f, dp(kSettingsOffset)));
        b->setEnabled(false);
    }
    settingsClosed = true;

    // The button is built showing music_on.png, so the picture, the background music and the
    // effects volume are all brought in line with the flag here.
    if (state().MUSIC == 1) {
        audio().resumeBackgroundMusic();
        musicButton->setNormalImage("music_on.png");
        audio().setEffectsVolume(5.0f);
    } else {
        musicButton->setNormalImage("music_off.png");
        audio().pauseBackgroundMusic();
        audio().setEffectsVolume(0.0f);
    }

    // Starts the blink chain, in which the two eye methods keep scheduling each other.
    if (table_.blinks)
        scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 2.0f);
    return true;
}

// --- building -----------------------------------------------------------------------------------

void LevelLayer::buildScene() {
    // Rows are built in table order. A marker row builds its shared group at that point, so the
    // table also sets where the group falls among its neighbours.
    LEVEL_ASSERT(!table_.scene.empty(), "a level without its scene table");
    for (const SceneRow& row : table_.scene) {
        switch (row.shared) {
            case SharedRows::Patient:
                buildPatient();
                break;
            case SharedRows::ToolList:
                buildToolList();
                break;
            case SharedRows::CompletePanel:
                buildCompletePanel();
                break;
            case SharedRows::None:
                buildRow(row);
                break;
        }
    }
    // Checked before sceneBuilt(), so the level's own code there can use any of its handles
    // without testing for null.
    for (const NodeSlots* slots : slots_)
        if (!slots->complete())
            levelAssertFailed("complete()", "a handle that no row of the scene binds",
                              slots->declaredAt().file, slots->declaredAt().line);
    // The level's turn to finish its scene. It must have called setTools() by the time this
    // returns, because the hint and hand below take their image and place from the first tool.
    sceneBuilt();
    LEVEL_ASSERT(!tools_.empty(), "a level that declared no tools once its scene was built");
    // The shared panels the rows left out come after them; the hint and hand always last.
    if (!toolListPanel)
        buildToolList();
    if (!completeFrame)
        buildCompletePanel();
    buildHintAndHand();
}

eng::Node* LevelLayer::buildRow(const SceneRow& row) {
    LEVEL_ASSERT(!row.name.empty(), "a scene row without a name");
    LEVEL_ASSERT(row.shared == SharedRows::None, "a marker row built as a node");
    // The layer itself is the parent unless an earlier row has the wanted name, so a parent row
    // must come before its children. The same pass finds a name used twice.
    eng::Node* parent = this;
    for (size_t i = 0; i < built_.size(); ++i) {
        LEVEL_ASSERT(built_[i].name != row.name, ("a scene row named twice: " + row.name).c_str());
        if (!row.parent.empty() && built_[i].name == row.parent)
            parent = builtNodes_[i];
    }
    LEVEL_ASSERT(row.parent.empty() || parent != this,
                 ("a row whose parent is no earlier row: " + row.name).c_str());

    std::unique_ptr<eng::Node> made;
    if (row.particles())
        made = particles(row.image);
    else
        made = sprite(row.image);
    // Kept as a plain pointer because the next line hands ownership to the parent.
    eng::Node* n = made.get();
    parent->addChildNode(std::move(made), row.z);
    n->setName(row.name);
    // A child's point and scale are its parent's, already stretched with it.
    const bool onLayer = parent == this;
    n->setPosition(onLayer ? dp(row.at) : row.at);
    // Particles get one factor for both axes, the height's, so an effect keeps its proportions
    // when the screen is stretched. Their row's scale.y is not used.
    if (row.particles())
        n->setScale(onLayer ? designScaleY * row.scale.x : row.scale.x);
    else if (onLayer)
        n->setScale(designScaleX * row.scale.x, designScaleY * row.scale.y);
    else
        n->setScale(row.scale.x, row.scale.y);
    if (row.anchor)
        n->setAnchorPoint(*row.anchor);
    if (row.hidden)
        n->setVisible(false);
    if (row.opacity != 255)
        n->setOpacity(row.opacity);
    // Done after setName(), because the bleed is named after its backdrop.
    if (auto* backdrop = dynamic_cast<eng::Sprite*>(n))
        addBleed(backdrop);
    LEVEL_ASSERT(!row.foot || dynamic_cast<eng::Sprite*>(n),
                 ("a foot row that is not a sprite: " + row.name).c_str());
    // Offered to every handle the level declared. Shared rows pass through here too, so a handle
    // can also bind a node such as "patientSprite".
    for (NodeSlots* slots : slots_)
        if (const int slot = slots->slotOf(row.name); slot >= 0)
            slots->take(n, slot, row.name);

    // The two lists grow together: entry i of one belongs to entry i of the other, which rowOf()
    // and the parent search rely on.
    built_.push_back(row);
    builtNodes_.push_back(n);
    return n;
}

// Null for a node that no row built, such as the buttons. The result points into built_, so do not
// keep it while more rows are being built.
const SceneRow* LevelLayer::rowOf(const eng::Node* node) const {
    const auto it = std::find(builtNodes_.begin(), builtNodes_.end(), node);
    return it == builtNodes_.end() ? nullptr : &built_[static_cast<size_t>(it - builtNodes_.begin())];
}

// The point written in the table, wherever the node is now; for a child row it is in the parent's
// space.
eng::Vec2 LevelLayer::rowPoint(const eng::Node* node) const {
    const SceneRow* row = rowOf(node);
    LEVEL_ASSERT(row, "the row point of a node no row built");
    return row->at;
}

namespace {
template <class T>
T* as(eng::Node* n) {
    auto* t = dynamic_cast<T*>(n);
    LEVEL_ASSERT(t, "a shared row built as another node type");
    return t;
}
}  // namespace

eng::ParticleSystem* LevelLayer::addParticles(const std::string& name, const std::string& file,
                                              eng::Vec2 designPoint, int zOrder) {
    auto* p = place(particles(file), name, designPoint, zOrder);
    // Replaces the uneven scale place() has just set, for the same reason as in buildRow().
    p->setScale(designScaleY);
    return p;
}

void LevelLayer::buildToolList() {
    // buildScene() takes a set toolListPanel as the sign that the list exists, which keeps it from
    // being built twice.
    toolListPanel = as<eng::Sprite>(
        buildRow({.name = "toolListPanel", .image = table_.toolListImage, .at = kListPanelPoint, .z = 10}));
    listTick.clear();
    // Tick i belongs to step i + 1 and stays hidden until stepCompleted() shows it.
    for (size_t i = 0; i < table_.tickPoints.size(); ++i)
        listTick.push_back(as<eng::Sprite>(buildRow({.name = "listTick" + std::to_string(i + 1),
                                                     .image = "right_btn.png",
                                                     .at = table_.tickPoints[i],
                                                     .z = 10,
                                                     .hidden = true})));
    listCloseButton = as<eng::Sprite>(
        buildRow({.name = "listCloseButton", .image = "popup_close.png", .at = kListClosePoint, .z = 10}));
}

void LevelLayer::buildCompletePanel() {
    completeParticles = as<eng::ParticleSystem>(buildRow(
        {.name = "completeParticles", .image = "lc_back_part.plist", .at = kCompleteHidden, .z = 10}));
    // A soft glow whose faint rays no one follows as they turn.
    if (completeParticles)
        completeParticles->setRoundImage(true);
    // This pointer is what buildScene() tests to see whether the panel was already built.
    completeFrame = as<eng::Sprite>(
        buildRow({.name = "completeFrame", .image = "LC_Frame.png", .at = kCompleteHidden, .z = 10}));
    completeButton = as<eng::Sprite>(buildRow(
        {.name = "completeButton", .image = "LC_lvl_btn.png", .at = kCompleteButtonHidden, .z = 10}));
    // Its glow reaches past the design area; it waits below the screen out of sight all the same.
    for (eng::Node* n : {static_cast<eng::Node*>(completeParticles), static_cast<eng::Node*>(completeFrame),
                         static_cast<eng::Node*>(completeButton)})
        drawOverBleed(n);
}

void LevelLayer::buildHintAndHand() {
    // Null when no tool has the first step's number; the hand then starts at (60, 250).
    const LevelTool* first = tool(table_.firstStep);
    hintSprite = as<eng::Sprite>(buildRow({.name = "hintSprite",
                                           .image = first ? first->hintImage : std::string(),
                                           .at = {65, 400},
                                           .z = 9,
                                           .hidden = true}));
    // Shrinks to 0.9 and returns, two seconds a round. It runs from the start, though the hint
    // stays hidden until a tool is picked up.
    hintSprite->runAction(eng::act::repeatForever(swell(1.0f, 0.9f)));

    const eng::Vec2 hand = first ? first->handPoint : eng::Vec2{60, 250};
    handPointer =
        as<eng::Sprite>(buildRow({.name = "handPointer", .image = "Left_Hand.png", .at = hand, .z = 9}));
    showHandAt(hand);
}

void LevelLayer::buildPatient() {
    // Any value but 2 gives patient 1. Both patients share the expression image, at points that
    // fit their own faces.
    const bool second = state().CHAR_CHOOSE == 2;
    patientSprite = as<eng::Sprite>(
        buildRow({.name = "patientSprite", .image = second ? "ch_2.png" : "ch_1.png", .at = {384, 512}}));
    expressionSprite =
        as<eng::Sprite>(buildRow({.name = "expressionSprite",
                                  .image = "ch_1_exp_01.png",
                                  .at = second ? eng::Vec2{565.70f, 685.71f} : eng::Vec2{577.68f, 640.79f}}));
}

void LevelLayer::buildHud() {
    // The mean of the two factors, so that buttons are not distorted: 1.0 and 1.2 give 1.1 both
    // ways.
    const float s = uniformScale();
    // Makes one menu item. The action is a member pointer called on this layer, so the items must
    // not outlive it; the menu is its child.
    auto item = [&](const char* name, const char* image, int tag, eng::Vec2 offset,
                    void (LevelLayer::*action)(eng::Node*)) {
        auto b = menuItem(image, image, [this, action](eng::Node* sender) { (this->*action)(sender); });
        b->setName(name);
        b->setTag(tag);
        b->setScale(s);
        b->setPosition(dp(offset));
        return b;
    };
    auto menu = eng::Menu::create();
    menu->setName("hudMenu");
    menu->setPosition(dp(384, 512));  // the items stand around the design area's centre
    // Built in this order; the settings button, added last, lies on top of the folded pop-up.
    restartButton =
        menu->addItem(item("restartButton", "Refresh.png", 1004, kRestartOffset, &LevelLayer::restartgame));
    musicButton =
        menu->addItem(item("musicButton", "music_on.png", 1003, kMusicOffset, &LevelLayer::IsSound));
    homeButton = menu->addItem(item("homeButton", "home.png", 1002, kHomeOffset, &LevelLayer::HomeMethod));
    settingsButton = menu->addItem(
        item("settingsButton", "setting.png", kSettingsTag, kSettingsOffset, &LevelLayer::settings_Action));
    hudMenu = addChild(std::move(menu), 9);
    // In its corner it may sit past the design area, over the bleed.
    drawOverBleed(hudMenu);
    // After the items exist: under fit each one gets room for a fingertip, whatever the size of
    // its art.
    if (fitLayout())
        for (auto* b : {restartButton, musicButton, homeButton, settingsButton})
            b->setMinTouchSize({kMinTouch, kMinTouch});
    placeHud();
}

void LevelLayer::placeHud() {
    // Under fit the buttons keep to the screen's top-left corner (inside what the system keeps of the
    // edges) as far as they sit from it on a 3:4 screen. Under stretch the menu keeps its own place.
    if (!fitLayout())
        return;
    // A safe area from (0, 0) to (900, 1400) puts the menu's centre at (384, 1400 - 512) = (384,
    // 888).
    const eng::Rect safe = director().safeArea();
    hudMenu->setPosition(safe.minX() + kHudFromCorner.x, safe.maxY() - kHudFromCorner.y);
}

// The corner depends on the safe area, so the menu is placed again whenever the area changes.
void LevelLayer::visibleAreaChanged() {
    placeHud();
}

// Replaces the whole list, so a pointer got earlier from tool() must not be used after this call.
void LevelLayer::setTools(std::vector<LevelTool> tools) {
    for (const LevelTool& t : tools) {
        LEVEL_ASSERT(t.deskIcon, "a tool without its desk icon");
        for (const ToolFollower& f : t.followers) LEVEL_ASSERT(f.node, "a tool follower that was not built");
        LEVEL_ASSERT(t.heldAs() != 0, "a tool held as 0, which means no tool");
    }
    tools_ = std::move(tools);
}

// Null is an ordinary answer: callers use it for a step that has no tool.
const LevelTool* LevelLayer::tool(int step) const {
    for (const auto& t : tools_)
        if (t.step == step)
            return &t;
    return nullptr;
}

bool LevelLayer::stepDone(int step) const {
    return std::find(completedSteps_.begin(), completedSteps_.end(), step) != completedSteps_.end();
}

// Keeps the pointers, not the values, so each snapshot reads the flags as they are then. The
// integers must live as long as the layer.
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
    // Disabled at once, before the slide ends, so a button on its way under the settings button
    // cannot be pressed.
    for (auto* b : {homeButton, musicButton, restartButton}) {
        b->setEnabled(false);
        b->runAction(eng::act::moveTo(0.5f, dp(kSettingsOffset)));
    }
    settingsClosed = true;
    settingsButton->setTag(kSettingsTag);
}

void LevelLayer::settings_Action(eng::Node*) {
    eng::debug("tag=%d", settingsClosed ? 1 : 0);
    if (settingsButton->tag() != kSettingsTag)
        return;
    TapSound();
    if (settingsClosed) {
        const std::pair<eng::MenuItemImage*, eng::Vec2> open[] = {
            {homeButton, kHomeOffset}, {musicButton, kMusicOffset}, {restartButton, kRestartOffset}};
        for (const auto& [b, offset] : open) {
            b->setEnabled(true);
            // A running slide is not stopped first; each of these moves names a fixed end point,
            // the button's open place.
            b->runAction(eng::act::moveTo(0.5f, dp(offset)));
        }
        settingsClosed = false;
    } else {
        collapsePopup();
    }
}

void LevelLayer::IsSound(eng::Node*) {
    // Asked for while MUSIC still has its old value: turning the sound on therefore makes no tap.
    TapSound_2();
    if (state().MUSIC != 0) {
        musicButton->setNormalImage("music_off.png");
        audio().pauseBackgroundMusic();
        // Loops already started are only made silent, so a tool's sound is heard again if the
        // music is turned back on while it is in use.
        audio().setEffectsVolume(0.0f);
        state().MUSIC = 0;
    } else {
        musicButton->setNormalImage("music_on.png");
        audio().resumeBackgroundMusic();
        audio().setEffectsVolume(5.0f);
        state().MUSIC = 1;
    }
}

void LevelLayer::HomeMethod(eng::Node*) {
    TapSound_2();
    leaveTo(makeScene(ScreenId::Title));
}

void LevelLayer::restartgame(eng::Node*) {
    TapSound_2();
    director().resume();
    leaveTo(remade());
}

void LevelLayer::leaveTo(std::unique_ptr<eng::Scene> next) {
    // The scene change takes half a second, and the destructor may come later still; stopping here
    // keeps a tool's loop from sounding through the fade. It happens even when there is no scene
    // to go to.
    stopAllLoops();
    if (next)
        director().replaceScene(std::move(next), 0.5f);
}

void LevelLayer::setHudEnabled(bool enabled) {
    for (auto* b : {settingsButton, homeButton, restartButton, musicButton}) b->setEnabled(enabled);
}

// --- sounds and blink ---------------------------------------------------------------------------

void LevelLayer::loopStart(LoopSound& loop) {
    // Makes repeated calls harmless, such as one for every touch move. A second start would
    // overwrite the id, and the first sound could no longer be stopped.
    if (loop.on)
        return;
    // Started whatever MUSIC is: with music off the effects volume is 0.
    loop.id = audio().playEffect(loop.file, true, 1.0f, 0.0f, 1.0f);
    loop.on = true;
    // Recorded once, at the first start, and kept after a stop, so stopAllLoops() also catches a
    // loop that is started again.
    if (std::find(loops_.begin(), loops_.end(), &loop) == loops_.end())
        loops_.push_back(&loop);
}

void LevelLayer::loopStop(LoopSound& loop) {
    if (!loop.on)
        return;
    audio().stopEffect(loop.id);
    loop.on = false;
}

void LevelLayer::stopAllLoops() {
    for (LoopSound* loop : loops_) loopStop(*loop);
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
    // Closed for 0.1 s, then open for 1.5 s, so after the first two seconds a blink comes every
    // 1.6 s.
    scheduleOnce([this](float dt) { Eye_Animation_2(dt); }, 0.1f);
}

void LevelLayer::Eye_Animation_2(float) {
    if (expressionSprite)
        expressionSprite->setTexture("ch_1_exp_01.png");
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 1.5f);
}

// --- input --------------------------------------------------------------------------------------

bool LevelLayer::onTouchBegan(const eng::Touch& touch) {
    // First, because every box test below reads touchPoint.
    updateTouchPoint(touch);
    // Any touch that gets here folds an open pop-up and is then handled as usual.
    if (!settingsClosed)
        collapsePopup();

    if (inPlay) {
        // With the complete panel in, its button is the one thing a touch can press; no tool is
        // looked for.
        if (currentStep == completeStep()) {
            if (completeButton && completeButton->boundingBox().containsPoint(touchPoint))
                completeButtonPressed();
        } else if (const LevelTool* t = tool(currentStep);
                   t && !stepDone(currentStep) && t->deskIcon->boundingBox().containsPoint(touchPoint)) {
            pickUp(*t);
        }
    } else {
        // The list is showing: the level's own panel handling comes first, then the close button.
        panelTouchBegan();
        if (listCloseButton && touchBox(listCloseButton).containsPoint(touchPoint))
            listCloseTouched();
    }
    // Always claimed, hit or not, so that the moves and the end of this touch arrive too.
    return true;
}

void LevelLayer::onTouchMoved(const eng::Touch& touch) {
    ScreenLayer::onTouchMoved(touch);
    if (!inPlay)
        return;
    const LevelTool* t = tool(currentStep);
    // Moves count only while the current step's own tool is in hand. Once resetTool() has set
    // activeTool to 0, the rest of the same drag does nothing.
    if (!t || activeTool != t->heldAs())
        return;
    if (t->hideDeskIconOnDrag)
        t->deskIcon->setVisible(false);
    // The offset keeps the art clear of the finger: an offset of (0, 40) with factors of 2 puts
    // the tool 80 above the touch.
    if (t->heldTool)
        t->heldTool->setPosition(touchPoint + dp(t->heldOffset));
    if (t->hitMarker)
        t->hitMarker->setPosition(touchPoint + dp(t->markerOffset));
    for (const ToolFollower& f : t->followers) f.node->setPosition(touchPoint + dp(f.offset));
    // Last, so the level tests its hits with the tool, marker and followers already at the new
    // point.
    if (t->moved)
        t->moved();
}

void LevelLayer::onTouchEnded(const eng::Touch& touch) {
    ScreenLayer::onTouchEnded(touch);
    if (inPlay) {
        const LevelTool* t = tool(currentStep);
        // A finger lifted with no tool in hand, or after the tool was already reset, releases
        // nothing.
        if (t && activeTool == t->heldAs())
            releaseTool(currentStep);
    } else {
        panelTouchEnded();
    }
}

void LevelLayer::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    leaveTo(makeScene(ScreenId::LevelSelection));
}

// --- tools --------------------------------------------------------------------------------------

void LevelLayer::hideHand() {
    // Hidden and also moved away, with its loop stopped, as a move still running would carry it
    // back.
    handPointer->setVisible(false);
    park(handPointer);
    handPointer->stopAllActions();
}

void LevelLayer::showHandAt(eng::Vec2 p) {
    // Ends the previous step's loop, which would otherwise pull the hand back to its old place.
    handPointer->stopAllActions();
    handPointer->setVisible(true);
    placeAt(handPointer, p);
    // Rises 10 design points and sinks again, one second a round. The first move goes to where the
    // hand already is, so it rests half a second before rising.
    handPointer->runAction(eng::act::repeatForever(
        eng::act::sequence(eng::act::moveTo(0.5f, dp(p)), eng::act::moveTo(0.5f, dp(p.x, p.y + 10)))));
}

namespace {
// A desk tool under the finger rises a little off the desk, drawn only: its box stays for the next
// pick-up, and the rule that the icon stays until the first drag holds.
constexpr eng::DrawnPose kLifted{{0, 10}, 1.08f, 0.0f};
}  // namespace

void LevelLayer::pickUp(const LevelTool& t) {
    t.deskIcon->setDrawnPose(kLifted);
    hideHand();
    // From here onTouchMoved() and onTouchEnded() treat the tool as held.
    activeTool = t.heldAs();
    hintSprite->setVisible(true);
    if (t.heldTool)
        reorderChild(t.heldTool, table_.heldZOrder);
    // Each follower has its own order, so parts of a tool can lie above or below the held image.
    for (const ToolFollower& f : t.followers) reorderChild(f.node, f.zOrder);
    if (t.pickedUp)
        t.pickedUp();
    tool_sound();
}

// Puts the tool back on the desk. The two switches let a level leave the marker or the held image
// where it is, for instance while an animation still uses it.
void LevelLayer::resetTool(int step, bool parkMarker, bool parkHeld) {
    const LevelTool* t = tool(step);
    if (!t)
        return;
    t->deskIcon->setDrawnPose({});
    t->deskIcon->setVisible(true);
    hintSprite->setVisible(false);
    if (t->heldTool && parkHeld)
        park(t->heldTool);
    if (t->hitMarker && parkMarker)
        park(t->hitMarker);
    // Followers go to (5000, 5000), far outside the design area; one with keepActions set goes on
    // running its animation there.
    for (const ToolFollower& f : t->followers) park(f.node, {5000, 5000}, f.keepActions);
    // 0 means no tool in hand, which is why setTools() refuses a tool held as 0.
    activeTool = 0;
}

// A level's released hook takes the place of resetTool() and does not add to it, so such a hook
// has to put the tool back itself.
void LevelLayer::releaseTool(int step) {
    const LevelTool* t = tool(step);
    if (t)
        t->deskIcon->setDrawnPose({});
    if (t && t->released)
        t->released();
    else
        resetTool(step);
}

// Moves a node out of the way without hiding it. Its actions stop first, since a moveTo still
// running would bring it back. The point is in design points.
void LevelLayer::park(eng::Node* node, eng::Vec2 at, bool keepActions) const {
    if (!keepActions)
        node->stopAllActions();
    placeAt(node, at);
}

// Plays a hit of fixed length with input paused, then lets go of the tool. False means another hit
// is still running, and neither callback is used.
bool LevelLayer::timedHit(float seconds, const std::function<void()>& animate, std::function<void()> after) {
    if (hitPending_)
        return false;
    hitPending_ = true;
    // Remembered now, so the tool released at the end is the one that made the hit, whatever
    // currentStep says by then.
    const int step = currentStep;
    pauseInput();
    if (animate)
        animate();
    scheduleOnce(
        [this, step, after = std::move(after)](float) {
            // Cleared before the callbacks, so that either the release or `after` can begin
            // another timed hit. Input is back on before the tool is released, and `after` sees
            // the tool already put down.
            hitPending_ = false;
            resumeInput();
            releaseTool(step);
            if (after)
                after();
        },
        seconds);
    return true;
}

bool LevelLayer::rub(eng::Node* target, int delta, std::initializer_list<eng::Node*> companions) {
    // A negative delta rubs the target away, towards 0; a positive one brings it out, towards 255.
    const int end = delta < 0 ? 0 : 255;
    const int now = target->opacity();
    // A target already at its end gives false, so true comes once, on the stroke that gets there.
    // At opacity 20 a delta of -30 is clamped to 0 and returns true; the next stroke returns
    // false.
    if (delta == 0 || now == end)
        return false;
    const auto next = static_cast<uint8_t>(std::clamp(now + delta, 0, 255));
    target->setOpacity(next);
    // Companions copy the target's opacity, so they end together with it whatever they started
    // from.
    for (eng::Node* c : companions) c->setOpacity(next);
    return next == end;
}

bool LevelLayer::rubSpot(eng::Node* spot, int delta) {
    const bool finished = rub(spot, delta);
    // One wobble at a time; rubbing on starts the next as the last settles.
    if (!finished && spot->opacity() > 0 && spot->numberOfRunningActions() == 0)
        spot->runAction(eng::act::wobble(0.3f, 8.0f, 2));
    return finished;
}

void LevelLayer::rubStep(int step, const eng::Node* tip, eng::Node* target, int delta,
                         std::initializer_list<eng::Node*> companions) {
    // Boxes are compared, not pixels, so the tip works as soon as its box touches the target's.
    if (!tip->boundingBox().intersectsRect(target->boundingBox()))
        return;
    if (rub(target, delta, companions)) {
        // The tool goes back before the step is closed, so the rest of this drag no longer moves
        // it while the list is on its way.
        resetTool(step);
        stepCompleted(step);
    }
}

void LevelLayer::deskSlide(std::initializer_list<std::pair<eng::Node*, eng::Vec2>> moves, float seconds) {
    for (const auto& [node, to] : moves) slide(node, to, seconds);
}

// Applies the changes in the order given; a field left unset leaves that side of the node as it
// is.
void LevelLayer::applyView(std::initializer_list<ViewChange> changes) {
    for (const ViewChange& c : changes) {
        LEVEL_ASSERT(c.node, "a view change on a node that was not built");
        if (c.park)
            park(c.node);
        // After parking, so a change with both set stops the node's actions and then puts it at
        // its new point.
        if (c.place)
            placeAt(c.node, *c.place);
        if (c.visible)
            c.node->setVisible(*c.visible);
        if (!c.image.empty()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(c.node);
            LEVEL_ASSERT(sprite, "an image swap on a node that is not a sprite");
            sprite->setTexture(c.image);
            // The bleed follows the new image first; dressFoot() may then swap the image once more
            // and updates the bleed again itself.
            updateBleed(sprite);
            if (const SceneRow* row = rowOf(sprite); row && row->foot)
                dressFoot(sprite);
        }
        if (c.scale)
            c.node->setScale(c.scale->x, c.scale->y);
    }
}

// Expects the foot to have just been given an image by its patient 1 name. For patient 1 nothing
// changes.
void LevelLayer::dressFoot(eng::Sprite* foot) const {
    if (state().CHAR_CHOOSE != 2)
        return;
    if (const char* own = secondPatientImage(foot->imageName())) {
        foot->setTexture(own);
        updateBleed(foot);
        // Clears the tint an earlier image may have left, since this drawing already has her skin
        // colour.
        foot->setColor({255, 255, 255, 255});
    } else {
        foot->setColor(kSecondPatientSkin);
    }
}

// The format takes one integer, and both ends are included: "a_%02d.png" from 1 to 3 gives
// a_01.png, a_02.png and a_03.png. With first above last the list is empty. A name is cut at 127
// characters.
std::vector<std::string> LevelLayer::frameNames(const char* format, int first, int last) {
    std::vector<std::string> names;
    char buf[128];
    for (int k = first; k <= last; ++k) {
        std::snprintf(buf, sizeof buf, format, k);
        names.emplace_back(buf);
    }
    return names;
}

// --- step flow ----------------------------------------------------------------------------------

void LevelLayer::ParticalCleanStars() {
    playEffectIfMusic("Complete.mp3");
    starsEffect = addParticles("starsEffect", "Clean_Stars_part.plist", {384, 512}, 100);
    drawOverBleed(starsEffect);
}

void LevelLayer::stepCompleted(int step, float listDelay) {
    // A second completion (two targets finished in one move, a tool re-picked in a gap) is ignored.
    if (stepDone(step))
        return;
    // Recorded at once, not when the list appears, so the step's tool cannot be picked up in
    // between.
    completedSteps_.push_back(step);
    ParticalCleanStars();
    // Step 1 shows listTick[0]. A step outside the ticks still completes, just without a tick.
    if (step >= 1 && step <= static_cast<int>(listTick.size()))
        listTick[step - 1]->setVisible(true);
    // currentStep stays as it is until the list is closed.
    scheduleOnce([this](float dt) { list_screen_show(dt); }, listDelay);
}

void LevelLayer::list_screen_show(float) {
    // A tool picked up again while the list was on its way goes back now: with inPlay 0 its release
    // is not heard, and after the advance it is no longer the step's tool, so it would stay in hand.
    if (const LevelTool* t = tool(currentStep); t && activeTool != 0 && activeTool == t->heldAs())
        releaseTool(currentStep);
    resumeInput();
    setHudEnabled(false);
    // From here touches go to the list and the level's panel, and the tools rest.
    inPlay = false;
    slideToolList(true);
}

void LevelLayer::slideToolList(bool shown) {
    // Both directions start from the creation points, so the list lands exactly in place however
    // often it has been shown. Hidden ticks travel along, ready for later steps.
    auto at = [shown](eng::Vec2 creation) { return shown ? shownPoint(creation) : creation; };
    slide(toolListPanel, at(kListPanelPoint));
    for (size_t i = 0; i < listTick.size(); ++i) slide(listTick[i], at(table_.tickPoints[i]));
    slide(listCloseButton, at(kListClosePoint));
}

void LevelLayer::slide(eng::Node* node, eng::Vec2 to, float seconds) {
    // The easing draws back a little at the start and overshoots at the end before it settles on
    // the point.
    node->runAction(eng::act::easeBackInOut(eng::act::moveTo(seconds, dp(to))));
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
    // Opens the close button for the next showing.
    listClosePending_ = false;
    // The level's chance to change the scene while currentStep is still the step just finished.
    beforeStepAdvance(currentStep);
    resumeInput();
    setHudEnabled(true);
    inPlay = true;
    slideToolList(false);

    const int before = currentStep;
    // With a last step of 5, closing the list after step 4 looks for tool 5, and after step 5 it
    // goes to the complete panel. A next step without a tool ends the level in the same way.
    if (const LevelTool* next = before < lastStep() ? tool(before + 1) : nullptr) {
        showHandAt(next->handPoint);
        hintSprite->setTexture(next->hintImage);
        currentStep = before + 1;
    } else {
        // Undoes the enabling above: with the complete panel in, its button is the way on.
        setHudEnabled(false);
        // The panel comes in to its own fanfare.
        playEffectIfMusic("Fanfare.mp3");
        slide(completeParticles, kCompleteShown);
        slide(completeFrame, kCompleteShown);
        slide(completeButton, kCompleteButtonShown);
        // inPlay is true again, so this value is what makes onTouchBegan() test the complete
        // button.
        currentStep = completeStep();
    }
    // Called once currentStep has its new value; the argument is the step that was left.
    stepAdvanced(before);
}

void LevelLayer::completeButtonPressed() {
    pulse(completeButton, 0.9f, uniformScale());
    GO_OK();
    tool_sound();
}

void LevelLayer::GO_OK() {
    // Finishing level 2 as patient 1 asks for level 3's flag for patient 1. No flag comes back
    // when there is nothing to open, and the level is simply left.
    const UnlockKey unlock = state().levelUnlock(table_.number + 1, state().CHAR_CHOOSE);
    if (unlock.flag) {
        *unlock.flag = 1;
        // The flag above is already set, so the next level is open for this run even when there is
        // no store to keep it.
        if (eng::Store* store = director().store()) {
            store->setInt(unlock.key, 1);
            // Written before the scene changes, so a crash on the way out cannot lose the unlock. A
            // failed flush is the store's to report; the next save tries again.
            store->flush();
        } else {
            eng::log("%s: no store, %s not saved", name().c_str(), unlock.key);
        }
    }
    leaveTo(makeScene(ScreenId::LevelSelection));
}
