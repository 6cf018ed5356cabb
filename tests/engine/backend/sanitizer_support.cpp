// Sanitizer builds only: Mesa's GL driver leaks a few strings per context and is unloaded before the
// leak check, so LeakSanitizer cannot even name it. Keep the driver loaded for the whole run and tell
// LeakSanitizer that leaks inside it are not ours.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <string>

namespace {

struct KeepMesaLoaded {
    KeepMesaLoaded() {
        void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        if (!egl)
            return;
        dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
        // The DRI drivers live in dri/ next to Mesa's EGL library.
        Dl_info info{};
        void* sym = dlsym(egl, "__egl_Main");
        if (!sym || !dladdr(sym, &info) || !info.dli_fname)
            return;
        std::string dir = info.dli_fname;
        dir = dir.substr(0, dir.rfind('/'));
        dlopen((dir + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
    }
} keepMesaLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n";
}
#endif
