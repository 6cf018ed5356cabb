/*
 * Reads a whole PNG file into memory, checks the size in its header against the caller's limits,
 * and only then allocates a surface for libpng to decode into. Every failure sets *error and
 * returns null, with whatever was allocated released.
 */
#include "png_decode.h"

#include <SDL.h>
#include <png.h>

#include "engine/files.h"

namespace eng::sdl::detail {

namespace {

// Far more than any image of the game; a bigger file is not read into memory.
constexpr size_t kMaxPngFileBytes = 64u << 20;

}  // namespace

SDL_Surface* decodePng(const std::string& path, int maxWidth, int maxHeight, std::string* error) {
    std::string bytes;
    std::string why;
    // An empty reason is reported as a missing file.
    if (readRegularFile(path, kMaxPngFileBytes, &bytes, &why) != FileRead::Ok) {
        *error = why.empty() ? std::string("it is missing") : why;
        return nullptr;
    }
    // The simplified API keeps libpng's messages in image.message instead of printing them.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *error = std::string("libpng: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    // Only the header has been read so far, so a huge image is refused before its pixels take any
    // memory.
    if (image.width > static_cast<png_uint_32>(maxWidth) ||
        image.height > static_cast<png_uint_32>(maxHeight)) {
        *error = "it is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " pixels, larger than the renderer's limit of " + std::to_string(maxWidth) + "x" +
                 std::to_string(maxHeight);
        png_image_free(&image);
        return nullptr;
    }
    // libpng converts palette, grey and 16-bit images to this layout, whose byte order matches
    // RGBA32.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        *error = std::string("no memory for the pixels: ") + SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // Rows are placed by the surface's pitch, which may exceed width * 4.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        *error = std::string("libpng: ") + image.message;
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    png_image_free(&image);
    return surface;
}

}  // namespace eng::sdl::detail
