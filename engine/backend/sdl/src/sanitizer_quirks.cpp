// What sanitizer builds need around Mesa's GL driver; no-ops in ordinary builds.
#include "sanitizer_quirks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <string>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n";  // SDL talks to the session bus on X11
}
#endif

namespace eng::sdl::detail {

void keepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const char* lib : {"libGLX_mesa.so.0", "libglapi.so.0"}) dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!egl)
        return;
    // The DRI drivers live in dri/ next to Mesa's EGL library.
    Dl_info info{};
    void* sym = dlsym(egl, "__egl_Main");
    if (!sym || !dladdr(sym, &info) || !info.dli_fname)
        return;
    std::string dir = info.dli_fname;
    dir = dir.substr(0, dir.rfind('/'));
    dlopen((dir + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
#endif
}

}  // namespace eng::sdl::detail
