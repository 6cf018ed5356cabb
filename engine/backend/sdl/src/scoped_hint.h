// An SDL hint set over any environment value for one scope, then put back as it was.
#pragma once

#include <SDL.h>

#include <string>

namespace eng::sdl::detail {

class ScopedHint {
public:
    ScopedHint(const char* name, const char* value) : name_(name) {
        const char* old = SDL_GetHint(name);
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        SDL_SetHintWithPriority(name, value, SDL_HINT_OVERRIDE);
    }
    ~ScopedHint() {
        if (hadOld_) {
            SDL_SetHintWithPriority(name_, old_.c_str(), SDL_HINT_OVERRIDE);
        } else {
            SDL_ResetHint(name_);
        }
    }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace eng::sdl::detail
