#include "engine_web/page_host.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine_web/gl_renderer.h"
#include "engine_web/web_audio.h"

// clang-format off
EM_JS(void, fc_page_rect, (const char* selector, double* out), {
    var el = document.querySelector(UTF8ToString(selector));
    var r = el ? el.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// What the phone keeps of the canvas's edges (a notch, rounded corners, the home bar) in CSS pixels,
// top, right, bottom, left: the safe-area insets of the page (viewport-fit=cover), read from an
// element padded by them, less the part of the page the canvas does not cover.
EM_JS(void, fc_safe_insets, (const char* selector, double* out), {
    var probe = document.getElementById('safe-area');
    var el = document.querySelector(UTF8ToString(selector));
    var s = probe ? getComputedStyle(probe) : null;
    var px = function(v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n : 0; };
    var r = el ? el.getBoundingClientRect() : { left: 0, top: 0, right: 0, bottom: 0 };
    var w = document.documentElement.clientWidth, h = document.documentElement.clientHeight;
    HEAPF64[(out >> 3) + 0] = s ? Math.max(0, px(s.paddingTop) - r.top) : 0;
    HEAPF64[(out >> 3) + 1] = s ? Math.max(0, px(s.paddingRight) - (w - r.right)) : 0;
    HEAPF64[(out >> 3) + 2] = s ? Math.max(0, px(s.paddingBottom) - (h - r.bottom)) : 0;
    HEAPF64[(out >> 3) + 3] = s ? Math.max(0, px(s.paddingLeft) - r.left) : 0;
});

// One history entry of ours stays on top while the game runs, so the browser's back button (or a
// phone's back gesture) comes to the game as its back key instead of leaving the page. It is pushed
// again after each use, at the next touch, click or key (browsers skip entries pushed without one).
// The back key goes to `host`, the page's host, handed back with the call.
EM_JS(void, fc_history_setup, (void* host), {
    if (Module.fcHistory) { Module.fcHistory.host = host; return; }
    var H = Module.fcHistory = { pushed: false, leaving: false, host: host };
    H.ensure = function() {
        if (H.pushed || H.leaving) return;
        try { history.pushState({ footclinicBack: true }, ""); H.pushed = true; } catch (e) {}
    };
    // Leaves the game the way the browser's back button leaves a page.
    H.leave = function() {
        var steps = H.pushed ? 2 : 1;
        H.pushed = false;
        H.leaving = true;
        history.go(-steps);
        setTimeout(function() { H.leaving = false; }, 1000);
    };
    window.addEventListener('popstate', function(e) {
        if (H.leaving) return;
        if (e.state && e.state.footclinicBack) { H.pushed = true; return; }
        if (!H.pushed) return;
        H.pushed = false;
        if (H.host) Module['_fc_page_back'](H.host);
        H.ensure();
    });
});

// A host that goes leaves the back key to none.
EM_JS(void, fc_history_forget, (void* host), {
    if (Module.fcHistory && Module.fcHistory.host === host) Module.fcHistory.host = 0;
});

EM_JS(void, fc_history_ensure, (), {
    if (Module.fcHistory) Module.fcHistory.ensure();
});
// clang-format on

namespace eng::web {

namespace {

// Takes the key names of the browser's keyboard events. Unknown tells onKey to leave the key to
// the page.
KeyCode mapKey(const char* key) {
    if (!std::strcmp(key, "Escape") || !std::strcmp(key, "Backspace") || !std::strcmp(key, "GoBack") ||
        !std::strcmp(key, "BrowserBack"))
        return KeyCode::Back;
    if (!std::strcmp(key, "ContextMenu"))
        return KeyCode::Menu;
    if (!std::strcmp(key, "Enter"))
        return KeyCode::Enter;
    if (!std::strcmp(key, " "))
        return KeyCode::Space;
    return KeyCode::Unknown;
}

double secondsNow() {
    return emscripten_get_now() / 1000.0;
}

FrameLoopOptions loopOptions(const PageOptions& o) {
    return frameLoopOptions(o, "page: hidden: the game pauses", "page: shown again: the game goes on");
}

}  // namespace

struct PageHost::Impl {
    Director& director;
    PageOptions options;
    FrameLoop loop;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlRenderer> renderer = std::make_unique<GlRenderer>();
    bool contextLost = false;
    DrawList list;
    std::function<void()> frameHook;
    std::function<void()> firstFrameHook;
    bool firstFrameDone = false;
    int bufferW = 0, bufferH = 0;
    // The finger that is touch 0 (-1: none); the mouse is touch 0 while its left button is down.
    long finger = -1;
    bool mouseDown = false;

    Impl(Director& d, PageOptions o)
        : director(d), options(std::move(o)), loop(d, secondsNow, loopOptions(options)) {}

    ~Impl() {
        fc_history_forget(this);
        emscripten_cancel_main_loop();
        emscripten_html5_remove_all_event_listeners();
        if (context > 0)
            emscripten_webgl_destroy_context(context);
    }

    void resize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(options.canvas.c_str(), &cssW, &cssH);
        const double dpr = std::max(1.0, emscripten_get_device_pixel_ratio());
        const int w = std::max(1, static_cast<int>(std::lround(cssW * dpr)));
        const int h = std::max(1, static_cast<int>(std::lround(cssH * dpr)));
        if (w != bufferW || h != bufferH) {
            emscripten_set_canvas_element_size(options.canvas.c_str(), w, h);
            bufferW = w;
            bufferH = h;
        }
        loop.setSurface({static_cast<float>(bufferW), static_cast<float>(bufferH)});
        // In canvas pixels, which are the director's view pixels under fit (the frame is the canvas);
        // the stretch layout, with its bars, puts nothing by the screen's edges.
        SafeInsets insets;
        if (cssW > 0 && cssH > 0) {
            double css[4] = {};
            fc_safe_insets(options.canvas.c_str(), css);
            const double kx = bufferW / cssW, ky = bufferH / cssH;
            insets = {static_cast<float>(css[0] * ky), static_cast<float>(css[1] * kx),
                      static_cast<float>(css[2] * ky), static_cast<float>(css[3] * kx)};
        }
        director.setSafeInsets(insets);
    }

    // The page's CSS pixels (client coordinates) to the screen's points.
    Vec2 toPoint(double clientX, double clientY) const {
        double rect[4] = {};
        fc_page_rect(options.canvas.c_str(), rect);
        const double sx = rect[2] > 0 ? bufferW / rect[2] : 1.0;
        const double sy = rect[3] > 0 ? bufferH / rect[3] : 1.0;
        return loop.surfaceToPoint(
            {static_cast<float>((clientX - rect[0]) * sx), static_cast<float>((clientY - rect[1]) * sy)});
    }

    Vec2 layoutToPage(Vec2 layout) const {
        double rect[4] = {};
        fc_page_rect(options.canvas.c_str(), rect);
        const Vec2 p = loop.layoutToSurface(layout);
        const double sx = bufferW > 0 ? rect[2] / bufferW : 1.0;
        const double sy = bufferH > 0 ? rect[3] / bufferH : 1.0;
        return {static_cast<float>(rect[0] + p.x * sx), static_cast<float>(rect[1] + p.y * sy)};
    }

    void afterInput() {
        if (frameHook)
            frameHook();
    }

    void began(Vec2 point) {
        loop.touchBegan(point);
        afterInput();
    }
    void ended(Vec2 point, bool cancelled) {
        if (cancelled)
            loop.touchCancelled(point);
        else
            loop.touchEnded(point);
        afterInput();
    }

    void key(KeyCode code, bool released) {
        if (released)
            loop.keyReleased(code);
        else
            loop.keyPressed(code);
        afterInput();
    }

    void enterBackground() {
        const bool held = loop.touching();
        finger = -1;
        mouseDown = false;
        loop.enterBackground();
        if (held)
            afterInput();
    }

    void frame() {
        if (frameHook)
            frameHook();
        // On the manual clock moves wait for the frame they belong to.
        if (!options.manualClock && loop.advance() > 0 && frameHook)
            frameHook();
        // On the manual clock the test draws when it looks (advance, draw), not every frame it steps;
        // the title's first frame is drawn as ever.
        if (!options.manualClock || !firstFrameDone)
            draw(false);
    }

    // The frame on view; unless `always`, only when it differs from the one the canvas shows.
    void draw(bool always = true) {
        if (context <= 0 || contextLost)
            return;
        loop.noteScene();
        list.clear();
        director.buildDrawList(list);
        if (!loop.showsNewFrame(list) && !always)
            return;
        emscripten_webgl_make_context_current(context);
        const ScreenFit f = loop.screenFit();
        renderer->setTarget(bufferW, bufferH, f.x, f.y, f.width, f.height);
        renderer->render(list, f.scale);
        if (!firstFrameDone && director.runningScene()) {
            firstFrameDone = true;
            if (firstFrameHook)
                firstFrameHook();
        }
    }

    // --- events ---------------------------------------------------------------------------------
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged)
                continue;
            const Vec2 point = self->toPoint(t.clientX, t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                WebAudio::resumeContext();
                if (self->finger < 0 && !self->mouseDown && !self->loop.inBackground()) {
                    self->finger = t.identifier;
                    self->began(point);
                }
            } else if (t.identifier == self->finger) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    self->loop.touchMoved(point);
                } else {
                    self->finger = -1;
                    self->ended(point, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                }
            }
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            WebAudio::resumeContext();  // browsers count a touch's end as the user's gesture
            fc_history_ensure();
        }
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
            return EM_FALSE;
        const Vec2 point = self->toPoint(e->clientX, e->clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                WebAudio::resumeContext();
                fc_history_ensure();
                if (!self->mouseDown && self->finger < 0 && !self->loop.inBackground()) {
                    self->mouseDown = true;
                    self->began(point);
                }
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEMOVE:
                if (self->mouseDown)
                    self->loop.touchMoved(point);
                return EM_FALSE;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                if (self->mouseDown) {
                    self->mouseDown = false;
                    self->ended(point, false);
                }
                return EM_FALSE;
            default:
                return EM_FALSE;
        }
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        const KeyCode code = mapKey(e->key);
        if (code == KeyCode::Unknown)
            return EM_FALSE;
        WebAudio::resumeContext();
        fc_history_ensure();
        if (!e->repeat && !self->loop.inBackground())
            self->key(code, type == EMSCRIPTEN_EVENT_KEYUP);
        return EM_TRUE;  // Backspace must not go back a page, Space must not scroll
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (e->hidden)
            self->enterBackground();
        else
            self->loop.enterForeground();
        return EM_FALSE;
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
        static_cast<Impl*>(data)->resize();
        return EM_FALSE;
    }

    // A phone may take the GPU away (another app, a long time in the background); the game goes on
    // and is drawn again, its images uploaded anew, once the browser gives the context back.
    static EM_BOOL onContextLost(int, const void*, void* data) {
        auto* self = static_cast<Impl*>(data);
        self->contextLost = true;
        log("page: the WebGL context was lost; drawing waits for it to come back");
        return EM_TRUE;  // asks the browser to restore it
    }

    static EM_BOOL onContextRestored(int, const void*, void* data) {
        auto* self = static_cast<Impl*>(data);
        emscripten_webgl_make_context_current(self->context);
        // The old objects went with the old context; deleting them does nothing.
        self->renderer = std::make_unique<GlRenderer>();
        std::string error;
        if (!self->renderer->init(&error)) {
            log("page: WebGL came back but cannot draw: %s", error.c_str());
            return EM_TRUE;
        }
        self->contextLost = false;
        self->loop.requestDraw();
        log("page: the WebGL context is back");
        return EM_TRUE;
    }

    static void onFrame(void* data) { static_cast<Impl*>(data)->frame(); }
};

extern "C" EMSCRIPTEN_KEEPALIVE void fc_page_back(PageHost::Impl* host) {
    host->key(KeyCode::Back, false);
    host->key(KeyCode::Back, true);
}

PageHost::PageHost(Director& director, PageOptions options)
    : impl_(std::make_unique<Impl>(director, std::move(options))) {}

PageHost::~PageHost() = default;

bool PageHost::open(std::string* error) {
    Impl& m = *impl_;
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.alpha = EM_FALSE;  // an opaque canvas: the bars are black whatever the page is
    attr.depth = EM_FALSE;
    attr.stencil = EM_FALSE;
    attr.antialias = EM_FALSE;
    attr.preserveDrawingBuffer = EM_FALSE;
    attr.majorVersion = 1;
    attr.minorVersion = 0;
    m.context = emscripten_webgl_create_context(m.options.canvas.c_str(), &attr);
    if (m.context <= 0) {
        *error = "this browser cannot draw with WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(m.context);
    if (!m.renderer->init(error))
        return false;
    fc_history_setup(&m);
    m.resize();

    const char* canvas = m.options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
    emscripten_set_touchmove_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
    emscripten_set_touchend_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
    emscripten_set_touchcancel_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
    emscripten_set_mousedown_callback(canvas, &m, EM_TRUE, &Impl::onMouse);
    // Moves and the release anywhere in the window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onKey);
    emscripten_set_visibilitychange_callback(&m, EM_FALSE, &Impl::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_FALSE, &Impl::onResize);
    emscripten_set_webglcontextlost_callback(canvas, &m, EM_FALSE, &Impl::onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, &m, EM_FALSE, &Impl::onContextRestored);
    return true;
}

void PageHost::start() {
    impl_->loop.restartClock();
    emscripten_set_main_loop_arg(&Impl::onFrame, impl_.get(), 0, EM_FALSE);
}

void PageHost::advance(long frames, bool draw) {
    Impl& m = *impl_;
    for (long i = 0; i < frames; ++i) {
        if (!m.loop.running()) {
            m.loop.flushMove();
            continue;
        }
        m.loop.tickOnce();
        if (m.frameHook)
            m.frameHook();
    }
    if (draw)
        m.draw();
}

void PageHost::draw() {
    impl_->draw();
}

Vec2 PageHost::layoutToPage(Vec2 layout) const {
    return impl_->layoutToPage(layout);
}

Vec2 PageHost::pageToLayout(Vec2 page) const {
    const Director& d = impl_->director;
    return d.glToLayout(impl_->toPoint(page.x, page.y));
}

void PageHost::setFrameHook(std::function<void()> hook) {
    impl_->frameHook = std::move(hook);
}

void PageHost::setObserver(FrameLoopObserver* observer) {
    impl_->loop.setObserver(observer);
}

void PageHost::setApplication(Application* app) {
    impl_->loop.setApplication(app);
}

void PageHost::setFirstFrameHook(std::function<void()> hook) {
    impl_->firstFrameHook = std::move(hook);
}

void PageHost::backKey() {
    fc_page_back(impl_.get());
}

bool PageHost::inBackground() const {
    return impl_->loop.inBackground();
}

void PageHost::benchmarkDraw(int frames, double* meanMs, double* medianMs) {
    std::vector<double> times;
    unsigned char pixel[4];
    // A few untimed frames first (shaders and textures made); each frame is ticked, untimed, so
    // particles move on as they would.
    for (int i = -frames / 10 - 1; i < frames; ++i) {
        impl_->loop.tickOnce();
        const double t0 = emscripten_get_now();
        impl_->draw();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the GPU's work
        if (i >= 0)
            times.push_back(emscripten_get_now() - t0);
    }
    double sum = 0;
    for (double t : times) sum += t;
    *meanMs = times.empty() ? 0 : sum / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    *medianMs = times.empty() ? 0 : times[times.size() / 2];
}

}  // namespace eng::web
