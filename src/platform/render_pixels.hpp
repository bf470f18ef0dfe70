#pragma once
// Owning handles for SDL's pixels, and the few conversions between Cairo's pixels and SDL's that
// the drawing needs. Every surface handed between our parts is ARGB8888 with straight alpha, the
// one format every SDL renderer (the software one included) blends correctly.

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace velmorra::platform {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// How many times a texture at this address has been destroyed: a new texture SDL makes where an
// old one was is told from it by this, so that what was drawn with the old one is not taken for
// what the new one draws.
std::uint64_t textureGeneration(SDL_Texture* texture);
void noteTextureGone(SDL_Texture* texture);

struct TextureDeleter {
    void operator()(SDL_Texture* t) const {
        noteTextureGone(t);
        SDL_DestroyTexture(t);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A cleared (fully transparent) ARGB8888 surface; null when SDL cannot make one.
SurfacePtr makeSurface(int width, int height);

// Converts any surface to ARGB8888 (a copy); null on failure.
SurfacePtr toArgb(SDL_Surface* source);

// Cairo's ARGB32 is premultiplied; SDL blends straight alpha. `cairoData` has `stride` bytes a row.
SurfacePtr fromPremultiplied(const unsigned char* cairoData, int width, int height, int stride);

// In place, on an ARGB8888 surface whose colours were blended over transparent black (so they are
// premultiplied by its alpha): divides the colours back out.
void unpremultiply(SDL_Surface* argb);

// A sprite sheet's frames: `columns` by `rows` of them, each `frameWidth` by `frameHeight` of the
// sheet's pixels, row by row from its top left.
struct SheetGrid {
    double frameWidth = 0;
    double frameHeight = 0;
    int columns = 1;
    int rows = 1;
    // The sheet's pixels that frame `index` (from 0) takes.
    [[nodiscard]] SDL_Rect frame(int index) const;
    [[nodiscard]] int frames() const { return columns * rows; }
    friend bool operator==(const SheetGrid&, const SheetGrid&) = default;
};

// The pixels of a streaming texture smoothly scaled to `width` x `height`, in the texture's own
// format, as a streaming texture of `renderer` (so that it can be read in turn); null when the
// texture cannot be read (only streaming textures of 32-bit formats can) or SDL cannot make it.
// The scaling is bilinear, as the software renderer's own, so a copy drawn pixel for pixel looks
// as the texture drawn scaled does.
TexturePtr scaledCopyOf(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height);
// For a sprite sheet: each of its frames scaled on its own to `width` x `height`, and laid out as
// in the sheet (frame i at column i % columns, row i / columns of that size), so that a frame
// drawn from its place in the copy takes nothing of its neighbours in.
TexturePtr scaledCopyOf(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const SheetGrid& sheet);

// Where each pixel of a drawing falls on a texture: texel (u, v) = (ux x + uy y + u0, vx x + vy y
// + v0) for the pixel whose centre is (x, y).
struct TexelMap {
    double ux = 1, uy = 0, u0 = 0;
    double vx = 0, vy = 1, v0 = 0;
};
// Draws the `source` part of a 32-bit texture's pixels (`texels`, `texelPitch` bytes a row; no
// alpha channel when `opaque`, every pixel then showing whole) into `out`, `width` x `height`
// ARGB8888 pixels of `outPitch` bytes a row, through `map`: each pixel takes the texel its centre
// falls on, as SDL's software triangles do, and is transparent where its centre falls outside
// `source`; its alpha is multiplied by `alpha` / 255. The pixels' colour channels are where
// ARGB8888 has them (the software renderer's textures are ARGB8888 or RGB888).
void mapTexels(const void* texels, int texelPitch, bool opaque, const SDL_Rect& source, const TexelMap& map,
               Uint8 alpha, void* out, int outPitch, int width, int height);

// Bytes a surface or texture of this size takes, for the caches' budgets.
constexpr std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width > 0 ? width : 0) * static_cast<std::size_t>(height > 0 ? height : 0) * 4;
}

}  // namespace velmorra::platform
