// PNG files to RGBA surfaces through libpng, refusing from the header alone any image larger than
// the renderer can hold, and with libpng's own words for what is wrong in a file.
#pragma once

#include <string>

struct SDL_Surface;

namespace eng::sdl::detail {

// An RGBA32 surface the caller frees, or null with the reason in *error.
SDL_Surface* decodePng(const std::string& path, int maxWidth, int maxHeight, std::string* error);

}  // namespace eng::sdl::detail
