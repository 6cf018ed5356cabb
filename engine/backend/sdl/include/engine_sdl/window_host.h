// The desktop window: opens a portrait, resizable window, runs the shared frame loop at a fixed
// step, turns the mouse into touch 0 (one move a frame at most, like a touch screen) and
// Escape/Backspace/AC Back into the back key, and reports minimise and restore to the application as
// background and foreground. The screen on view is drawn whole at any window size, scaled uniformly
// and centred between bars; the director's frame follows the window's shape, clamped to the shapes
// the game supports, so each new screen lays itself out for the window. F11 or Alt+Enter toggles
// full screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/frame_loop.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/screen_fit.h"
#include "engine_sdl/sdl_renderer.h"

namespace eng::sdl {

struct WindowOptions {
    std::string title = "footclinic";
    std::string iconPath;  // a PNG for the window's icon; empty: the system's default
    int width = 600;       // window size in screen units; the drawable may be larger on high-DPI screens
    int height = 800;
    int minWidth = 270;  // the window cannot be made smaller than this
    int minHeight = 360;
    // The shapes (width / height) a new screen may be laid out for; a window outside them gets bars.
    float narrowestShape = 9.0f / 16.0f;
    float widestShape = 3.0f / 4.0f;
    bool fitToDisplay = false;  // shrink, keeping the shape, when the display's usable area is smaller
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    std::string renderDriver;  // SDL render driver name ("opengl", "software"); empty: SDL's choice
    int maxCatchUpSteps = 4;   // ticks per frame at most when the loop falls behind; the rest is dropped
    // The loop's clock, in seconds; empty: SDL's performance counter. The window waits for the next
    // tick only on its own clock: a given one is moved by its owner (a test), not by waiting.
    FrameLoop::Clock clock;
    // Seconds of one tick; 0: the director's frame interval. A test on its own clock may step the
    // game exactly as a script does.
    double tickSeconds = 0.0;
};

// The window size that fits `usable` (a display's usable area) with room for the window's frame,
// keeping the shape of `wanted`; `wanted` itself when it already fits or `usable` is unknown.
Size fitWindowSize(Size wanted, Size usable);

using HostInput = eng::HostInput;

class WindowHost {
public:
    explicit WindowHost(Director& director, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Creates the window and renderer and gives the director its frame size (and a view when it has
    // none). False, with a log line, when no window could be made.
    bool open();
    bool isOpen() const;

    // Runs frames until the window closes or requestQuit(); returns 0.
    int run();
    // One pass of the loop: events, the ticks that are due, one drawn frame. False once quitting.
    bool runFrame();
    // Handles pending events only (for programs that drive frames themselves), the mouse's last move
    // among them delivered once at the end. False once quitting.
    bool pollEvents();
    void requestQuit();
    bool quitRequested() const;

    // Appends the host's own quads after the scene's (drawn on top, in GL points like the scene).
    using OverlayHook = std::function<void(DrawList& list)>;
    void setOverlay(OverlayHook hook);
    // Sees every input event first; returning true keeps it from the director.
    using InputFilter = std::function<bool(const HostInput& event)>;
    void setInputFilter(InputFilter filter);
    // Hears the input that reaches the director, background, foreground and new frame sizes (not owned).
    void setObserver(FrameLoopObserver* observer);
    // The game's application, told when the window goes to the background and comes back.
    void setApplication(Application* app);
    // Called once per loop pass before the ticks (automation, timers of the host's own).
    using FrameHook = std::function<void()>;
    void setFrameHook(FrameHook hook);

    Size drawableSize() const;
    // Resizes the window (screen units); the director's frame follows the new shape.
    void setWindowSize(int width, int height);
    // Where the screen on view is drawn in the drawable, and its size in design points.
    ScreenFit screenFit() const;
    Size screenPoints() const;
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // Draws a frame and returns the drawable's pixels, bars included (RGBA, origin top left). False
    // without a window or when the renderer cannot read back.
    bool readPixels(int* width, int* height, std::vector<uint8_t>* rgba);
    std::string rendererName() const;
    void setTitle(const std::string& title);
    bool inBackground() const;
    // Draws one frame now without ticking (used after a resize, and handy for tools).
    void draw();
    // The renderer in use (null before open), e.g. for its per-frame statistics.
    SdlRenderer* renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
