#pragma once
// Pictures from the resource, documents and temporary folders, decoded once and kept within a byte
// budget, least recently used first out. Captured pictures join them under a key of their own
// ("capture:3"), so an engine::Image shows a capture exactly as it shows a file.
//
// A picture is held once: as decoded pixels until it is first drawn, as its texture after that.
// The pixels of a file are let go as its texture is made (the world map's nine pictures would
// otherwise take twice their 100 MiB) and decoded again only for what needs them on the CPU (a
// mask) or once the textures are dropped. A capture keeps its pixels: it has no file to decode.
// For the software renderer a picture shown at another size than its own may also have a copy
// pre-scaled to the size it is shown at (`scaledCopy`), within a budget of the copies' own.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ports.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::platform {

struct ImageDirs {
    std::filesystem::path resources;
    std::filesystem::path documents;
    std::filesystem::path temporary;
};

class ImageCache final : public engine::ImageSource {
public:
    using Log = std::function<void(const std::string&)>;
    // Two or three scenes' pictures: a place and the close-ups around it stay decoded. A walk
    // through every scene stays under 150 MiB with it (see the benchmarks).
    static constexpr std::size_t kDefaultBudget = std::size_t{48} << 20;
    // Pictures from outside the game's own folder (downloads, postcards) that are larger are not
    // decoded: their header is read first. A postcard is a screen, the notice picture smaller.
    static constexpr std::uint32_t kOutsideSideLimit = 8192;
    static constexpr std::uint64_t kOutsidePixelLimit = std::uint64_t{4096} * 4096;

    explicit ImageCache(ImageDirs dirs, std::size_t budgetBytes = kDefaultBudget, Log log = {});
    ~ImageCache() override;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The natural size: pixels for a file, stage units for a capture. Nothing when it is missing.
    [[nodiscard]] std::optional<engine::Size> imageSize(const std::string& path, engine::BaseDir base) override;

    // The decoded ARGB8888 pixels, or null when missing. Valid until the next call that loads. A
    // picture already drawn is decoded again for this, and keeps its pixels from then on.
    [[nodiscard]] SDL_Surface* surface(const std::string& path, engine::BaseDir base);
    // A picture as the renderer draws it: its texture for that renderer (made on first use), its
    // natural size, its pixel size, and whether it is wholly opaque (drawn without blending then).
    struct Picture {
        SDL_Texture* texture = nullptr;
        engine::Size size{};
        int pixelWidth = 0;
        int pixelHeight = 0;
        bool opaque = false;
    };
    // Nothing when missing. The texture is valid until the next call that loads.
    [[nodiscard]] std::optional<Picture> picture(SDL_Renderer* renderer, const std::string& path, engine::BaseDir base);

    // A drawn picture's copy pre-scaled to `width` x `height` pixels, smaller or larger than the
    // picture, for a renderer that scales on the processor (the software one): there a picture
    // drawn scaled costs many times what it costs drawn pixel for pixel, and on a window larger
    // than the stage every picture shown at its natural size is scaled up. One copy a picture,
    // for the size it was last drawn at:
    // - asked for again at that size, the copy is drawn (a hit);
    // - asked for at another size, the copy goes. One is made only once the picture is asked for
    //   twice running at one size, so that a zoom or a growing button, whose size changes every
    //   frame, makes none and is drawn scaled as before;
    // - the copies together stay within a budget of their own, the least recently drawn going
    //   first but none drawn in the current frame; where a copy cannot fit, the picture is
    //   drawn scaled;
    // - a copy goes with its picture's texture (evicted, dropped or made anew).
    // The picture's texture for this renderer must have been asked for first (`picture`), and be
    // a streaming one. Nothing when there is no copy to draw: the caller draws the picture.
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    [[nodiscard]] std::optional<ScaledCopy> scaledCopy(SDL_Renderer* renderer, const std::string& path,
                                                       engine::BaseDir base, int width, int height);
    // The same for a sprite sheet whose frames are drawn at `width` x `height`: its copy holds
    // every frame scaled to that size, laid out as in the sheet (see scaledCopyOf), so one copy
    // serves the whole animation. Its size is the whole copy's.
    [[nodiscard]] std::optional<ScaledCopy> scaledCopy(SDL_Renderer* renderer, const std::string& path,
                                                       engine::BaseDir base, int width, int height,
                                                       const SheetGrid& sheet);
    static constexpr std::size_t kDefaultScaledBudget = std::size_t{32} << 20;
    [[nodiscard]] std::size_t scaledBytesUsed() const { return scaledBytes_; }
    [[nodiscard]] std::size_t scaledBudget() const { return scaledBudget_; }
    void setScaledBudget(std::size_t bytes);
    // Frees every copy and forgets the sizes asked for, for when the window's scale changes: no
    // copy made for the old one would be drawn again, and each waits for its size to settle anew.
    void dropScaledCopies();
    // Copies held now, and made so far (for the tests of their rules).
    [[nodiscard]] std::size_t scaledCopies() const;
    [[nodiscard]] std::size_t scaledCopiesMade() const { return scaledMade_; }

    // Where a path lies on disk; nothing for a path that could climb out of its folder.
    [[nodiscard]] std::optional<std::filesystem::path> resolve(const std::string& path, engine::BaseDir base) const;
    // Paths come from saved files too: no absolute paths, no ".." segments, nothing empty.
    [[nodiscard]] static bool isSafePath(std::string_view path);

    // Keeps a picture made at run time (a capture) under a new key and answers it. `size` is what
    // imageSize answers, whatever the pixel size. Such pictures are never evicted; remove them.
    std::string addPicture(SurfacePtr pixels, engine::Size size);
    void removePicture(const std::string& key);
    [[nodiscard]] static bool isPictureKey(std::string_view path);

    // Paths asked for and not found (or unsafe), each once, in the order first seen since the last
    // clearMissing(). A path asked for again through imageSize after a clear is listed again;
    // drawing a known missing picture does not list it again.
    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }
    void clearMissing();

    // Starts a frame. Nothing used since the frame before the last one began is evicted: neither
    // what those two frames drew (a cross-fade draws it again), nor what was measured since (the
    // next scene's create, whose pictures a cross-fade first draws a frame later, after a frame at
    // alpha 0), nor what this frame draws. The budget is overrun instead (the nine pictures of the
    // world map are more than it), so that a scene change or a frame never decodes a picture
    // twice. What is no longer kept so goes then, beyond the budget. Without frames, the budget
    // alone rules.
    void nextFrame();

    // Forgets every texture, for when their renderer goes away. Captures keep their pixels; files
    // keep their size and are decoded again when next drawn.
    void dropTextures();

    [[nodiscard]] std::size_t decodeCount() const { return decodes_; }
    [[nodiscard]] std::size_t bytesUsed() const { return bytes_; }
    [[nodiscard]] std::size_t budget() const { return budget_; }
    void setBudget(std::size_t bytes);
    // True while the picture is held, as pixels or as a texture (for the tests of eviction).
    [[nodiscard]] bool isLoaded(const std::string& path, engine::BaseDir base) const;

private:
    struct Entry {
        SurfacePtr surface;
        TexturePtr texture;
        SDL_Renderer* textureOwner = nullptr;
        engine::Size size{};
        int pixelWidth = 0;
        int pixelHeight = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        bool pinned = false;  // a capture: never evicted, and its pixels are never let go
        bool missing = false;
        bool opaque = false;
        // The pre-scaled copy, and the size the picture was last asked for scaled to.
        TexturePtr scaled;
        int scaledWidth = 0;
        int scaledHeight = 0;
        std::uint64_t scaledUse = 0;
        int askedWidth = 0;
        int askedHeight = 0;
        // For a sprite sheet's copy: its frames (none: the picture whole).
        std::optional<SheetGrid> scaledSheet;
        std::optional<SheetGrid> askedSheet;
    };
    std::optional<ScaledCopy> scaledCopyFor(SDL_Renderer* renderer, const std::string& path, engine::BaseDir base,
                                            int width, int height, const std::optional<SheetGrid>& sheet);

    static std::string keyOf(const std::string& path, engine::BaseDir base);
    Entry* find(const std::string& path, engine::BaseDir base, bool listMissingAgain);
    // Decodes the file into `e.surface` (and its opacity); false when it cannot be read.
    bool decode(Entry& e, const std::string& path, engine::BaseDir base);
    // Gives the entry its pixels again if they were let go; false (and listed missing) on failure.
    bool ensurePixels(Entry& e, const std::string& path, engine::BaseDir base);
    void noteMissing(const std::string& path);
    void account(Entry& e);
    void evict(const Entry* keep);
    void dropScaled(Entry& e);
    // Frees copies, least recently drawn first, until `bytes` more fit; false when they cannot.
    bool makeRoomForScaled(std::size_t bytes, bool spareThisFrame);

    ImageDirs dirs_;
    std::size_t budget_;
    Log log_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t keepFrom_ = UINT64_MAX;  // entries used at or after this tick stay
    std::uint64_t frameBefore_ = 0;        // the tick the frame before the current one began at
    std::uint64_t frameStart_ = 0;         // the tick the current frame began at
    std::size_t decodes_ = 0;
    std::size_t scaledBudget_ = kDefaultScaledBudget;
    std::size_t scaledBytes_ = 0;
    std::size_t scaledMade_ = 0;
    std::vector<TexturePtr> retired_;  // copies dropped in the frame that drew them
    int nextPicture_ = 1;
    std::vector<std::string> missing_;
    std::unordered_set<std::string> listed_;
    std::unordered_set<std::string> logged_;
};

}  // namespace velmorra::platform
