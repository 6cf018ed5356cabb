// The game's application object: the host that made it calls it when launching and when the app
// goes to the background or comes back.
#pragma once

namespace eng {

// Bits the game asks of the drawing surface before it is created.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    virtual bool onLaunched() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

}  // namespace eng
