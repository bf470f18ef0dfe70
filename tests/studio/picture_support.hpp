#pragma once
// Reading back the pictures the studio makes, with the same decoder the game loads them with.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace studio_test {

struct Picture {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    bool has_alpha = false;             // the file itself carries an alpha channel
    std::vector<std::uint32_t> argb;    // row by row

    [[nodiscard]] std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    [[nodiscard]] int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    [[nodiscard]] int red(int x, int y) const { return static_cast<int>((at(x, y) >> 16) & 0xff); }
    [[nodiscard]] int green(int x, int y) const { return static_cast<int>((at(x, y) >> 8) & 0xff); }
    [[nodiscard]] int blue(int x, int y) const { return static_cast<int>(at(x, y) & 0xff); }
    // How far apart two pixels are, the largest difference of a channel.
    [[nodiscard]] int distance(const Picture& other, int x, int y) const {
        int d = 0;
        for (int shift : {0, 8, 16, 24}) {
            int a = static_cast<int>((at(x, y) >> shift) & 0xff), b = static_cast<int>((other.at(x, y) >> shift) & 0xff);
            d = std::max(d, a > b ? a - b : b - a);
        }
        return d;
    }
};

inline Picture decode_picture(const std::string& bytes) {
    Picture p;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        p.error = IMG_GetError();
        return p;
    }
    p.has_alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        p.error = SDL_GetError();
        return p;
    }
    p.width = argb->w;
    p.height = argb->h;
    p.argb.resize(static_cast<std::size_t>(p.width) * p.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + p.width, p.argb.begin() + static_cast<std::ptrdiff_t>(y) * p.width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    p.ok = true;
    return p;
}

}  // namespace studio_test
