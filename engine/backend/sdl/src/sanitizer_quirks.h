// What sanitizer builds need around Mesa's GL driver; no-ops in ordinary builds.
#pragma once

namespace eng::sdl::detail {

// Mesa's driver leaks a few strings per GL context and is unloaded before the leak check, so
// LeakSanitizer cannot name it to let it be. Keeping it loaded lets the suppressions match.
void keepGlDriverLoaded();

}  // namespace eng::sdl::detail
