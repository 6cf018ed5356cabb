// The game in a web page: a WebGL canvas that fills the window, the browser's frame loop at a fixed
// step, the first finger (or the left mouse button) as touch 0 at most one move a frame, Escape and
// Backspace and the browser's back button as the back key, and the page hidden or shown as
// background and foreground. The screen on view is drawn whole, scaled and centred between bars;
// each new screen lays itself out for the page's shape, clamped to the shapes the game supports.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/frame_loop.h"
#include "engine/geometry.h"
#include "engine/screen_fit.h"

namespace eng::web {

struct PageOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas
    float narrowestShape = 9.0f / 16.0f;
    float widestShape = 3.0f / 4.0f;
    // Frames run only when advance() asks (tests); otherwise by the page's clock.
    bool manualClock = false;
    int maxCatchUpSteps = 4;
};

class PageHost {
public:
    PageHost(Director& director, PageOptions options = {});
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Makes the WebGL context and the renderer, sizes the canvas and listens to the page. False with
    // a reason when the browser has no WebGL.
    bool open(std::string* error);
    // Starts the page's frame loop; returns at once (the browser calls back).
    void start();

    // Runs n frames now and draws (the manual clock's way forward; works on either clock), unless
    // `draw` is false: a test stepping between touches draws only when it looks.
    void advance(long frames, bool draw = true);
    // Draws the screen now.
    void draw();
    // A layout point (what the automation's `node` reports) in the page's CSS pixels.
    Vec2 layoutToPage(Vec2 layout) const;
    // A point of the page (CSS pixels) as the layout point a touch there lands on.
    Vec2 pageToLayout(Vec2 page) const;

    // Called once per frame before the ticks, and after every input event.
    void setFrameHook(std::function<void()> hook);
    // Hears the input that reaches the director, background, foreground and new frame sizes (not owned).
    void setObserver(FrameLoopObserver* observer);
    // The game's application, told when the page is hidden and shown again.
    void setApplication(Application* app);
    // Called once, after the first frame with a screen on it has been drawn.
    void setFirstFrameHook(std::function<void()> hook);

    // The back key as the page delivers it (keys and the browser's back button come through here).
    void backKey();
    bool inBackground() const;
    // Runs `frames` frames, timing only the drawing of each (to the end of the GPU's work): the
    // mean and median in milliseconds.
    void benchmarkDraw(int frames, double* meanMs, double* medianMs);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::web
