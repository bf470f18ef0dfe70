#pragma once
// Draws the stage tree onto an SDL_Renderer: every leaf a textured quad under its full affine
// transform, so nested groups, fractional anchors, separate x and y scale and rotation (with the
// shear a rotated child of a non-uniformly scaled group gets) come out as the engine computes them
// for touches. Shapes and texts are rasterised once, at the pixel scale they are shown at, and kept
// as textures; an unchanged frame does no Cairo or Pango work at all.
//
// A node's mask is its picture centred on (mask.x, mask.y) of the node's own coordinates, scaled
// by mask.xScale/yScale; nothing of the node shows outside it. The mask's alpha cuts, or, for a mask
// with no transparency at all (a grey picture), its brightness: white shows, black hides.
//
// A group's clip box cuts it and everything in it. While the group stands square to the output
// (moved and scaled, flipped at most) the cut is the renderer's own clip rectangle, whole pixels
// with the box's edges rounded to the nearest, nested clips intersected; a turned or sheared
// group is drawn offscreen and cut to its box exactly, its edges smoothed, as masks are. Drawing
// or capturing an object inside clipped groups cuts it to their boxes too (for those that are
// turned, to the square box around them on the stage).
//
// Works on a hardware renderer in a window and on the software renderer over an SDL_Surface with
// no display, which is how the tests and the driver draw.

#include <SDL.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.hpp"
#include "engine/ports.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_shapes.hpp"
#include "platform/render_texture_cache.hpp"
#include "platform/text_pango.hpp"

namespace velmorra::platform {

class SdlRenderer final : public engine::Renderer {
public:
    struct Options {
        // For the shapes', texts' and labels' textures (pictures are the ImageCache's).
        std::size_t textureBudget = std::size_t{48} << 20;
        // The empty box a missing picture shows as.
        engine::Color missingOutline{1, 0, 1, 1};
        // Touch areas, when outlined for the driver's screenshots.
        engine::Color areaOutline{1, 0.9, 0, 1};
        // On the software renderer, pictures drawn at another size than their own, square to the
        // output, are drawn from a copy pre-scaled to the size they are shown at (kept by the
        // image cache) once they stay at one size: scaling a picture on the processor every frame
        // is what costs there, and on a window larger than the stage every picture is shown
        // scaled up. Off: scaled every frame, for comparison.
        bool scaledCopies = true;
        // On the software renderer, whose output keeps its pixels from one frame to the next, a
        // frame redraws only where what it draws differs from the frame before (nothing at all
        // when nothing moved by a pixel), with the same pixels a whole redraw gives. Off: every
        // frame is drawn whole, for comparison.
        bool partialFrames = true;
        // On the software renderer, a picture, text or shape drawn turned or sheared is turned on
        // the processor into a copy of the box it covers, drawn 1:1 and kept while it stands,
        // sampling its texels as SDL's software triangles do at a fraction of their cost. Off:
        // drawn with SDL's triangles, for comparison.
        bool turnedCopies = true;
    };

    // Draws with `renderer`, which must outlive this object (destroy this first: it gives back
    // every texture it and the image cache made for that renderer).
    SdlRenderer(SDL_Renderer* renderer, ImageCache& images, PangoText& text);
    SdlRenderer(SDL_Renderer* renderer, ImageCache& images, PangoText& text, Options options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }

    // Stage units to pixels of the output, as the caller fits the stage to the window.
    // A new scale (the window resized) lets go of the pictures' pre-scaled copies and of the
    // texts and shapes rasterised for the old one: none of them would be drawn again.
    void setStageTransform(const engine::Affine& stageToPixels);
    [[nodiscard]] const engine::Affine& stageTransform() const { return stage_; }

    // Clears the output to `background` and draws `root` where it stands on the stage (with its
    // parents' transforms and alphas, when it has parents); then the touch areas, when outlined.
    // Answers false when the output already held exactly that frame and nothing was drawn.
    bool drawFrame(const engine::Node& root, engine::Color background = {0, 0, 0, 1});
    // The part of the output the last frame drew again, in pixels (all of it for a whole frame).
    [[nodiscard]] std::size_t pixelsRedrawn() const { return redrawn_; }
    // The next frame is drawn whole: the output may no longer hold the last one (a window's
    // surface made anew, or shown again after being covered).
    void redrawWhole() { drawnValid_ = false; }
    // Draws over what the output holds already.
    void draw(const engine::Node& node);

    // Outlines every object that takes touches now, with its name beside it, after each frame.
    void setOutlineTouchAreas(bool on) { outlineAreas_ = on; }
    [[nodiscard]] bool outlinesTouchAreas() const { return outlineAreas_; }
    void drawTouchAreas(const engine::Node& root);

    // The whole output as drawn so far, into a PNG file (any path of the file system). Call it
    // before presenting: a window's back buffer is undefined afterwards.
    bool screenshot(const std::string& file);

    // The node as shown, on a transparent background, kept in the image cache; answers its key.
    // Its imageSize is its box in stage units, so an Image of that size shows it 1:1. What the
    // node's own clip or a clipped parent's cuts away is left out of the box.
    std::optional<std::string> capture(const engine::Node& node) override;
    // The node alone, on a transparent background, as a PNG in the documents or temporary folder.
    bool saveAsPng(const engine::Node& node, const std::string& path, engine::BaseDir base) override;
    // A capture's pixels leave the image cache.
    void release(const std::string& capturePath) override { images_.removePicture(capturePath); }

    // For the tests of caching: shapes rasterised so far, and the textures held.
    [[nodiscard]] std::size_t rasterCount() const { return rasters_; }
    [[nodiscard]] const TextureCache& textures() const { return cache_; }

private:
    struct Target {
        SDL_Texture* texture = nullptr;  // null: the renderer's own output
        int width = 0;
        int height = 0;
        std::optional<SDL_Rect> clip;    // what clipped groups leave of it now
    };

    // One thing a frame draws on the output, with all that decides its pixels.
    struct Drawn {
        enum class Kind { Copy, Geometry, Fill, Offscreen } kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        SDL_Rect from{};
        SDL_FRect to{};
        int flip = 0;
        Uint8 alpha = 255;
        bool blended = true;
        SDL_Color color{};
        std::vector<float> geometry;
        std::optional<SDL_Rect> clip;
        SDL_Rect bounds{};   // the output's pixels it may change, its clip applied
        bool exact = false;  // drawn pixel for pixel: the same pixels however it is clipped
        bool operator==(const Drawn& o) const;
    };
    void note(Drawn d, const engine::Box& reach);
    // The rectangles to draw again, from what this frame draws and the last one drew.
    std::vector<SDL_Rect> damage() const;
    void drawRoot(const engine::Node& root);

    void drawNode(const engine::Node& node, const engine::Affine& parent, double parentAlpha);
    void drawContent(const engine::Node& node, const engine::Affine& m, double alpha);
    void drawChildren(const engine::Group& group, const engine::Affine& m, double alpha);
    void drawClipped(const engine::Group& group, const engine::Affine& m, double alpha);
    void drawLeaf(const engine::Leaf& leaf, const engine::Affine& m, double alpha);
    void drawPicture(const engine::Leaf& leaf, const engine::Affine& m, double alpha);
    void drawText(const engine::Text& text, const engine::Affine& m, double alpha);
    void drawShape(const ShapeSpec& shape, const engine::Affine& m, double alpha);
    // On the software renderer, a text's or shape's texture (`key`, `width` x `height` pixels)
    // shown square to the output at another size than its own: drawn from a copy scaled to the
    // pixels it fills, made by `raster` and kept beside it, once that size has held two frames
    // running (a scale tween makes none), as pictures are. False when it is to be drawn as it is.
    bool drawPrescaled(const std::string& key, int width, int height, const engine::Box& local,
                       const engine::Affine& m, double alpha, const std::function<SurfacePtr()>& raster);
    void drawMasked(const engine::Node& node, const engine::Affine& m, double alpha);
    void drawSolidRect(const engine::Box& box, const engine::Paint& paint, const engine::Affine& m, double alpha);
    void drawQuad(SDL_Texture* texture, const SDL_Rect& source, int textureWidth, int textureHeight,
                  const engine::Box& local, const engine::Affine& m, double alpha, bool opaque = false,
                  bool prescaled = false);
    // On the software renderer: a picture, text or shape turned or sheared, drawn through a copy
    // turned on the processor (see turnedCopy); false when its texture cannot be read there.
    bool drawTurned(SDL_Texture* texture, const SDL_Rect& source, const engine::Box& local, const engine::Affine& m,
                    Uint8 alpha);
    [[nodiscard]] bool turnsOnProcessor(SDL_Texture* texture) const;
    void drawGeometry(SDL_Texture* texture, const std::array<engine::Vec2, 4>& corners,
                      const std::array<SDL_FPoint, 4>& uv, const std::array<SDL_Color, 4>& colours);
    void drawOutline(const std::vector<engine::Vec2>& pixels, engine::Color color);
    void drawLabel(const std::string& name, engine::Vec2 at);

    // Renders a node on its own into pixels; `area` is set to its box in stage units.
    SurfacePtr renderAlone(const engine::Node& node, engine::Box& area);
    // Runs `draw` into a fresh transparent target of that size and reads it back (straight alpha).
    template <typename Draw>
    SurfacePtr renderOffscreen(int width, int height, Draw&& draw);

    [[nodiscard]] bool visibleOnTarget(const engine::Box& local, const engine::Affine& m) const;
    // What may be drawn on the current target: all of it, or what the clips leave.
    [[nodiscard]] engine::Box drawableArea() const;
    // Sets the current target's clip rectangle (none: the whole target).
    void applyClip(const std::optional<SDL_Rect>& clip);
    // The box, on the output, that the clipped groups above a node leave (none when unclipped).
    [[nodiscard]] std::optional<engine::Box> parentsClip(const engine::Node& node) const;
    void refreshOutputSize();

    SDL_Renderer* renderer_;
    ImageCache& images_;
    PangoText& text_;
    Options options_;
    TextureCache cache_;
    engine::Affine stage_{};
    bool software_ = false;
    bool outlineAreas_ = false;
    std::vector<Target> targets_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t rasters_ = 0;
    // What the last frame drew, and this one's plan; the copies the plan chose for pictures.
    std::vector<Drawn> drawn_;
    std::vector<Drawn> planned_;
    bool planning_ = false;
    bool drawnValid_ = false;
    engine::Color drawnBackground_{};
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    std::unordered_map<const engine::Leaf*, std::optional<ImageCache::ScaledCopy>> frameCopies_;
    // Turned copies, each with all that decides its pixels. SDL's software triangles cost many
    // times a plain copy of the same pixels, so on the software renderer a turned picture is
    // turned on the processor into a copy of the box it covers, drawn 1:1: once a frame when it
    // turns, never again while it stands (and once for every part of a frame drawn in parts).
    struct Turned {
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        SDL_Rect source{};
        engine::Box local{};
        engine::Affine m{};
        Uint8 alpha = 255;
        SDL_Rect at{};  // on the target
        TexturePtr copy;
        std::uint64_t frame = 0;  // the last one that drew it
    };
    std::vector<Turned> turned_;
    // The size each text's or shape's texture was last drawn at, for its scaled copy.
    struct Asked {
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, Asked> askedSizes_;
    std::uint64_t frame_ = 0;
    bool useFrameCopies_ = false;
    bool sizedScaledBudget_ = false;  // the copies' budget was set from the window's size
    std::size_t redrawn_ = 0;
};

}  // namespace velmorra::platform
