// Menus of image buttons. A menu claims a touch that begins on one of its enabled, visible items and
// swallows it; the item's callback runs when the touch ends on the item it is pressing (the one it
// began on, or the one it last slid onto).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace eng {

class MenuItemImage : public Sprite {
public:
    using Callback = std::function<void(Node* sender)>;
    static std::unique_ptr<MenuItemImage> create(TextureCache& textures, const std::string& normalImage,
                                                 const std::string& selectedImage, Callback callback);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Swaps the image shown when the item is not pressed.
    void setNormalImage(const std::string& file);
    const std::string& normalImage() const { return normal_; }
    // Selected, it shows the selected image in the normal image's box (its size and hit area).
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void activate();
    // The area a finger presses it by, in its parent's space: its box, grown about its centre to at
    // least this size (none by default), so a small button still takes a fingertip.
    void setMinTouchSize(Size size) { minTouch_ = size; }
    Size minTouchSize() const { return minTouch_; }
    Rect touchBox() const { return boundingBox().grownTo(minTouch_); }

private:
    std::string normal_;
    std::string selectedImage_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    Size minTouch_;
};

class Menu : public Node {
public:
    // Items are positioned relative to the menu's position.
    static std::unique_ptr<Menu> create();
    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Menu();

private:
    MenuItemImage* itemAt(Vec2 world);
    // The pressed item, found among the children by id: null once it has been removed.
    MenuItemImage* pressedItem() const;
    void press(MenuItemImage* item);  // null releases
    uint64_t pressedId_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
