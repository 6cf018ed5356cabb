// The part of a treatment level that every level shares: layout in the design space, the heads-up
// buttons with their settings pop-up, sounds, the blink, tool pick-up / drag / release, the tool
// list that advances the step, and the level-complete frame with the unlock. A level supplies its
// LevelTable, builds its own nodes in buildContent() and answers the drag of its tools in toolMoved().
#pragma once

#include <initializer_list>
#include <memory>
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

class LevelLayer : public ScreenLayer, public LevelStateSource {
public:
    explicit LevelLayer(LevelTable table);
    ~LevelLayer() override;

    // The creation step. False only if the base layer could not be set up.
    bool init();

    const LevelTable& table() const { return table_; }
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
    eng::Sprite* expressionSprite = nullptr;  // levels with a patient set it in buildContent()

    eng::Sprite* handPointer = nullptr;
    eng::Sprite* hintSprite = nullptr;
    eng::Sprite* toolListPanel = nullptr;
    eng::Sprite* listCloseButton = nullptr;
    eng::ParticleSystem* completeParticles = nullptr;
    eng::Sprite* completeFrame = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::ParticleSystem* starsEffect = nullptr;
    // One tick per step; a level has as many as its table gives points (levels 1, 3 to 6: five).
    eng::Sprite* listTick1 = nullptr;
    eng::Sprite* listTick2 = nullptr;
    eng::Sprite* listTick3 = nullptr;
    eng::Sprite* listTick4 = nullptr;
    eng::Sprite* listTick5 = nullptr;
    eng::Sprite* listTick6 = nullptr;
    eng::Sprite* listTick7 = nullptr;
    eng::Sprite* listTick8 = nullptr;
    eng::Sprite* listTick9 = nullptr;
    eng::Sprite* listTick(int n) const;  // 1-based, null past the last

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

protected:
    // The level's own nodes, in its layout order. It calls buildToolList(), buildCompletePanel()
    // and buildHintAndHand() where its layout puts them.
    virtual void buildContent() = 0;
    // The held tool of `step` moved with the finger (already placed by the table); test the targets.
    virtual void toolMoved(int step) = 0;
    // Puts the tool of `step` back on the desk (the level's tool_N_touch_end).
    virtual void toolTouchEnd(int step) { resetTool(step); }
    // Extra work when the tool of `step` is picked up, after the shared pick-up.
    virtual void toolPickedUp(int /*step*/) {}
    // A touch began / ended while a panel is up (inPlay 0). Began runs before the tool-list close test.
    virtual void panelTouchBegan() {}
    virtual void panelTouchEnded() {}
    // list_screen_out: before anything moves, and after the step has advanced from `stepBefore`.
    virtual void beforeStepAdvance(int /*step*/) {}
    virtual void stepAdvanced(int /*stepBefore*/) {}

    // --- helpers for the level's own code -------------------------------------------------------
    void park(eng::Node* node) const { placeAt(node, {5000, 5000}); }
    // A particle effect at a design point with the uniform scale designScaleY.
    eng::ParticleSystem* addParticles(const std::string& name, const std::string& file, eng::Vec2 designPoint,
                                      int zOrder);
    void buildToolList();
    void buildCompletePanel();
    void buildHintAndHand();

    // Shared steps of the flow.
    void pauseInput() { pauseListeners(); }
    void resumeInput() { resumeListeners(); }
    void setHudEnabled(bool enabled);
    void showHandAt(eng::Vec2 designPoint);
    void hideHand();
    // Desk icon back, hint hidden, held tool and marker parked, activeTool 0. A tool left on the
    // patient (level 2's scissors) keeps its place with parkHeld false.
    void resetTool(int step, bool parkMarker = true, bool parkHeld = true);
    // Stars, the step's tick, and the tool list after `listDelay` seconds.
    void stepCompleted(int step, float listDelay = 0.0f);
    // Looping effect, started whatever MUSIC is (with music off the effects volume is 0).
    unsigned startLoop(const std::string& file);
    void stopLoop(unsigned id);

    // Names the level's integer members for the automation's state query.
    void exposeFlags(std::initializer_list<std::pair<const char*, int*>> flags);

    eng::Node* node(const std::string& name);
    eng::Sprite* sprite(const std::string& name);

private:
    struct ToolNodes {
        eng::Sprite* deskIcon = nullptr;
        eng::Node* heldTool = nullptr;
        eng::Node* hitMarker = nullptr;
    };

    void buildHud();
    void collapsePopup();
    void resolveTools();
    const ToolNodes* toolNodes(int step) const;
    void pickUp(int step);
    void completeButtonPressed();
    void listCloseTouched();

    LevelTable table_;
    std::vector<ToolNodes> toolNodes_;  // parallel to table_.tools
    std::vector<eng::Sprite*> ticks_;
    std::vector<std::pair<std::string, int*>> flags_;
    bool listClosePending_ = false;
};
