// Touch and key events, and the listeners a node registers for them.
#pragma once

#include <functional>

#include "engine/geometry.h"

namespace eng {

struct Touch {
    int id = 0;
    Vec2 location;  // GL coordinates (design points, y up), as the host's loop found it

    Vec2 getLocation() const { return location; }
};

enum class KeyCode {
    Unknown,
    Back,  // Escape, Backspace and the Android back key all arrive as this
    Menu,
    Enter,
    Space,
};

// One-by-one touch listener. `began` claims the touch by returning true; `moved` and `ended` then go to
// the claiming listener only. A swallowing listener that claims a touch stops it from reaching others.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallowTouches = false;
};

struct KeyListener {
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

}  // namespace eng
