// The part of a treatment level that every level shares: layout in the design space, the heads-up
// buttons with their settings pop-up, sounds, the blink, tool pick-up / drag / release, the tool
// list that advances the step, and the level-complete frame with the unlock; plus the mechanisms the
// levels' steps are written with (timed hits, rubbing, followers, loop sounds, desk slides, view
// switches). A level gives its LevelTable with its scene's rows (SceneRow.h), which the layer builds
// in order and binds to the level's handles, then declares its tools in sceneBuilt() with
// setTools(); each tool carries its own handlers, so no level switches on the step.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Screen.h"
#include "app/level_state.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelTable.h"

// A programming error in a level's own tables or state: logged, then the program stops, in every
// build (the tests run optimised and must still see it).
#define LEVEL_ASSERT(cond, what) ((cond) ? (void)0 : levelAssertFailed(#cond, what, __FILE__, __LINE__))
[[noreturn]] void levelAssertFailed(const char* cond, const char* what, const char* file, int line);

// A level's integer counters, each name written once in a list macro:
//   #define LEVEL9_FLAGS(X) X(thornDone) X(cutStage)
//   LEVEL9_FLAGS(LEVEL_FLAG_MEMBER)                   // in the class: int thornDone = 0; ...
//   exposeFlags({LEVEL9_FLAGS(LEVEL_FLAG_ENTRY)});    // in the constructor, for the state query
#define LEVEL_FLAG_MEMBER(name) int name = 0;
#define LEVEL_FLAG_ENTRY(name) {#name, &name},

// A looping effect the level owns: `on` and `id` are the towelSoundOn / towelSoundId pair.
struct LoopSound {
    std::string file;
    bool on = false;
    unsigned id = 0;
};

// One node's part in a view switch; what is left unset stays as it is.
struct ViewChange {
    eng::Node* node = nullptr;
    std::optional<bool> visible;
    std::optional<eng::Vec2> place;  // a design point
    bool park = false;               // to (5000, 5000), its actions stopped
    std::string image;               // a sprite's new image; empty: unchanged
    std::optional<eng::Vec2> scale;  // plain scale x and y, taken as given
};

class LevelLayer : public ScreenLayer, public LevelStateSource {
public:
    explicit LevelLayer(LevelTable table);
    ~LevelLayer() override;

    // The creation step. False only if the base layer could not be set up.
    bool init();

    const LevelTable& table() const { return table_; }
    // The tools in step order, as the level declared them.
    const std::vector<LevelTool>& levelTools() const { return tools_; }
    LevelSnapshot levelSnapshot() const override;

    // --- shared members -------------------------------------------------------------------------
    int currentStep = 1;
    int activeTool = 0;
    bool inPlay = true;
    bool settingsClosed = true;

    eng::MenuItemImage* settingsButton = nullptr;
    eng::MenuItemImage* homeButton = nullptr;
    eng::MenuItemImage* musicButton = nullptr;
    eng::MenuItemImage* restartButton = nullptr;
    eng::Menu* hudMenu = nullptr;
    eng::Sprite* patientSprite = nullptr;     // levels with a patient: its SharedRows::Patient row
    eng::Sprite* expressionSprite = nullptr;  // the patient's face overlay that blinks

    eng::Sprite* handPointer = nullptr;
    eng::Sprite* hintSprite = nullptr;
    eng::Sprite* toolListPanel = nullptr;
    eng::Sprite* listCloseButton = nullptr;
    eng::ParticleSystem* completeParticles = nullptr;
    eng::Sprite* completeFrame = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::ParticleSystem* starsEffect = nullptr;
    // listTick1 .. as listTick[0] ..: one tick per step, as many as the table gives points.
    std::vector<eng::Sprite*> listTick;

    // --- heads-up buttons -------------------------------------------------------------------------
    void settings_Action(eng::Node* sender);
    void IsSound(eng::Node* sender);
    void HomeMethod(eng::Node* sender);
    void restartgame(eng::Node* sender);

    // --- sounds and blink -----------------------------------------------------------------------
    void TapSound();
    void TapSound_2();
    void tool_sound();
    void Eye_Animation_1(float);
    void Eye_Animation_2(float);

    // --- step flow ------------------------------------------------------------------------------
    void ParticalCleanStars();
    void list_screen_show(float);
    void list_screen_out(float);
    void GO_OK();

    // --- input entry points (registered on the layer; public for the host's tools) ---------------
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    void onKeyReleased(eng::KeyCode key) override;
    // A re-fitted screen (a window resized, a phone turned): the heads-up buttons go to its corner.
    void visibleAreaChanged() override;

    // True from a timed hit until its resume.
    bool hitPending() const { return hitPending_; }
    bool stepDone(int step) const;
    // The tool of `step`, null when it has none.
    const LevelTool* tool(int step) const;
    // "L4_ice_0%d.png" over first..last.
    static std::vector<std::string> frameNames(const char* format, int first, int last);
    int lastStep() const { return tools_.empty() ? 0 : tools_.back().step; }
    int completeStep() const { return lastStep() + 1; }
    // Every node the scene's rows and the shared parts built, in build order, as rows (the
    // marker rows expanded).
    const std::vector<SceneRow>& builtRows() const { return built_; }

protected:
    // Once the rows are built and every handle bound: the level declares its tools (setTools) and
    // starts what a row cannot say (an action from the start). It builds no nodes.
    virtual void sceneBuilt() {}
    // A new scene of this level, as restart opens it.
    virtual std::unique_ptr<eng::Scene> remade() const { return makeLevelScene(table_.number); }
    // A touch began / ended while a panel is up (inPlay 0). Began runs before the tool-list close test.
    virtual void panelTouchBegan() {}
    virtual void panelTouchEnded() {}
    // list_screen_out: before anything moves, and after the step has advanced from `stepBefore`.
    virtual void beforeStepAdvance(int /*step*/) {}
    virtual void stepAdvanced(int /*stepBefore*/) {}

    // --- the level's table ----------------------------------------------------------------------
    // In step order. Every desk icon and follower must exist (LEVEL_ASSERT). Declared in sceneBuilt(),
    // before the shared hint and hand are built, which show the first step's.
    void setTools(std::vector<LevelTool> tools);
    void exposeFlags(std::initializer_list<std::pair<const char*, int*>> flags);

    // --- building -------------------------------------------------------------------------------
    // The design point the node's row gave it (LEVEL_ASSERT: built from a row).
    eng::Vec2 rowPoint(const eng::Node* node) const;
    // A particle effect at a design point with the uniform scale designScaleY.
    eng::ParticleSystem* addParticles(const std::string& name, const std::string& file, eng::Vec2 designPoint,
                                      int zOrder);

    // --- mechanisms for the steps ---------------------------------------------------------------
    // Out of play at a far point. Its running actions stop, so nothing carries it back, unless it
    // keeps animating on purpose.
    void park(eng::Node* node, eng::Vec2 at = {5000, 5000}, bool keepActions = false) const;

    // One tool animation after a hit: the layer's input paused, `animate` run now; after `seconds`
    // input resumed, the step's tool released and `after` called (the completion check). While one
    // is pending another is refused (false, nothing done): a move that overlaps two targets takes
    // only the first, since one-shot calls never merge.
    bool timedHit(float seconds, const std::function<void()>& animate, std::function<void()> after);

    // Opacity of `target` (and its companions) moved by `delta`, clamped to 0..255. True exactly
    // once: on the call that brings it to its end (0 when delta < 0, 255 when delta > 0). A target
    // already at that end is left alone.
    bool rub(eng::Node* target, int delta, std::initializer_list<eng::Node*> companions = {});
    // rub() for a spot scrubbed away (a germ, a dirt spot): while it still shows it wobbles under the
    // finger, so even a faint last one reads as still there. Its box and the opacity steps stay.
    bool rubSpot(eng::Node* spot, int delta);
    // A step that is one rub: a stroke a move while the tool's working end `tip` touches `target`;
    // the stroke that brings it to its end puts the tool back and completes `step`.
    void rubStep(int step, const eng::Node* tip, eng::Node* target, int delta,
                 std::initializer_list<eng::Node*> companions = {});

    // Started if off / stopped if on. Every loop the level started stops when the scene ends.
    void loopStart(LoopSound& loop);
    void loopStop(LoopSound& loop);

    // Desk icons to new design points over `seconds` with ease-back-in-out.
    void deskSlide(std::initializer_list<std::pair<eng::Node*, eng::Vec2>> moves, float seconds = 1.0f);
    void applyView(std::initializer_list<ViewChange> changes);
    // --- shared steps of the flow ---------------------------------------------------------------
    void pauseInput() { pauseListeners(); }
    void resumeInput() { resumeListeners(); }
    void setHudEnabled(bool enabled);
    void showHandAt(eng::Vec2 designPoint);
    void hideHand();
    // Desk icon back, hint hidden, held tool, marker and followers parked, activeTool 0. A tool left
    // on the patient (level 2's scissors) keeps its place with parkHeld false.
    void resetTool(int step, bool parkMarker = true, bool parkHeld = true);
    // Puts the step's tool down as the level does it (its `released`, or resetTool).
    void releaseTool(int step);
    // Stars, the step's tick, and the tool list after `listDelay` seconds; once per step.
    void stepCompleted(int step, float listDelay = 0.0f);

private:
    friend class NodeSlots;
    void registerSlots(NodeSlots* slots) { slots_.push_back(slots); }
    void buildScene();
    // One row: its node made, placed, added and bound. Rows are named once (LEVEL_ASSERT).
    eng::Node* buildRow(const SceneRow& row);
    void buildToolList();
    void buildCompletePanel();
    void buildHintAndHand();
    // The chosen patient and its face overlay, at z-order 0 where the level's layout puts them.
    void buildPatient();
    void buildHud();
    void placeHud();
    // The row a node was built from; null for a node no row built.
    const SceneRow* rowOf(const eng::Node* node) const;
    // A foot sprite in the chosen patient's look, for the image it shows now.
    void dressFoot(eng::Sprite* foot) const;
    void collapsePopup();
    void pickUp(const LevelTool& t);
    void completeButtonPressed();
    void listCloseTouched();
    void slideToolList(bool shown);
    // To a design point with ease-back-in-out, the way every panel and desk icon moves.
    void slide(eng::Node* node, eng::Vec2 to, float seconds = 1.0f);
    // Every way out of the level: the loops stop first, then the scene changes.
    void leaveTo(std::unique_ptr<eng::Scene> next);
    void stopAllLoops();

    LevelTable table_;
    std::vector<LevelTool> tools_;
    std::vector<NodeSlots*> slots_;
    std::vector<SceneRow> built_;
    std::vector<eng::Node*> builtNodes_;
    std::vector<std::pair<std::string, int*>> flags_;
    std::vector<LoopSound*> loops_;
    std::vector<int> completedSteps_;
    bool listClosePending_ = false;
    bool hitPending_ = false;
};

// What makes a level class of LevelLayer: its number, and the two factories every screen has (a new
// scene holding a new layer, and the layer alone, null if its creation fails).
//   class Level_Screen_9 : public LevelScreen<Level_Screen_9, 9> { ... };
template <class L, int Number>
class LevelScreen : public LevelLayer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, GameState& state) {
        return screenScene<L>(kName.c_str(), director, state);
    }
    static std::unique_ptr<L> create(eng::Director& director, GameState& state) {
        return createScreen<L>(director, state);
    }

protected:
    explicit LevelScreen(LevelTable table) : LevelLayer(withNumber(std::move(table))) {}
    std::unique_ptr<eng::Scene> remade() const override { return createScene(director(), state()); }

private:
    static LevelTable withNumber(LevelTable table) {
        table.number = Number;
        return table;
    }
    static inline const std::string kName = "Level_Screen_" + std::to_string(Number);
};
