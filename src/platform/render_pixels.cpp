/*
 * Turns pixels between the forms the drawing needs and keeps a count of destroyed textures per
 * address. The texture deleter feeds that count, and renderer code compares it along with the
 * pointer. The surface helpers end in straight-alpha ARGB8888, with Cairo's pixels and offscreen
 * readbacks divided by their alpha on the way. Both overloads that make scaled textures go through
 * one template, which holds the two textures locked while a callback stretches between them. The
 * last routine samples a texture through an affine map, one output row at a time.
 */
#include "platform/render_pixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace velmorra::platform {

namespace {
// Textures are made and destroyed on the drawing thread only.
std::unordered_map<SDL_Texture*, std::uint64_t>& generations() {
    // Entries are never erased: the count has to outlive the texture, since it matters once SDL
    // hands out the same address again.
    static std::unordered_map<SDL_Texture*, std::uint64_t> known;
    return known;
}
}  // namespace

// Looks up with find, not operator[], so asking about a texture adds no entry. An address not yet
// noted reads 0; after two destructions there it reads 2.
std::uint64_t textureGeneration(SDL_Texture* texture) {
    auto it = generations().find(texture);
    return it == generations().end() ? 0 : it->second;
}

// TextureDeleter calls this before SDL_DestroyTexture. A texture destroyed by any other route must
// be noted by hand, or its successor at that address passes for it.
void noteTextureGone(SDL_Texture* texture) {
    if (texture != nullptr) ++generations()[texture];
}


SurfacePtr makeSurface(int width, int height) {
    // A zero or negative side becomes 1, so the surface can be larger than asked; callers that
    // loop should use their own sizes.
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
    // Runs to the height asked for, not the surface's: with height 0 the surface is 1x1, yet
    // nothing is read from cairoData.
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(cairoData + static_cast<std::ptrdiff_t>(y) * stride);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            std::uint32_t a = p >> 24;
            if (a == 0) {
                // With no alpha the colour cannot be recovered, and the division below would be by
                // zero.
                dst[x] = 0;
            } else if (a == 255) {
                dst[x] = p;
            } else {
                // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128
                // = 128. A channel above its alpha would pass 255 and spill into the neighbouring
                // channel when shifted, hence the min.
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

// Run it once per surface: a second pass divides again, so 128 at alpha 128 would become 255. Null
// or another pixel format is left untouched, without any report.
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

SDL_Rect SheetGrid::frame(int index) const {
    // With 3 columns, index 7 is column 1, row 2. The row is not checked against `rows`, so
    // callers compare the index with frames() first.
    const int column = index % std::max(1, columns), row = index / std::max(1, columns);
    return {static_cast<int>(std::lround(column * frameWidth)), static_cast<int>(std::lround(row * frameHeight)),
            static_cast<int>(std::lround(frameWidth)), static_cast<int>(std::lround(frameHeight))};
}

namespace {
// Scales the texture's pixels into a new streaming texture of `width` x `height` by `stretch`,
// which is given views of the two textures' own pixels.
template <typename Stretch>
TexturePtr scaledInto(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, Stretch&& stretch) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // The query must come before the tests of access and format, which it fills in. Four bytes a
    // pixel is what the 32-bit surface views below rely on.
    if (width < 1 || height < 1 || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_BYTESPERPIXEL(format) != 4) {
        return {};
    }
    TexturePtr copy{SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height)};
    if (!copy) return {};
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &from, &fromPitch) != 0) return {};
    bool scaled = false;
    if (SDL_LockTexture(copy.get(), nullptr, &to, &toPitch) == 0) {
        // The copy is scaled straight into its texture.
        SurfacePtr source{SDL_CreateRGBSurfaceWithFormatFrom(from, w, h, 32, fromPitch, format)};
        // Both surfaces only borrow the locked memory: freeing them frees no pixels, and they must
        // not be used once the textures are unlocked.
        SurfacePtr target{SDL_CreateRGBSurfaceWithFormatFrom(to, width, height, 32, toPitch, format)};
        scaled = source && target && stretch(source.get(), target.get());
        SDL_UnlockTexture(copy.get());
    }
    SDL_UnlockTexture(texture);
    // Reached only after both unlocks; a copy left partly filled is dropped here rather than
    // returned.
    if (!scaled) return {};
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}
}  // namespace

TexturePtr scaledCopyOf(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
    return scaledInto(renderer, texture, width, height, [](SDL_Surface* source, SDL_Surface* target) {
        return SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
    });
}

TexturePtr scaledCopyOf(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const SheetGrid& sheet) {
    if (width < 1 || height < 1 || sheet.columns < 1 || sheet.rows < 1) return {};
    return scaledInto(renderer, texture, width * sheet.columns, height * sheet.rows,
                      [&](SDL_Surface* source, SDL_Surface* target) {
                          for (int i = 0; i < sheet.frames(); ++i) {
                              SDL_Rect from = sheet.frame(i);
                              // For 40x30 frames in 3 columns, frame 4 lands at (40, 30).
                              SDL_Rect to{(i % sheet.columns) * width, (i / sheet.columns) * height, width, height};
                              // Rounding can push a frame over the sheet's edge: two frames 10.5
                              // wide on a 21-pixel sheet put the second at 11 with width 11,
                              // ending at 22. The whole copy is then given up.
                              if (from.w < 1 || from.h < 1 || from.x + from.w > source->w || from.y + from.h > source->h)
                                  return false;
                              // Each frame as the renderer scales it drawn from the sheet: reading
                              // only its own pixels.
                              if (SDL_SoftStretchLinear(source, &from, target, &to) != 0) return false;
                          }
                          return true;
                      });
}

// `source` must lie inside the texture, as it is the only bound on what is read. Every pixel of
// `out` is written, so a buffer holding an older drawing can be reused.
void mapTexels(const void* texels, int texelPitch, bool opaque, const SDL_Rect& source, const TexelMap& map,
               Uint8 alpha, void* out, int outPitch, int width, int height) {
    const double uLo = source.x, uHi = source.x + source.w, vLo = source.y, vHi = source.y + source.h;
    // The pixels x of a row whose centre's coordinate c(x) = k (x + 0.5) + c0 lies in [lo, hi),
    // narrowed from [first, last); a pixel either side of the exact bounds is checked one by one.
    auto narrow = [](double k, double c0, double lo, double hi, int& first, int& last) {
        // The coordinate hardly changes along the row, so the row is wholly in or wholly out, and
        // dividing by k is avoided.
        if (std::abs(k) < 1e-12) {
            if (c0 < lo || c0 >= hi) last = first;
            return;
        }
        // Solves c(x) = lo and c(x) = hi for x. With k = 0.5, c0 = 0 and [2, 10) this gives 3.5
        // and 19.5, so pixels 3 to 20 are kept; the test in the loop then drops 3 (1.75) and 20
        // (10.25).
        double a = (lo - c0) / k - 0.5, b = (hi - c0) / k - 0.5;
        if (a > b) std::swap(a, b);
        // Clamped while still a double, because a small k can give a quotient too large for an
        // int.
        first = std::max(first, static_cast<int>(std::clamp(std::floor(a), -1.0, static_cast<double>(last))));
        last = std::min(last, static_cast<int>(std::clamp(std::ceil(b) + 1, 0.0, static_cast<double>(last))));
    };
    const std::uint32_t opaqueBits = opaque ? 0xFF000000u : 0;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out) +
                                                     static_cast<std::ptrdiff_t>(y) * outPitch);
        const double cy = y + 0.5;
        const double uRow = map.uy * cy + map.u0, vRow = map.vy * cy + map.v0;
        int first = 0, last = width;
        narrow(map.ux, uRow, uLo, uHi, first, last);
        // Narrows what the u axis left, so the span satisfies both axes.
        narrow(map.vx, vRow, vLo, vHi, first, last);
        first = std::clamp(first, 0, width);
        last = std::clamp(last, first, width);
        std::fill(row, row + first, 0u);
        std::fill(row + last, row + width, 0u);
        for (int x = first; x < last; ++x) {
            const double cx = x + 0.5;
            const double u = map.ux * cx + uRow, v = map.vx * cx + vRow;
            // Keeps the truncating casts below within `source`. Written as a negation so that a
            // NaN coordinate is rejected too.
            if (!(u >= uLo && u < uHi && v >= vLo && v < vHi)) {
                row[x] = 0;
                continue;
            }
            const auto* texelRow = reinterpret_cast<const std::uint32_t*>(
                static_cast<const unsigned char*>(texels) + static_cast<std::ptrdiff_t>(v) * texelPitch);
            std::uint32_t p = texelRow[static_cast<int>(u)] | opaqueBits;
            if (alpha != 255) {
                // Rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128. The colours stay as
                // they are because the alpha is straight.
                const std::uint32_t a = ((p >> 24) * alpha + 127) / 255;
                p = (a << 24) | (p & 0xFFFFFF);
            }
            row[x] = p;
        }
    }
}

}  // namespace velmorra::platform
