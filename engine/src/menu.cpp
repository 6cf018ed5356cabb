// Image-button menus: a swallowing touch listener that presses, tracks and activates its items.
#include "engine/menu.h"

#include <algorithm>

#include "deferred.h"
#include "engine/director.h"

namespace eng {

// --- item ----------------------------------------------------------------------------------------------

std::unique_ptr<MenuItemImage> MenuItemImage::create(TextureCache& textures, const std::string& normalImage,
                                                     const std::string& selectedImage, Callback callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->setTextures(textures);
    item->normal_ = normalImage;
    item->selectedImage_ = selectedImage;
    item->callback_ = std::move(callback);
    item->setTexture(normalImage);
    return item;
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling a held item drops its pressed look at once. The menu still remembers it until the
    // touch ends, but itemAt() skips disabled items, so the release does not activate it.
    if (!enabled && selected_)
        setSelected(false);
}

void MenuItemImage::setNormalImage(const std::string& file) {
    normal_ = file;
    if (!selected_) {
        setTexture(file);
    } else {
        // While held, the image on view stays and only the box takes the new image's size. The new
        // image itself appears on release, when setSelected(false) finds that the shown name
        // differs from normal_.
        setContentSize(textures().get(normal_)->size);
    }
}

void MenuItemImage::setSelected(bool selected) {
    selected_ = selected;
    const std::string& want = (selected && !selectedImage_.empty()) ? selectedImage_ : normal_;
    if (imageName() != want)
        setTexture(want);
    // A held button keeps its normal image's box: a pressed image of another size (or a missing one)
    // must not move the edge under the finger and drop the press.
    if (selected_)
        setContentSize(textures().get(normal_)->size);
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_)
        return;
    // A copy: the callback may replace the scene and with it this item.
    Callback cb = callback_;
    cb(this);
}

// --- menu ----------------------------------------------------------------------------------------------

namespace {

bool visibleChain(const Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

}  // namespace

Menu::Menu() {
    TouchListener l;
    l.swallowTouches = true;
    l.began = [this](const Touch& t) {
        if (!enabled_ || !visibleChain(this))
            return false;
        MenuItemImage* item = itemAt(t.getLocation());
        if (!item)
            return false;
        press(item);
        return true;
    };
    l.moved = [this](const Touch& t) { press(itemAt(t.getLocation())); };
    l.ended = [this](const Touch& t) {
        // Read before press(nullptr), which clears pressedId_. The item is also back to its normal
        // look before its callback runs. With A pressed and the finger lifted over B, was is A and
        // itemAt() gives B, so neither is activated.
        MenuItemImage* was = pressedItem();
        press(nullptr);
        if (was && itemAt(t.getLocation()) == was)
            was->activate();
    };
    l.cancelled = [this](const Touch&) { press(nullptr); };
    addTouchListener(std::move(l));
}

std::unique_ptr<Menu> Menu::create() {
    return std::make_unique<Menu>();
}

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item) {
    // All items share z 0, so arrival order decides: where two overlap, the one added later is hit
    // first.
    return addChild(std::move(item), 0);
}

MenuItemImage* Menu::pressedItem() const {
    if (pressedId_ == 0)
        return nullptr;
    // The press is kept as an id, not a pointer, because the item may be removed while held. Node
    // ids start at 1 and are not reused, so 0 means no press and a stale id matches no child.
    for (Node* c : children()) {
        if (c->nodeId() == pressedId_)
            return dynamic_cast<MenuItemImage*>(c);
    }
    return nullptr;
}

void Menu::press(MenuItemImage* item) {
    MenuItemImage* was = pressedItem();
    if (was == item)
        return;
    if (was)
        was->setSelected(false);
    pressedId_ = item ? item->nodeId() : 0;
    if (item)
        item->setSelected(true);
}

MenuItemImage* Menu::itemAt(Vec2 world) {
    // Checked again on every move and release: a menu disabled or hidden during a touch then
    // yields no item, which undoes the press and prevents activation.
    if (!enabled_ || !visibleChain(this))
        return nullptr;
    const Vec2 p = convertToNodeSpace(world);
    const auto& kids = children();
    // Topmost first, as drawn.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        // Children of other types, and disabled or hidden items, are passed over rather than
        // blocking, so an item beneath them can still be hit.
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isEnabled() && item->isVisible() && item->touchBox().containsPoint(p))
            return item;
    }
    return nullptr;
}

}  // namespace eng
