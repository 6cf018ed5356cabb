// Menus of image buttons: placement at the visible centre, press and release, enable and disable,
// the selected image, normal-image swaps and the sender handed to the callback.
#include "engine/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"
#include "engine/action.h"

namespace {

using coretest::CoreTest;

class MenuTest : public CoreTest {
protected:
    MenuTest() {
        director.setFrameSize({1080, 1920});  // visible 576x1024: the centre is (288, 512)
        director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        auto scene = eng::Scene::create();
        layer = scene->addChild(eng::Layer::create());
        auto m = eng::Menu::create();
        m->setPosition(288, 512);  // the visible centre
        menu = m.get();
        button = menu->addItem(
            eng::MenuItemImage::create(director.textures(), "button.png", "button_down.png",
                                       [this](eng::Node* sender) { senders.push_back(sender); }));
        button->setPosition(-200, 300);  // design point (88, 812); the image is 100x50
        layer->addChild(std::move(m), 9);
        director.runWithScene(std::move(scene));
    }
    eng::Layer* layer = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* button = nullptr;
    std::vector<eng::Node*> senders;
};

TEST_F(MenuTest, ItsItemsStandRelativeToIt) {
    EXPECT_EQ(eng::Menu::create()->position(), eng::Vec2(0, 0));
    EXPECT_EQ(menu->contentSize(), eng::Size(0, 0));
    const eng::Vec2 world = button->convertToWorldSpace({50, 25});
    EXPECT_NEAR(world.x, 88, 1e-3);
    EXPECT_NEAR(world.y, 812, 1e-3);
}

TEST_F(MenuTest, PressShowsTheSelectedImageAndReleaseCallsBackWithTheSender) {
    director.touchBegan(1, eng::Vec2(88, 812));
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->imageName(), "button_down.png");
    EXPECT_TRUE(senders.empty()) << "nothing happens until the touch ends";
    director.touchEnded(1, eng::Vec2(90, 800));
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->imageName(), "button.png");
    EXPECT_EQ(senders, (std::vector<eng::Node*>{button}));
}

// The corner is at (88 - 50, 812 - 25) = (38, 787) and belongs to the button; one point further
// left the tap no longer counts, so the size stays at 1.
TEST_F(MenuTest, TouchOnTheEdgeOfTheButtonCounts) {
    tap(1, 38, 787);  // bottom-left corner of the 100x50 image
    EXPECT_EQ(senders.size(), 1u);
    tap(1, 37, 787);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, DraggingOffTheButtonCancelsThePress) {
    director.touchBegan(1, eng::Vec2(88, 812));
    director.touchMoved(1, eng::Vec2(300, 300));
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->imageName(), "button.png");
    director.touchEnded(1, eng::Vec2(300, 300));
    EXPECT_TRUE(senders.empty());
    // And back on again before lifting.
    director.touchBegan(2, eng::Vec2(88, 812));
    director.touchMoved(2, eng::Vec2(300, 300));
    director.touchMoved(2, eng::Vec2(80, 810));
    EXPECT_TRUE(button->isSelected());
    director.touchEnded(2, eng::Vec2(80, 810));
    EXPECT_EQ(senders.size(), 1u);
}

// Each of the four switches is turned back on before the next is tried, so each is tested alone.
// The last tap shows that nothing was left switched off.
TEST_F(MenuTest, DisabledItemsHiddenItemsAndDisabledMenusIgnoreTouches) {
    button->setEnabled(false);
    tap(1, 88, 812);
    EXPECT_TRUE(senders.empty());
    button->setEnabled(true);

    button->setVisible(false);
    tap(1, 88, 812);
    EXPECT_TRUE(senders.empty());
    button->setVisible(true);

    menu->setEnabled(false);
    tap(1, 88, 812);
    EXPECT_TRUE(senders.empty());
    menu->setEnabled(true);

    menu->setVisible(false);
    tap(1, 88, 812);
    EXPECT_TRUE(senders.empty());
    menu->setVisible(true);

    tap(1, 88, 812);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, DisablingWhilePressedReleasesTheButton) {
    director.touchBegan(1, eng::Vec2(88, 812));
    button->setEnabled(false);
    EXPECT_FALSE(button->isSelected());
    director.touchEnded(1, eng::Vec2(88, 812));
    EXPECT_TRUE(senders.empty());
}

TEST_F(MenuTest, NormalImageSwapChangesWhatShowsWhenNotPressed) {
    button->setNormalImage("button_off.png");
    EXPECT_EQ(button->imageName(), "button_off.png");
    EXPECT_EQ(button->normalImage(), "button_off.png");
    director.touchBegan(1, eng::Vec2(88, 812));
    EXPECT_EQ(button->imageName(), "button_down.png");
    director.touchEnded(1, eng::Vec2(88, 812));
    EXPECT_EQ(button->imageName(), "button_off.png");
}

TEST_F(MenuTest, SwappingTheNormalImageWhilePressedShowsAfterRelease) {
    director.touchBegan(1, eng::Vec2(88, 812));
    button->setNormalImage("button_off.png");
    EXPECT_EQ(button->imageName(), "button_down.png");
    director.touchEnded(1, eng::Vec2(88, 812));
    EXPECT_EQ(button->imageName(), "button_off.png");
}

TEST_F(MenuTest, ItemsMovedByActionsAreHitWhereTheyAre) {
    // The settings pop-up: a button slides from under the settings button to its own place.
    auto* home = menu->addItem(eng::MenuItemImage::create(director.textures(), "button.png", "button.png",
                                                          [this](eng::Node* s) { senders.push_back(s); }));
    home->setPosition(-200, 300);
    home->setEnabled(false);
    home->runAction(eng::act::moveTo(0.5f, {-200, 200}));
    home->setEnabled(true);
    frames(30);
    tap(1, 88, 712);
    EXPECT_EQ(senders, (std::vector<eng::Node*>{home}));
}

TEST_F(MenuTest, CallbackThatReplacesTheSceneIsSafe) {
    eng::Director* d = &director;
    int built = 0;
    auto* go = menu->addItem(
        eng::MenuItemImage::create(director.textures(), "button.png", "button.png", [d, &built](eng::Node*) {
            ++built;
            d->replaceScene(eng::Scene::create(), 0.0f);  // destroys this menu at once
        }));
    go->setPosition(0, 0);
    tap(1, 288, 512);
    EXPECT_EQ(built, 1);
    frames(2);
    tap(1, 288, 512);
    EXPECT_EQ(built, 1);
}

TEST_F(MenuTest, MissingButtonImageGivesAZeroSizeItemThatTakesNoTouch) {
    coretest::LogLines log;
    auto* ghost =
        menu->addItem(eng::MenuItemImage::create(director.textures(), "no_button.png", "no_button.png",
                                                 [this](eng::Node* s) { senders.push_back(s); }));
    ghost->setPosition(100, 100);
    EXPECT_EQ(ghost->contentSize(), eng::Size(0, 0));
    EXPECT_EQ(log.count("no_button.png"), 1);
    tap(1, 300, 300);
    EXPECT_TRUE(senders.empty());
}

}  // namespace

// The press belongs to the item it began on: lifting over another item without passing over it first
// fires nothing, and an item removed while pressed is never touched again.
TEST_F(MenuTest, ReleaseFiresOnlyTheItemThatIsPressed) {
    auto* other =
        menu->addItem(eng::MenuItemImage::create(director.textures(), "button.png", "button_down.png",
                                                 [this](eng::Node* s) { senders.push_back(s); }));
    other->setPosition(100, 300);  // design point (388, 812)
    director.touchBegan(1, eng::Vec2(88, 812));
    director.touchEnded(1, eng::Vec2(388, 812));
    EXPECT_TRUE(senders.empty());
    EXPECT_FALSE(button->isSelected());
    EXPECT_FALSE(other->isSelected());

    director.touchBegan(2, eng::Vec2(88, 812));
    menu->removeChild(button);
    auto* late =
        menu->addItem(eng::MenuItemImage::create(director.textures(), "button.png", "button_down.png",
                                                 [this](eng::Node* s) { senders.push_back(s); }));
    late->setPosition(-200, 300);  // where the removed button was
    director.touchMoved(2, eng::Vec2(300, 300));
    director.touchEnded(2, eng::Vec2(88, 812));
    EXPECT_TRUE(senders.empty()) << "the new item was never pressed";
    EXPECT_FALSE(late->isSelected());
    tap(3, 88, 812);
    EXPECT_EQ(senders, (std::vector<eng::Node*>{late}));
}

// The pressed image may be smaller than the normal one, or missing: the button keeps the normal
// image's box while it is held, so a finger sliding on it does not drop the press.
TEST_F(MenuTest, PressedImageOfAnotherSizeKeepsTheButtonsBox) {
    for (const char* pressedImage : {"frame_a.png", "no_such_pressed.png"}) {
        SCOPED_TRACE(pressedImage);
        coretest::LogLines log;
        senders.clear();
        auto* item = menu->addItem(eng::MenuItemImage::create(
            director.textures(), "button.png", pressedImage, [this](eng::Node* s) { senders.push_back(s); }));
        item->setPosition(100, -300);  // design point (388, 212); the normal image is 100x50
        director.touchBegan(1, eng::Vec2(430, 230));
        EXPECT_TRUE(item->isSelected());
        EXPECT_EQ(item->imageName(), pressedImage);
        EXPECT_EQ(item->contentSize(), eng::Size(100, 50));
        for (float x : {431.0f, 432.0f, 433.0f}) {
            director.touchMoved(1, eng::Vec2(x, 230));
            EXPECT_TRUE(item->isSelected()) << "moved to x " << x;
        }
        director.touchEnded(1, eng::Vec2(433, 230));
        EXPECT_EQ(senders, (std::vector<eng::Node*>{item}));
        EXPECT_EQ(item->contentSize(), eng::Size(100, 50));
        menu->removeChild(item);
    }
}
