// Synthetic SDL input for tests of the window host.
#include "engine_sdl/test_events.h"

#include <SDL.h>

namespace eng::sdl::test {

namespace {

// Builds zeroed SDL events field by field and pushes them onto SDL's queue, where the next poll
// finds them just as it finds real input. Mouse, key and window events are stamped with the id of
// the window that has keyboard focus, else of the window with id 1, else 0; application and quit
// events carry no window. Nothing is handled at the time of the push, so a test pushes first and
// then runs a frame or a poll.
Uint32 windowId() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w)
        w = SDL_GetWindowFromID(1);
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

void pushMouseButton(int x, int y, bool down, bool leftButton) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = leftButton ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The held flag fills in the button mask and queues no press. The window host goes by its loop's
// own touch state, so a drag has to start with pushMouseButton.
void pushMouseMotion(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushKey(Key key, bool down, bool repeat, bool alt) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    struct Code {
        SDL_Keycode sym;
        SDL_Scancode scancode;
    };
    // In the order of Key.
    constexpr Code kCodes[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK},
        {SDLK_RETURN, SDL_SCANCODE_RETURN},
        {SDLK_a, SDL_SCANCODE_A},
        {SDLK_F11, SDL_SCANCODE_F11},
    };
    // The enum value is the index, with no range check: Key must count up from 0, and a new Key
    // needs its row at the same position.
    const Code& code = kCodes[static_cast<int>(key)];
    e.key.keysym.sym = code.sym;
    e.key.keysym.scancode = code.scancode;
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

// Queues the notice alone: the real window keeps its state, so a test can go through the minimised
// path without a desktop's help.
void pushWindowEvent(WindowChange change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    switch (change) {
        case WindowChange::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowChange::Close:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
    }
    SDL_PushEvent(&e);
}

void pushAppEvent(AppChange change) {
    SDL_Event e{};
    e.type =
        change == AppChange::WillEnterBackground ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace eng::sdl::test
