// Timed changes of a node. An action ends exactly on its target values. Build them with the functions
// in eng::act and hand them to Node::runAction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called once when the action starts on `target`.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds; returns the seconds of dt left over once the action is done (>= 0), or a
    // negative number while it still runs. Leftover time lets sequences and repeats run without drift.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual double duration() const = 0;  // infinity for repeat-forever
    virtual std::unique_ptr<Action> clone() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

namespace act {

std::unique_ptr<Action> moveTo(float seconds, Vec2 position);
std::unique_ptr<Action> scaleTo(float seconds, float scale);
std::unique_ptr<Action> scaleTo(float seconds, float scaleX, float scaleY);
std::unique_ptr<Action> rotateTo(float seconds, float degrees);
std::unique_ptr<Action> rotateBy(float seconds, float degrees);
// A damped shake of the node's drawn turn (Node::setDrawnTurn), `swings` times each way from
// `degrees`, ending at rest: its box and rotation stay as they are.
std::unique_ptr<Action> wobble(float seconds, float degrees, int swings);
std::unique_ptr<Action> fadeIn(float seconds);
std::unique_ptr<Action> fadeOut(float seconds);
std::unique_ptr<Action> fadeTo(float seconds, uint8_t opacity);
// Shows each image for `delayPerFrame`, `loops` times; ends on the last frame.
std::unique_ptr<Action> animate(std::vector<std::string> frames, float delayPerFrame, int loops = 1);
std::unique_ptr<Action> delay(float seconds);
std::unique_ptr<Action> callFunc(std::function<void()> fn);
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions);
std::unique_ptr<Action> spawn(std::vector<std::unique_ptr<Action>> actions);
std::unique_ptr<Action> repeat(std::unique_ptr<Action> action, int times);
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action);
std::unique_ptr<Action> easeBackIn(std::unique_ptr<Action> action);
std::unique_ptr<Action> easeBackInOut(std::unique_ptr<Action> action);

// sequence(a, b, c) and spawn(a, b) without building the vector by hand.
template <class... A>
std::unique_ptr<Action> sequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> v;
    (v.push_back(std::move(actions)), ...);
    return sequence(std::move(v));
}
template <class... A>
std::unique_ptr<Action> spawn(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> v;
    (v.push_back(std::move(actions)), ...);
    return spawn(std::move(v));
}

}  // namespace act
}  // namespace eng
