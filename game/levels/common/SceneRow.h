// A level's scene as one table of rows, built in order by LevelLayer, and the handles its step code
// reaches the nodes through. A row says only what differs from the default node: a sprite (or, for
// a ".plist", a particle effect) at its design point, visible, opaque, scaled by the design factors,
// anchored at its centre, a child of the layer. The step code reaches a node through the handle of
// its name, declared once with that name (a group's nodes named after it from 1):
//   LEVEL_NODES(eng::Sprite, 2, thorn);                                  // in the level's class
//   {.name = "thorn1", .image = "L1_kata_01.png", .at = {300, 375}},    // its row: thorn[0]
// Every handle must be filled by exactly one row, and every node must fit its handle; both are
// checked once the scene is built (LEVEL_ASSERT).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"

class LevelLayer;

// Where a handle is declared, for the message when no row binds it: the builtins, as default
// arguments, give the declaring line (the web build's C++ library has no source_location).
struct DeclaredAt {
    const char* file = "";
    int line = 0;
};

// The nodes every level shares, placed by a marker row where the level's layout puts them. The
// tool list and the level-complete frame a level does not place come after its rows; the hint and
// the hand always come last, once the tools are known.
enum class SharedRows { None, Patient, ToolList, CompletePanel };

// One or more handles of a level: registered with the layer when the level is made, filled by the
// rows that bind them, complete when every slot holds its node.
class NodeSlots {
public:
    NodeSlots(const NodeSlots&) = delete;
    NodeSlots& operator=(const NodeSlots&) = delete;

    // The slot the row `rowName` fills: the handle's own name, or a group's followed by a number from
    // 1 (one past the group's end is still its slot, for the message); -1: none of these.
    int slotOf(const std::string& rowName) const;
    // The row `rowName` hands its node to slot `index`.
    void take(eng::Node* node, int index, const std::string& rowName);
    bool complete() const;
    const DeclaredAt& declaredAt() const { return where_; }

protected:
    NodeSlots(LevelLayer* owner, const char* name, int count, bool group, DeclaredAt where);
    ~NodeSlots() = default;
    // False, storing nothing, when the node is not of the handle's type.
    virtual bool put(int index, eng::Node* node) = 0;
    virtual const eng::Node* at(int index) const = 0;

private:
    std::string name_;
    int count_;
    bool group_;
    DeclaredAt where_;
};

// One node of a level, by its type, named after its member: `LEVEL_NODE(eng::Sprite, tweezersTool);`
template <class T>
class Handle final : public NodeSlots {
public:
    Handle(LevelLayer* owner, const char* name, const char* file = __builtin_FILE(),
           int line = __builtin_LINE())
        : NodeSlots(owner, name, 1, false, {file, line}) {}
    operator T*() const { return node_; }
    T* operator->() const { return node_; }
    T* get() const { return node_; }

private:
    bool put(int, eng::Node* node) override { return (node_ = dynamic_cast<T*>(node)) != nullptr; }
    const eng::Node* at(int) const override { return node_; }
    T* node_ = nullptr;
};

// A numbered group (germ1 .. germ6 as germ[0] .. germ[5]): `LEVEL_NODES(eng::Sprite, 6, germ);`
template <class T, size_t N>
class Handles final : public NodeSlots {
public:
    Handles(LevelLayer* owner, const char* name, const char* file = __builtin_FILE(),
            int line = __builtin_LINE())
        : NodeSlots(owner, name, static_cast<int>(N), true, {file, line}) {}
    T* operator[](size_t i) const { return nodes_[i]; }
    static constexpr size_t size() { return N; }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

private:
    bool put(int index, eng::Node* node) override {
        return (nodes_[index] = dynamic_cast<T*>(node)) != nullptr;
    }
    const eng::Node* at(int index) const override { return nodes_[index]; }
    std::array<T*, N> nodes_{};
};

// A level class's handle, its member and its nodes' name written once.
#define LEVEL_NODE(Type, member) \
    Handle<Type> member {        \
        this, #member            \
    }
#define LEVEL_NODES(Type, count, member) \
    Handles<Type, count> member {        \
        this, #member                    \
    }

struct SceneRow {
    std::string name;                      // the node's name in the scene graph, after its member
    std::string image;                     // a sprite's image, or a particle effect's ".plist"
    eng::Vec2 at;                          // design point; in a child row, a point of its parent
    int z = 0;                             // z-order; rows of equal z draw in table order
    bool hidden = false;                   // made invisible
    uint8_t opacity = 255;                 //
    eng::Vec2 scale{1, 1};                 // times the design factors (a particle effect: times designScaleY)
    std::optional<eng::Vec2> anchor;       // unset: the centre
    std::string parent;                    // an earlier row's name; empty: the layer
    bool foot = false;                     // draws the patient's foot or leg: dressed for patient 2
    SharedRows shared = SharedRows::None;  // a marker: the shared nodes built here, the rest unused

    bool particles() const { return image.size() >= 6 && image.compare(image.size() - 6, 6, ".plist") == 0; }
};
