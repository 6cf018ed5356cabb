// The desktop window: SDL events in, the shared frame loop's fixed-step ticks, one drawn frame per
// loop pass.
#include "engine_sdl/window_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine_sdl/sdl_renderer.h"
#include "sanitizer_quirks.h"
#include "scoped_hint.h"

namespace eng::sdl {

namespace {

// Turns SDL events into calls on a FrameLoop and draws the Director's list into an SDL window. A
// frame polls events, runs the frame hook, advances the loop, builds the draw list, presents it if
// the loop finds it new, and then waits for the next tick. WindowHost forwards to an Impl, which
// owns the window, the renderer and what is built on them. open() has to succeed first, because
// without a window a poll reports false and the run ends. The quit flag, set by events or by
// requestQuit(), is checked between these steps and is not cleared again.
KeyCode mapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return KeyCode::Unknown;
    }
}

// Both counts become doubles before the division, as an integer division would leave whole seconds
// only. The starting point is arbitrary, so just differences between two readings mean anything.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

FrameLoopOptions loopOptions(const WindowOptions& o) {
    FrameLoopOptions loop =
        frameLoopOptions(o, "window: minimised or sent to the background: the game pauses",
                         "window: back on screen: the game goes on");
    loop.tickSeconds = o.tickSeconds;
    return loop;
}

}  // namespace

struct WindowHost::Impl {
    // Held by reference: the director must outlive the host.
    Director& director;
    WindowOptions options;
    // Stays below options: members are initialised in the order of their declaration, and the
    // loop's initialiser reads options after the constructor's argument has been moved into it.
    FrameLoop loop;
    // Set once SDL_InitSubSystem has succeeded, so that the destructor does not quit a subsystem
    // this object never started.
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Made at the end of a successful open(), so draw() and readPixels() take its presence as the
    // sign that drawing is possible.
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
    OverlayHook overlay;
    FrameHook frameHook;
    bool quit = false;
    SDL_Keycode windowKey = SDLK_UNKNOWN;  // a full-screen key held down: its release is not the game's
    SDL_Texture* target = nullptr;         // the screen when bars are needed, copied into the window
    int targetW = 0, targetH = 0;

    Impl(Director& d, WindowOptions o)
        : director(d),
          options(std::move(o)),
          loop(d, options.clock ? options.clock : secondsNow, loopOptions(options)) {}

    // Takes things down in the reverse order of their making. The texture has to go before the
    // renderer, because SDL frees a renderer's textures along with it and a later destroy would
    // touch freed memory; the window goes after the renderer that draws into it.
    ~Impl() {
        drawer.reset();
        if (target)
            SDL_DestroyTexture(target);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Calling it again with the window open changes nothing and returns true. On failure the
    // reason is logged and window stays null.
    bool open() {
        if (window)
            return true;
        detail::keepGlDriverLoaded();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("window: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        videoStarted = true;
        // With this hint Android's back button arrives as the key SDLK_AC_BACK, which mapKey turns
        // into Back, instead of leaving the activity.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

        // High DPI lets the drawable have more pixels than the window has units, which is why
        // toPoint() scales mouse positions.
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        if (options.resizable)
            flags |= SDL_WINDOW_RESIZABLE;
        int width = options.width, height = options.height;
        SDL_Rect usable{};
        // When the display's bounds cannot be read, the size asked for is kept.
        if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const Size fitted = fitWindowSize({static_cast<float>(width), static_cast<float>(height)},
                                              {static_cast<float>(usable.w), static_cast<float>(usable.h)});
            width = static_cast<int>(fitted.width);
            height = static_cast<int>(fitted.height);
        }
        // SDL's own choice of renderer is OpenGL first, which would destroy a window made without GL
        // and open another: a flash on the desktop, and a first window gone before anyone could use
        // it. Without GL at all, the window is made plainly and SDL draws in software.
        const bool glFirst = options.renderDriver.empty() || options.renderDriver == "opengl";
        if (glFirst) {
            window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, flags | SDL_WINDOW_OPENGL);
        }
        // Reached with no window in two cases: another driver was named, or the OpenGL window
        // could not be made.
        if (!window) {
            window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, flags);
        }
        if (!window) {
            log("window: cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
            return false;
        }
        if (options.minWidth > 0 && options.minHeight > 0)
            SDL_SetWindowMinimumSize(window, options.minWidth, options.minHeight);
        setIcon();
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        {
            // Naming a render driver switches SDL's command batching off unless asked for explicitly.
            detail::ScopedHint batching(SDL_HINT_RENDER_BATCHING, "1");
            // A pointer, so that the hint is made only for a named driver yet lives to the end of
            // the block, past SDL_CreateRenderer. Both hints are gone again before the software
            // fallback below.
            std::unique_ptr<detail::ScopedHint> driver;
            if (!options.renderDriver.empty()) {
                driver = std::make_unique<detail::ScopedHint>(SDL_HINT_RENDER_DRIVER,
                                                              options.renderDriver.c_str());
            }
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
        }
        if (!renderer) {
            log("window: no accelerated renderer (%s); using software", SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        // The window is destroyed and nulled here, so isOpen() does not report a window that
        // nothing can draw into.
        if (!renderer) {
            log("window: cannot create a renderer: %s", SDL_GetError());
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        drawer = std::make_unique<SdlRenderer>(renderer);
        // A view the caller has set beforehand is kept; the plain one named after the title only
        // fills a gap.
        if (!director.view())
            director.setView(std::make_unique<View>(View{options.title}));
        // Needs the renderer, since drawable() asks it for the size in pixels. The clock is
        // restarted last, after the slow work of opening.
        syncFrameSize();
        loop.restartClock();
        return true;
    }

    // Measured in pixels, not window units; 0x0 as long as there is no renderer.
    Size drawable() const {
        int w = 0, h = 0;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // An icon is optional: a failure to load or scale it is logged and open() carries on without
    // one.
    void setIcon() {
        if (options.iconPath.empty())
            return;
        SDL_Surface* icon = IMG_Load(options.iconPath.c_str());
        if (!icon) {
            log("window: cannot load the icon \"%s\": %s", options.iconPath.c_str(), IMG_GetError());
            return;
        }
        // X takes the icon in one request, and one of 2048x2048 is longer than a request may be:
        // the window would die of it. No desktop shows icons this big anyway.
        constexpr int kMaxIconSide = 512;
        if (icon->w > kMaxIconSide || icon->h > kMaxIconSide) {
            // One scale for both sides keeps the shape: 2048x1024 gives 0.25 and so 512x256. The
            // lower limit of 1 is for thin images: 4000x3 gives 0.128, and a height of 0.384 would
            // be cut to 0.
            const double scale = static_cast<double>(kMaxIconSide) / std::max(icon->w, icon->h);
            const int w = std::max(1, static_cast<int>(icon->w * scale));
            const int h = std::max(1, static_cast<int>(icon->h * scale));
            SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            // Copies colour and alpha as they are. Blending would mix the half-transparent edges
            // with the blank surface and darken them.
            SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_NONE);
            const bool scaled = small && SDL_BlitScaled(icon, nullptr, small, nullptr) == 0;
            if (scaled) {
                log("window: the icon \"%s\" is %dx%d; using it scaled down to %dx%d",
                    options.iconPath.c_str(), icon->w, icon->h, w, h);
            } else {
                log("window: the icon \"%s\" is %dx%d, too big to use, and cannot be scaled (%s); no icon",
                    options.iconPath.c_str(), icon->w, icon->h, SDL_GetError());
            }
            // Freed only now, because both log lines read its size. From here icon names the
            // scaled copy, so the one free at the end serves both paths; when scaling failed,
            // small may be null, which SDL_FreeSurface accepts.
            SDL_FreeSurface(icon);
            icon = small;
            if (!scaled) {
                SDL_FreeSurface(small);
                return;
            }
        }
        // SDL makes its own copy of the icon, so the surface can be freed straight after.
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    // The director's frame follows the window's shape; the loop keeps the screen on view whole.
    void syncFrameSize() { loop.setSurface(drawable()); }

    ScreenFit fit() const { return loop.screenFit(); }

    // Window coordinates to the screen's points: to the drawable's pixels, then through the screen's
    // place in it.
    Vec2 toPoint(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Size d = drawable();
        // A window 800 units wide with a drawable of 1600 pixels gives 2, so x 100 becomes pixel
        // 200. A window reporting no size gets 1 instead of a division by zero.
        const float sx = ww > 0 ? d.width / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? d.height / static_cast<float>(wh) : 1.0f;
        return loop.surfaceToPoint({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }

    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so the test against
    // 0 holds for either kind of full screen.
    bool fullscreen() const {
        return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    // Does nothing when the window is already in the wanted state. The frame size is synced at
    // once, so the caller need not wait for SDL's size event to be polled.
    void setFullscreen(bool on) {
        if (!window || on == fullscreen())
            return;
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            log("window: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
        syncFrameSize();
    }

    // F11 and Alt+Enter belong to the window, not the game.
    static bool isFullscreenKey(const SDL_KeyboardEvent& k) {
        const SDL_Keycode sym = k.keysym.sym;
        // KMOD_ALT matches the left and the right Alt. Enter without Alt is not caught here and
        // goes on to the game.
        return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
    }

    // Keys that mapKey does not know stop here and never reach the loop. Several keys can share a
    // code: Escape and Backspace both arrive as Back, so the loop cannot tell them apart.
    void key(bool pressed, SDL_Keycode sym) {
        const KeyCode code = mapKey(sym);
        if (code == KeyCode::Unknown)
            return;
        if (pressed)
            loop.keyPressed(code);
        else
            loop.keyReleased(code);
    }

    void handle(const SDL_Event& ev) {
        switch (ev.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                loop.enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                loop.enterForeground();
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        syncFrameSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        loop.enterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimised window can also come back maximised, so this counts as a return
                    // to the foreground too.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        loop.enterForeground();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The left button acts as a single finger. A press during a touch is ignored, and
                // so are moves and releases without one, which keeps the loop's calls in the order
                // began, moved, ended; plain hovering sends nothing.
                if (ev.button.button == SDL_BUTTON_LEFT && !loop.touching())
                    loop.touchBegan(toPoint(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (loop.touching())
                    loop.touchMoved(toPoint(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && loop.touching())
                    loop.touchEnded(toPoint(ev.button.x, ev.button.y));
                break;
            case SDL_KEYDOWN:
                if (isFullscreenKey(ev.key)) {
                    // Kept so that the matching release is swallowed. For Alt+Enter with Alt let
                    // go first, Alt's release maps to Unknown and is dropped, then Enter's release
                    // equals windowKey and clears it; without this the game would get a release of
                    // Enter with no press.
                    windowKey = ev.key.keysym.sym;
                    // A key held down repeats, and toggling on each repeat would flip the window
                    // back and forth.
                    if (!ev.key.repeat)
                        toggleFullscreen();
                } else if (!ev.key.repeat) {
                    key(true, ev.key.keysym.sym);
                }
                break;
            case SDL_KEYUP:
                // The window's key comes up without Alt when Alt was let go first: still the window's.
                if (ev.key.keysym.sym == windowKey)
                    windowKey = SDLK_UNKNOWN;
                else
                    key(false, ev.key.keysym.sym);
                break;
            default:
                break;
        }
    }

    // The screen into the window: straight when it fills the drawable, else through a texture of the
    // screen's size copied between black bars.
    void render(bool listBuilt = false) {
        // runFrame() has already built the list to compare it and passes true; other callers need
        // a fresh one.
        if (!listBuilt)
            buildList();
        const ScreenFit f = fit();
        const Size d = drawable();
        // A fit of 1920x1080 at x 0, y 60 in a drawable of 1920x1200 does not fill it, so the
        // texture way is taken and leaves bars of 60 pixels above and below.
        const bool filled = f.x == 0 && f.y == 0 && f.width == static_cast<int>(d.width) &&
                            f.height == static_cast<int>(d.height);
        // The tests run left to right, so ensureTarget() is not asked for a texture with an empty
        // side. If no texture can be had, the list is drawn straight into the window at the same
        // scale.
        if (filled || f.width <= 0 || f.height <= 0 || !ensureTarget(f.width, f.height)) {
            drawer->render(list, f.scale);
            return;
        }
        SDL_SetRenderTarget(renderer, target);
        drawer->render(list, f.scale);
        // The window must be the target again before the clear, or the clear would wipe the screen
        // just drawn into the texture. The whole window turns black and the copy then covers all
        // but the bars.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect dst{f.x, f.y, f.width, f.height};
        SDL_RenderCopy(renderer, target, nullptr, &dst);
    }

    // Keeps the texture while the size stays the same, so a new one is made only after the fit
    // changes. After a failure target is null, and the next call tries again.
    bool ensureTarget(int w, int h) {
        if (target && targetW == w && targetH == h)
            return true;
        if (target)
            SDL_DestroyTexture(target);
        // Nulled at once because the two failure returns below leave it as it is; a stale pointer
        // would be destroyed a second time later.
        target = nullptr;
        if (!SDL_RenderTargetSupported(renderer))
            return false;
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) {
            log("window: no %dx%d render target (%s); drawing without bars", w, h, SDL_GetError());
            return false;
        }
        targetW = w;
        targetH = h;
        return true;
    }

    void draw(bool listBuilt = false) {
        if (!drawer)
            return;
        render(listBuilt);
        SDL_RenderPresent(renderer);
    }

    // The three outputs are written only on success; on failure the caller's values stay
    // untouched.
    bool readPixels(int* width, int* height, std::vector<uint8_t>* rgba) {
        if (!drawer)
            return false;
        render();
        const Size d = drawable();
        const int w = static_cast<int>(d.width), h = static_cast<int>(d.height);
        // The cast comes first so that the product is worked out in size_t and not in int.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        // Read before the present, since the back buffer's contents are not defined after it. On
        // little-endian machines ABGR8888 puts the bytes in memory in the order R, G, B, A.
        const bool ok =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) == 0;
        SDL_RenderPresent(renderer);
        if (!ok) {
            log("window: cannot read the window's pixels: %s", SDL_GetError());
            return false;
        }
        *width = w;
        *height = h;
        *rgba = std::move(pixels);
        return true;
    }

    void waitForNextTick() {
        // With a clock supplied by the caller, time is the caller's affair and no real time is
        // spent sleeping.
        if (options.clock)
            return;
        if (!loop.running()) {
            // While the loop is not running, this sleeps up to 50 ms but wakes for an event. The
            // null argument leaves that event in the queue for the next poll.
            SDL_WaitEventTimeout(nullptr, 50);
            return;
        }
        const double remaining = loop.untilNextTick();
        // SDL_Delay may sleep longer than asked, so a millisecond is held back: 0.0165 s left
        // gives 15.5, cut to 15 ms. With 2 ms or less left it does not sleep at all.
        if (remaining > 0.002)
            SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
    }

    // Empties the queue even after an event has set quit, and reports the quit only then. With no
    // window, or once quit is set, it returns false and leaves the queue alone.
    bool pollEvents() {
        if (!window || quit)
            return false;
        loop.noteScene();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            handle(ev);
            loop.requestDraw();  // input, or the window uncovered or resized
        }
        return !quit;
    }

    bool runFrame() {
        if (!pollEvents())
            return false;
        if (frameHook)
            frameHook();
        // The frame hook may have called requestQuit(); the frame then ends without a tick or a
        // drawing.
        if (quit)
            return false;
        loop.advance();
        if (drawer) {
            // The list is built before it is known whether it will be drawn, because
            // showsNewFrame() judges by it. An unchanged frame is not presented, so vsync does not
            // hold the loop back and the wait below sets the pace.
            buildList();
            if (loop.showsNewFrame(list))
                draw(true);
        }
        waitForNextTick();
        return !quit;
    }

    // The screen on view's draw list, with the host's overlay on top.
    void buildList() {
        loop.noteScene();
        // The list is a member used again for each frame; without this the last frame's entries
        // would be drawn too.
        list.clear();
        director.buildDrawList(list);
        if (overlay)
            overlay(list);
    }
};

// Shrinks a wanted size to fit the usable area and keeps its shape; it does not enlarge. If either
// size leaves nothing to work with, the wanted size comes back unchanged, which also keeps zero
// out of the divisions.
Size fitWindowSize(Size wanted, Size usable) {
    // Usable bounds leave out panels but not the window's own title bar and borders.
    const double room_w = usable.width - 32.0, room_h = usable.height - 64.0;
    const double w = wanted.width, h = wanted.height;
    if (room_w <= 0 || room_h <= 0 || w <= 0 || h <= 0)
        return wanted;
    // The width is limited by itself, by the room across, and by the width that goes with the
    // room's height. For 1920x1080 in a usable 1920x1040 the room is 1888x976; the limits are
    // 1920, 1888 and 1735.1, so the width is 1735 and the height 975.
    const double width = std::floor(std::min({w, room_w, room_h * w / h}));
    return {static_cast<float>(width), static_cast<float>(std::floor(width * h / w))};
}

WindowHost::WindowHost(Director& director, WindowOptions options)
    : impl_(std::make_unique<Impl>(director, std::move(options))) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs for deleting it.
WindowHost::~WindowHost() = default;

bool WindowHost::open() {
    return impl_->open();
}

bool WindowHost::isOpen() const {
    return impl_->window != nullptr;
}

// Returns once a frame reports false: at a quit, or at once when no window is open.
int WindowHost::run() {
    while (impl_->runFrame()) {
    }
    return 0;
}

bool WindowHost::runFrame() {
    return impl_->runFrame();
}

// For callers with a frame of their own. runFrame() uses Impl's poll directly and so does without
// the flush.
bool WindowHost::pollEvents() {
    const bool running = impl_->pollEvents();
    impl_->loop.flushMove();  // the caller runs a frame per call: it gets that frame's move
    return running;
}

// Sets the flag without queuing an event: a frame under way stops at its next check, and later
// polls return false.
void WindowHost::requestQuit() {
    impl_->quit = true;
}

bool WindowHost::quitRequested() const {
    return impl_->quit;
}

void WindowHost::setOverlay(OverlayHook hook) {
    impl_->overlay = std::move(hook);
}

void WindowHost::setInputFilter(InputFilter filter) {
    impl_->loop.setInputFilter(std::move(filter));
}

void WindowHost::setObserver(FrameLoopObserver* observer) {
    impl_->loop.setObserver(observer);
}

void WindowHost::setApplication(Application* app) {
    impl_->loop.setApplication(app);
}

void WindowHost::setFrameHook(FrameHook hook) {
    impl_->frameHook = std::move(hook);
}

Size WindowHost::drawableSize() const {
    return impl_->drawable();
}

// Takes window units, while drawableSize() answers in pixels, so the two can differ on a high-DPI
// display. Sizes of zero or less are ignored.
void WindowHost::setWindowSize(int width, int height) {
    if (!impl_->window || width <= 0 || height <= 0)
        return;
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->syncFrameSize();
}

ScreenFit WindowHost::screenFit() const {
    return impl_->fit();
}

Size WindowHost::screenPoints() const {
    return impl_->loop.screenPoints();
}

void WindowHost::setFullscreen(bool on) {
    impl_->setFullscreen(on);
}

bool WindowHost::isFullscreen() const {
    return impl_->fullscreen();
}

bool WindowHost::readPixels(int* width, int* height, std::vector<uint8_t>* rgba) {
    return impl_->readPixels(width, height, rgba);
}

// Empty before open() has made a renderer, or when SDL cannot describe it.
std::string WindowHost::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0)
        return {};
    return info.name;
}

// Has no effect before open(), which takes the title from the options.
void WindowHost::setTitle(const std::string& title) {
    if (impl_->window)
        SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool WindowHost::inBackground() const {
    return impl_->loop.inBackground();
}

// Builds the list anew and presents it without asking the loop whether anything changed; does
// nothing until open() has succeeded.
void WindowHost::draw() {
    impl_->draw();
}

// Null until open() has succeeded. The host keeps ownership, so the pointer must not be used after
// the host is gone.
SdlRenderer* WindowHost::renderer() {
    return impl_->drawer.get();
}

}  // namespace eng::sdl
