/*
 * Reads picture files through SDL into the premultiplied pixels that Cairo expects, and writes
 * pixels out as PNG through Cairo. A failed read or write throws with the file's name.
 */
#include "runtime/display/Image.h"

#include "runtime/core/Text.h"
#include "runtime/display/Canvas.h"

#include <SDL_image.h>

#include <stdexcept>

namespace rv {

Image Image::load(const std::string& file) {
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const SurfacePtr read(IMG_Load(file.c_str()), SDL_FreeSurface);
    const SurfacePtr argb(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                               : nullptr,
                          SDL_FreeSurface);
    // Covers a failed read as well as a failed conversion, since both leave `argb` null.
    if (!argb)
        throw std::runtime_error(format("{}: {}", file, SDL_GetError()));
    Image image({argb->w, argb->h});
    // SDL's rows may be padded, while the image's are exactly four bytes a pixel.
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), argb->w * 4);
    return image;
}

void Image::savePng(const std::string& file) const {
    if (const auto status = cairo_surface_write_to_png(surfaceOf(*this, true).get(), file.c_str()))
        throw std::runtime_error(format("{}: {}", file, cairo_status_to_string(status)));
}

} // namespace rv
