// Bitmap resources (PNG files built into the binary) decoded into surfaces, and PNG screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/Drawing.h"
#include "platform/sdl/Screen.h"

namespace platform {

// Returns null when the resource cannot be decoded; otherwise the pixels are copied, so the SDL
// image is freed here.
std::unique_ptr<Surface> load_bitmap(std::string_view name) {
    SDL_Surface* image = sdl::decode_png_resource("BITMAP", std::string(name));
    if (image == nullptr) return nullptr;
    auto surface = std::make_unique<Surface>(image->w, image->h);
    SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        // The pitch counts bytes and may exceed width * 4, so rows are stepped on a byte pointer
        // before the cast.
        const auto* in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
        uint32_t* out = surface->row(y);
        // Clears the top byte, leaving colour only: 0xFF112233 becomes 0x00112233.
        for (int x = 0; x < image->w; ++x) out[x] = in[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
    return surface;
}

std::unique_ptr<Surface> load_bitmap(int id) { return load_bitmap(std::to_string(id)); }

bool save_png(const Surface& surface, const char* path) {
    if (surface.width() == 0 || surface.height() == 0 || path == nullptr) return false;
    // The view borrows the surface's pixels without copying, so the surface must outlive it; the
    // cast is only there because SDL takes a non-const pointer.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(surface.data()), surface.width(),
                                           surface.height(), 32, surface.width() * 4, SDL_PIXELFORMAT_RGB888);
    if (view == nullptr) return false;
    bool saved = IMG_SavePNG(view, path) == 0;
    SDL_FreeSurface(view);
    return saved;
}

}  // namespace platform
