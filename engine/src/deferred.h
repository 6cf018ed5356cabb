// Deferred destruction for the frame loop and input dispatch: a callback may remove the very node (or
// replace the very scene) whose code is running, so removed nodes wait until the outermost guard ends.
#pragma once

#include <memory>

namespace eng {

class Node;
class TextureCache;

namespace detail {

class DeferGuard {
public:
    DeferGuard();
    ~DeferGuard();
    DeferGuard(const DeferGuard&) = delete;
    DeferGuard& operator=(const DeferGuard&) = delete;
};

// Destroys the node now, or when the outermost guard ends if one is alive.
void retire(std::unique_ptr<Node> node);

}  // namespace detail
}  // namespace eng
