// The real game launched headless (through the shared GameHarness: recording audio, stand-in
// activity, a store in a temp folder) with the few extras the level tests want: drags that move
// one frame per step, node lookups by name in design points, counts of sounds. Touches, the back
// key and time go through the harness's frame loop, the one every host runs, on its clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/registry.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "host/script.h"
#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"

namespace levelrig {

class LevelRig {
public:
    explicit LevelRig(eng::Size frame = {768, 1024}) : game_(options(frame)) {
        // Most tests play as patient 1 unless they say otherwise.
        state().CHAR_CHOOSE = 1;
    }

    fc::test::GameHarness& game() { return game_; }
    // The launched game's state, fresh for each rig.
    GameState& state() { return game_.state(); }
    eng::Director& director() const { return game_.director(); }
    eng::RecordingAudio& audio() { return game_.audio(); }
    const eng::RecordingAudio& audio() const { return game_.audio(); }
    std::string storePath() const { return game_.storePath(); }
    std::string storeText() const {
        std::ifstream in(storePath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Straight into a screen, as if the player had just opened it.
    void run(std::unique_ptr<eng::Scene> scene) {
        director().runWithScene(std::move(scene));
        wait(0.05);
    }
    // From the title screen through the character selection to the level selection.
    void toLevelSelection(int patient) {
        wait(2.2);  // the play button slides in
        tap({455.88f, 293.36f});
        wait(0.7);
        wait(1.6);  // the patients slide in
        tap(patient == 1 ? eng::Vec2{187, 438} : eng::Vec2{596, 467});
        wait(0.7);
    }
    void wait(double seconds) { game_.wait(seconds); }
    void frame() { game_.frames(1); }

    float sx() const { return director().visibleSize().width / 768.0f; }
    float sy() const { return director().visibleSize().height / 1024.0f; }
    eng::Vec2 toDesign(eng::Vec2 gl) const { return {gl.x / sx(), gl.y / sy()}; }

    // Design point -> where it is on this screen, as the loop hands a touch to the game.
    eng::Vec2 toPoint(eng::Vec2 design) const { return {design.x * sx(), design.y * sy()}; }
    eng::FrameLoop& loop() { return game_.runner().loop(); }
    void down(eng::Vec2 p) { loop().touchBegan(toPoint(p)); }
    void move(eng::Vec2 p) { loop().touchMoved(toPoint(p)); }
    void up(eng::Vec2 p) { loop().touchEnded(toPoint(p)); }
    void cancel(eng::Vec2 p) { loop().touchCancelled(toPoint(p)); }
    void tap(eng::Vec2 p) {
        down(p);
        frame();
        up(p);
        frame();
    }
    // Down at the first point, along the legs one move per frame, up at the last. `rubMoves` small
    // moves back and forth at every waypoint after the first scrub a target.
    void drag(const std::vector<eng::Vec2>& path, int movesPerLeg = 12, int rubMoves = 0) {
        if (path.empty())
            return;
        down(path.front());
        frame();
        eng::Vec2 at = path.front();
        for (size_t i = 1; i < path.size(); ++i) {
            const eng::Vec2 from = path[i - 1], to = path[i];
            for (int k = 1; k <= movesPerLeg; ++k) {
                const float f = static_cast<float>(k) / movesPerLeg;
                at = k == movesPerLeg ? to
                                      : eng::Vec2{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
                move(at);
                frame();
            }
            for (int k = 0; k < rubMoves; ++k) {
                at = {to.x + ((k % 2) ? 4.0f : -4.0f), to.y};
                move(at);
                frame();
            }
        }
        up(at);
        frame();
    }
    void back() { game_.keyBack(); }

    eng::Scene* scene() const { return game_.director().runningScene(); }
    eng::Node* find(const std::string& name) const { return scene() ? scene()->findByName(name) : nullptr; }
    eng::Sprite* sprite(const std::string& name) const { return dynamic_cast<eng::Sprite*>(find(name)); }
    eng::MenuItemImage* button(const std::string& name) const {
        return dynamic_cast<eng::MenuItemImage*>(find(name));
    }
    // The running screen's class, as the automation reports it.
    std::string screen() const { return game_.sceneClass(); }
    template <class T>
    T* layer() const {
        return dynamic_cast<T*>(game_.layer());
    }
    // A node's position in design points.
    eng::Vec2 at(const std::string& name) const {
        eng::Node* n = find(name);
        return n ? toDesign(n->position()) : eng::Vec2{-1, -1};
    }

    int effects(const std::string& file) const {
        int n = 0;
        for (const auto& c : audio().calls())
            if (c.op == "effect" && c.file == file)
                ++n;
        return n;
    }
    int allEffects() const {
        int n = 0;
        for (const auto& c : audio().calls())
            if (c.op == "effect")
                ++n;
        return n;
    }

private:
    static fc::test::HarnessOptions options(eng::Size frame) {
        fc::test::HarnessOptions o;
        o.screen = frame;
        o.layout = ScreenLayout::Stretch;  // the layout rows are the stretch layout's
        return o;
    }

    // Looking does not change the game; the harness just has no const queries.
    mutable fc::test::GameHarness game_;
};

// The audio calls made from the moment it is made on: what a step played, started and stopped.
class Sounds {
public:
    explicit Sounds(const LevelRig& rig) : rig_(&rig), from_(rig.audio().calls().size()) {}

    // Effects of `file` started with this loop flag ("" for any file).
    int started(const std::string& file, bool loop = false) const {
        int n = 0;
        for (const auto* c : since())
            if (c->op == "effect" && (file.empty() || c->file == file) && c->loop == loop)
                ++n;
        return n;
    }
    // Calls of `op` ("effect", "stopEffect", ...) on `file` ("" for any), loops or not.
    int calls(const std::string& op, const std::string& file = "") const {
        int n = 0;
        for (const auto* c : since())
            if (c->op == op && (file.empty() || c->file == file))
                ++n;
        return n;
    }
    // Ids of the loops of `file` started, in order.
    std::vector<unsigned> loops(const std::string& file) const {
        std::vector<unsigned> ids;
        for (const auto* c : since())
            if (c->op == "effect" && c->file == file && c->loop)
                ids.push_back(c->id);
        return ids;
    }
    int stops(unsigned id) const {
        int n = 0;
        for (const auto* c : since())
            if (c->op == "stopEffect" && c->id == id)
                ++n;
        return n;
    }

private:
    std::vector<const eng::RecordingAudio::Call*> since() const {
        std::vector<const eng::RecordingAudio::Call*> v;
        const auto& calls = rig_->audio().calls();
        for (size_t i = from_; i < calls.size(); ++i) v.push_back(&calls[i]);
        return v;
    }
    const LevelRig* rig_;
    size_t from_;
};
}  // namespace levelrig

#define EXPECT_AT(rig, name, ex, ey)                      \
    do {                                                  \
        const eng::Vec2 p_ = (rig).at(name);              \
        EXPECT_NEAR(p_.x, (ex), 0.05f) << (name) << " x"; \
        EXPECT_NEAR(p_.y, (ey), 0.05f) << (name) << " y"; \
    } while (0)

namespace levelrig {

// The level-complete frame is in with the heads-up buttons off; its button stores `nextLevel` for
// `patient` the moment it is touched, before the fade, and leads to the level selection with that
// level open and the other patient's progress untouched.
inline void expectCompletionUnlocks(LevelRig& rig, int patient, int nextLevel) {
    EXPECT_AT(rig, "completeFrame", 384, 512);
    EXPECT_AT(rig, "completeParticles", 384, 512);
    EXPECT_AT(rig, "completeButton", 384, 410);
    for (const char* b : {"settingsButton", "homeButton", "musicButton", "restartButton"})
        EXPECT_FALSE(rig.button(b)->isEnabled()) << b;

    const UnlockKey mine = rig.state().levelUnlock(nextLevel, patient),
                    other = rig.state().levelUnlock(nextLevel, 3 - patient);
    ASSERT_NE(mine.flag, nullptr);
    const std::string key = mine.key, otherKey = other.key;
    rig.down({384, 410});
    EXPECT_TRUE(rig.director().isFading());
    EXPECT_NE(rig.storeText().find(key + "=1"), std::string::npos);
    rig.up({384, 410});
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen");

    const std::string n = std::to_string(nextLevel);
    EXPECT_EQ(rig.sprite("levelButton" + n)->imageName(), "levelscreen_level_" + n + ".png");
    EXPECT_EQ(*mine.flag, 1);
    EXPECT_EQ(*other.flag, 0);
    const std::string saved = rig.storeText();
    EXPECT_EQ(saved.find(otherKey), std::string::npos) << saved;
    eng::Store reread(rig.storePath());
    EXPECT_EQ(reread.getInt(key), 1);
    EXPECT_EQ(reread.getInt(otherKey), 0);
}

// A script of desktop/demo, with the scripts it includes, its screenshots left out: a test checks
// the play, not the pictures.
inline std::string demoScript(const std::string& file) {
    std::string root = ASSETS_DIR;
    root = root.substr(0, root.rfind('/'));
    const std::string path = root + "/desktop/demo/" + file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string whole, why;
    std::vector<fc::ScriptLine> origins;
    if (!fc::expandIncludes(text.str(), root + "/desktop/demo", path, &whole, &origins, &why))
        ADD_FAILURE() << why;
    std::istringstream lines(whole);
    std::string kept, line;
    while (std::getline(lines, line))
        if (line.rfind("screenshot", 0) != 0)
            kept += line + "\n";
    return kept;
}

// The currentStep of every state answer, in order.
inline std::vector<int> answeredSteps(const std::vector<std::string>& answers) {
    std::vector<int> steps;
    for (const auto& a : answers)
        if (const size_t at = a.find("\"currentStep\":"); at != std::string::npos)
            steps.push_back(std::stoi(a.substr(at + 14)));
    return steps;
}

// One stroke of a player's finger, and a level step as the strokes that do it.
struct Stroke {
    std::vector<eng::Vec2> path;  // one point: a tap
    double waitAfter = 0.3;
    int rubMoves = 0;  // back-and-forth moves at every waypoint after the first
};

struct StepScript {
    int step;
    std::string name;
    std::vector<Stroke> strokes;  // up to the moment the tool list is fully down
};

inline void perform(LevelRig& rig, const Stroke& s) {
    if (s.path.size() == 1)
        rig.tap(s.path.front());
    else
        rig.drag(s.path, 12, s.rubMoves);
    rig.wait(s.waitAfter);
}

// Plays a step up to its tool list, then closes the list.
inline void playStep(LevelRig& rig, const StepScript& s) {
    for (const auto& stroke : s.strokes) perform(rig, stroke);
    rig.tap({618, 865});
    rig.wait(1.5);
}

// Plays every step of `script` before `step`, from a fresh level.
inline void playUpTo(LevelRig& rig, const std::vector<StepScript>& script, int step) {
    for (const auto& s : script)
        if (s.step < step)
            playStep(rig, s);
}

// Closes the tool list after `step` of a level of `lastStep` steps: play is back on, and before the
// last step the next one waits with the hand bobbing over its tool at `nextHand`.
inline void closeListAfter(LevelRig& rig, const LevelLayer* level, int step, int lastStep,
                           eng::Vec2 nextHand) {
    rig.tap({618, 865});
    rig.wait(1.5);
    EXPECT_TRUE(level->inPlay);
    EXPECT_AT(rig, "toolListPanel", 384, 1536);
    if (step >= lastStep)
        return;
    EXPECT_EQ(level->currentStep, step + 1);
    EXPECT_TRUE(rig.find("handPointer")->isVisible());
    const eng::Vec2 hand = rig.at("handPointer");
    EXPECT_NEAR(hand.x, nextHand.x, 0.05);
    EXPECT_GE(hand.y, nextHand.y - 0.05);
    EXPECT_LE(hand.y, nextHand.y + 10.05);
    EXPECT_TRUE(level->settingsButton->isEnabled());
}

// How every node of the running level that stands still looks, by name (a repeated name numbered):
// what a touch that must change nothing is checked against. Moving nodes (the hand, the hint,
// particles), the blinking face and `skip` are left out.
struct NodeLook {
    std::string image;
    eng::Vec2 at;
    bool visible = true;
    int opacity = 255, z = 0;
    float scaleX = 1, scaleY = 1, rotation = 0;
    bool operator==(const NodeLook& o) const {
        return image == o.image && at.x == o.at.x && at.y == o.at.y && visible == o.visible &&
               opacity == o.opacity && z == o.z && scaleX == o.scaleX && scaleY == o.scaleY &&
               rotation == o.rotation;
    }
};
struct SceneLook {
    std::map<std::string, NodeLook> still;
    std::vector<std::string> names;  // every node, moving or not
};

inline SceneLook sceneLook(const eng::Node* layer, const std::vector<const eng::Node*>& skip = {}) {
    SceneLook look;
    std::map<std::string, int> seen;
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
        for (const eng::Node* c : n->children()) {
            const int k = seen[c->name()]++;
            const std::string key = k ? c->name() + "#" + std::to_string(k) : c->name();
            look.names.push_back(key);
            if (c->numberOfRunningActions() == 0 && c->name() != "expressionSprite" &&
                std::find(skip.begin(), skip.end(), c) == skip.end())
                look.still[key] = {c->displayName(), c->position(), c->isVisible(), c->opacity(),
                                   c->localZOrder(), c->scaleX(),   c->scaleY(),    c->rotation()};
            walk(c);
        }
    };
    walk(layer);
    return look;
}

// Nothing that stood still before has changed, and no node came or went (a held tool raised at
// pick-up may have changed places among the layer's children).
inline void expectSameLook(const SceneLook& before, const SceneLook& after) {
    std::vector<std::string> was = before.names, now = after.names;
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, was);
    for (const auto& [name, look] : before.still) {
        const auto it = after.still.find(name);
        if (it == after.still.end())
            continue;  // moving now
        const NodeLook& now = it->second;
        EXPECT_TRUE(now == look) << name << ": was " << look.image << " at (" << look.at.x << ", "
                                 << look.at.y << ") visible " << look.visible << " opacity " << look.opacity
                                 << ", now " << now.image << " at (" << now.at.x << ", " << now.at.y
                                 << ") visible " << now.visible << " opacity " << now.opacity;
    }
}

// A step's tool list is down: a tick for every step up to `step` of `ticks`, the heads-up buttons off.
inline void expectListDown(LevelRig& rig, const LevelLayer* level, int step, int ticks) {
    EXPECT_FALSE(level->inPlay);
    EXPECT_AT(rig, "toolListPanel", 384, 512);
    EXPECT_AT(rig, "listCloseButton", 618, 865);
    for (int t = 1; t <= ticks; ++t)
        EXPECT_EQ(level->listTick[t - 1]->isVisible(), t <= step) << "tick " << t;
    EXPECT_FALSE(level->settingsButton->isEnabled());
}

}  // namespace levelrig
