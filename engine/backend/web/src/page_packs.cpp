/*
 * Reads a part's progress from the page's script, taking it as 1 without a packProgress hook.
 */
#include "engine_web/page_packs.h"

#include <emscripten.h>

#include <algorithm>

// clang-format off
EM_JS(double, fc_pack_progress, (const char* part), {
    return Module.packProgress ? Module.packProgress(UTF8ToString(part)) : 1;
});
// clang-format on

namespace eng::web {

float PagePacks::progress(const std::string& part) {
    const double p = fc_pack_progress(part.c_str());
    // As a float 0.99999999 would round to 1.0f; the cap keeps unfinished below 1.
    return p >= 1.0 ? 1.0f : std::clamp(static_cast<float>(p), 0.0f, 0.999f);
}

}  // namespace eng::web
