#include "platform/render_pixels.hpp"

#include <algorithm>
#include <cstring>

namespace velmorra::platform {

SurfacePtr makeSurface(int width, int height) {
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                SDL_PIXELFORMAT_ARGB8888)};
    if (s) {
        SDL_FillRect(s.get(), nullptr, 0);
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    }
    return s;
}

SurfacePtr toArgb(SDL_Surface* source) {
    if (source == nullptr) return {};
    SurfacePtr s{SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0)};
    if (s) SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return s;
}

SurfacePtr fromPremultiplied(const unsigned char* cairoData, int width, int height, int stride) {
    SurfacePtr s = makeSurface(width, height);
    if (!s) return s;
    SDL_LockSurface(s.get());
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(cairoData + static_cast<std::ptrdiff_t>(y) * stride);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            std::uint32_t a = p >> 24;
            if (a == 0) {
                dst[x] = 0;
            } else if (a == 255) {
                dst[x] = p;
            } else {
                std::uint32_t r = std::min<std::uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a);
                std::uint32_t g = std::min<std::uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a);
                std::uint32_t b = std::min<std::uint32_t>(255, ((p & 255) * 255 + a / 2) / a);
                dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    SDL_UnlockSurface(s.get());
    return s;
}

void unpremultiply(SDL_Surface* argb) {
    if (argb == nullptr || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(argb->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 0) {
                row[x] = 0;
            } else if (a != 255) {
                std::uint32_t r = std::min<std::uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a);
                std::uint32_t g = std::min<std::uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a);
                std::uint32_t b = std::min<std::uint32_t>(255, ((p & 255) * 255 + a / 2) / a);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    SDL_UnlockSurface(argb);
}

}  // namespace velmorra::platform
