// Synthetic SDL input for tests of the window host, so tests need no SDL headers of their own.
// Lives in the engine_sdl_test_events library, not in engine_sdl.
#pragma once

namespace eng::sdl::test {

enum class Key { Escape, Backspace, AcBack, Return, Letter, F11 };
enum class WindowChange { Minimized, Restored, Close };
enum class AppChange { WillEnterBackground, DidEnterForeground };

// Window coordinates, origin top left. `held` is whether the left button is down during a motion.
void pushMouseButton(int x, int y, bool down, bool leftButton = true);
void pushMouseMotion(int x, int y, bool held);
void pushKey(Key key, bool down, bool repeat = false, bool alt = false);
void pushWindowEvent(WindowChange change);
void pushAppEvent(AppChange change);
void pushQuit();

}  // namespace eng::sdl::test
