#include "platform/image_cache.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace velmorra::platform {

namespace {
constexpr std::string_view kPicturePrefix = "capture:";

std::uint32_t bigEndian(const std::string& b, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The width and height a PNG or JPEG file gives in its header, read without decoding anything;
// nothing for any other file.
std::optional<std::pair<std::uint32_t, std::uint32_t>> headerSize(const std::filesystem::path& file) {
    std::ifstream in{file, std::ios::binary};
    // A JPEG's frame header follows its other segments, which are rarely this long.
    std::string b(256 * 1024, '\0');
    in.read(b.data(), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<std::size_t>(in.gcount()));
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0)
        return std::pair{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 9 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The frame headers: every SOF but the huffman, arithmetic and lossless-table markers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        at += 2 + bigEndian(b, at + 2, 2);
    }
    return std::nullopt;
}

// Opaque pictures (every JPEG, most backgrounds) are copied without blending, which the software
// renderer does many times faster.
bool isOpaque(SDL_Surface* original, SDL_Surface* argb) {
    if (original->format->Amask == 0 && original->format->palette == nullptr) return true;
    SDL_LockSurface(argb);
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb);
    return opaque;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The software renderer blends a texture without an alpha channel many times faster than one
// with it (a translucent 1024x768 copy: 0.35 ms against 7.9 ms, which is a cross-fade's frame),
// and a wholly opaque picture loses nothing by it. ARGB8888 and XRGB8888 lay their bytes out
// alike, so the pixels go in as they are. Streaming (as fast to draw), so that the renderer can
// read it back for the rare blend onto a transparent target, where alpha must be computed.
// Every picture's texture there is streaming: a pre-scaled copy is made from its pixels too.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* argb, bool opaque) {
    if (isSoftware(renderer)) {
        SDL_Texture* t = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
        if (t != nullptr && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) == 0) return t;
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    return SDL_CreateTextureFromSurface(renderer, argb);
}
}  // namespace

ImageCache::ImageCache(ImageDirs dirs, std::size_t budgetBytes, Log log)
    : dirs_{std::move(dirs)}, budget_{budgetBytes}, log_{std::move(log)} {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

ImageCache::~ImageCache() = default;

bool ImageCache::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool ImageCache::isPictureKey(std::string_view path) { return path.starts_with(kPicturePrefix); }

std::optional<std::filesystem::path> ImageCache::resolve(const std::string& path, engine::BaseDir base) const {
    if (!isSafePath(path) || isPictureKey(path)) return std::nullopt;
    switch (base) {
        case engine::BaseDir::Resource: return dirs_.resources / path;
        case engine::BaseDir::Documents: return dirs_.documents / path;
        case engine::BaseDir::Temporary: return dirs_.temporary / path;
        case engine::BaseDir::Caches: return std::nullopt;  // no pictures are kept there
    }
    return std::nullopt;
}

std::string ImageCache::keyOf(const std::string& path, engine::BaseDir base) {
    // Captures are one namespace whatever folder the Image names.
    if (isPictureKey(path)) return path;
    char tag = base == engine::BaseDir::Resource ? 'r' : base == engine::BaseDir::Documents ? 'd' : 't';
    return std::string{tag, '|'} + path;
}

void ImageCache::noteMissing(const std::string& path) {
    if (listed_.insert(path).second) missing_.push_back(path);
    if (logged_.insert(path).second && log_) log_("missing image: " + path);
}

void ImageCache::clearMissing() {
    missing_.clear();
    listed_.clear();
}

void ImageCache::account(Entry& e) {
    bytes_ -= e.bytes;
    e.bytes = 0;
    if (e.surface) e.bytes += pixelBytes(e.surface->w, e.surface->h);
    if (e.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h);
        e.bytes += pixelBytes(w, h);
    }
    bytes_ += e.bytes;
}

void ImageCache::evict(const Entry* keep) {
    while (bytes_ > budget_) {
        auto victim = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const Entry& e = it->second;
            if (&e == keep || e.pinned || e.bytes == 0 || e.lastUse >= keepFrom_) continue;
            if (victim == entries_.end() || e.lastUse < victim->second.lastUse) victim = it;
        }
        if (victim == entries_.end()) return;
        bytes_ -= victim->second.bytes;
        dropScaled(victim->second);
        entries_.erase(victim);
    }
}

void ImageCache::nextFrame() {
    retired_.clear();
    keepFrom_ = frameBefore_;
    frameBefore_ = frameStart_;
    frameStart_ = tick_ + 1;
    // Left over budget by earlier frames: shed it now rather than at the next load, which may
    // never come while the player stays.
    if (bytes_ > budget_) evict(nullptr);
}

void ImageCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    evict(nullptr);
}

ImageCache::Entry* ImageCache::find(const std::string& path, engine::BaseDir base, bool listMissingAgain) {
    std::string key = keyOf(path, base);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = ++tick_;
        if (it->second.missing) {
            if (listMissingAgain) noteMissing(path);
            return nullptr;
        }
        return &it->second;
    }
    Entry entry;
    entry.lastUse = ++tick_;
    if (!decode(entry, path, base)) {
        entry.missing = true;
        noteMissing(path);
        entries_.emplace(std::move(key), std::move(entry));
        return nullptr;
    }
    Entry& stored = entries_.emplace(std::move(key), std::move(entry)).first->second;
    account(stored);
    evict(&stored);
    return &stored;
}

bool ImageCache::decode(Entry& e, const std::string& path, engine::BaseDir base) {
    auto file = resolve(path, base);
    if (!file) return false;
    // A picture from outside the game (a download, a postcard) is measured before it is decoded:
    // a few hundred kilobytes can unpack to gigabytes.
    if (base != engine::BaseDir::Resource) {
        auto size = headerSize(*file);
        if (!size || size->first == 0 || size->second == 0 || size->first > kOutsideSideLimit ||
            size->second > kOutsideSideLimit ||
            std::uint64_t{size->first} * size->second > kOutsidePixelLimit) {
            if (log_)
                log_(size ? fmt::format("{}: {} by {} pixels is more than a picture of ours; not decoded", path,
                                        size->first, size->second)
                          : fmt::format("{}: neither a PNG nor a JPEG; not decoded", path));
            return false;
        }
    }
    SurfacePtr decoded{IMG_Load(file->c_str())};
    if (!decoded) return false;
    ++decodes_;
    SurfacePtr argb = toArgb(decoded.get());
    if (!argb) return false;
    e.opaque = isOpaque(decoded.get(), argb.get());
    e.pixelWidth = argb->w;
    e.pixelHeight = argb->h;
    e.size = {static_cast<double>(argb->w), static_cast<double>(argb->h)};
    e.surface = std::move(argb);
    return true;
}

bool ImageCache::ensurePixels(Entry& e, const std::string& path, engine::BaseDir base) {
    if (e.surface) return true;
    if (e.pinned || !decode(e, path, base)) {
        // The file went away since it was first read: missing from now on, as if never found.
        dropScaled(e);
        e.texture.reset();
        e.textureOwner = nullptr;
        e.missing = true;
        account(e);
        noteMissing(path);
        return false;
    }
    account(e);
    evict(&e);
    return true;
}

std::optional<engine::Size> ImageCache::imageSize(const std::string& path, engine::BaseDir base) {
    Entry* e = find(path, base, true);
    if (e == nullptr) return std::nullopt;
    return e->size;
}

SDL_Surface* ImageCache::surface(const std::string& path, engine::BaseDir base) {
    Entry* e = find(path, base, false);
    if (e == nullptr || !ensurePixels(*e, path, base)) return nullptr;
    return e->surface.get();
}

std::optional<ImageCache::Picture> ImageCache::picture(SDL_Renderer* renderer, const std::string& path,
                                                      engine::BaseDir base) {
    Entry* e = find(path, base, false);
    if (e == nullptr || renderer == nullptr) return std::nullopt;
    if (!e->texture || e->textureOwner != renderer) {
        dropScaled(*e);
        e->texture.reset();
        e->textureOwner = nullptr;
        if (!ensurePixels(*e, path, base)) return std::nullopt;
        e->texture.reset(makeTexture(renderer, e->surface.get(), e->opaque));
        e->textureOwner = renderer;
        if (e->texture) {
            SDL_SetTextureBlendMode(e->texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e->texture.get(), SDL_ScaleModeLinear);
            // The texture is the picture from now on; a file's pixels can be read again.
            if (!e->pinned) e->surface.reset();
        }
        account(*e);
        evict(e);
        if (!e->texture) return std::nullopt;
    }
    return Picture{e->texture.get(), e->size, e->pixelWidth, e->pixelHeight, e->opaque};
}

std::string ImageCache::addPicture(SurfacePtr pixels, engine::Size size) {
    std::string key = std::string{kPicturePrefix} + std::to_string(nextPicture_++);
    Entry entry;
    entry.surface = std::move(pixels);
    if (entry.surface) {
        entry.pixelWidth = entry.surface->w;
        entry.pixelHeight = entry.surface->h;
    }
    entry.size = size;
    entry.pinned = true;
    entry.lastUse = ++tick_;
    entry.missing = !entry.surface;
    Entry& stored = entries_.emplace(key, std::move(entry)).first->second;
    account(stored);
    evict(&stored);
    return key;
}

void ImageCache::removePicture(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !isPictureKey(key)) return;
    bytes_ -= it->second.bytes;
    dropScaled(it->second);
    entries_.erase(it);
}

void ImageCache::dropTextures() {
    for (auto& [key, e] : entries_) {
        dropScaled(e);
        e.texture.reset();
        e.textureOwner = nullptr;
        account(e);
    }
    retired_.clear();
}

bool ImageCache::isLoaded(const std::string& path, engine::BaseDir base) const {
    auto it = entries_.find(keyOf(path, base));
    return it != entries_.end() && (it->second.surface != nullptr || it->second.texture != nullptr);
}

// ---------------------------------------------------------------- pre-scaled copies

std::optional<ImageCache::ScaledCopy> ImageCache::scaledCopy(SDL_Renderer* renderer, const std::string& path,
                                                             engine::BaseDir base, int width, int height) {
    return scaledCopyFor(renderer, path, base, width, height, std::optional<SheetGrid>{});
}

std::optional<ImageCache::ScaledCopy> ImageCache::scaledCopy(SDL_Renderer* renderer, const std::string& path,
                                                             engine::BaseDir base, int width, int height,
                                                             const SheetGrid& sheet) {
    return scaledCopyFor(renderer, path, base, width, height, std::optional<SheetGrid>{sheet});
}

std::optional<ImageCache::ScaledCopy> ImageCache::scaledCopyFor(SDL_Renderer* renderer, const std::string& path,
                                                                engine::BaseDir base, int width, int height,
                                                                const std::optional<SheetGrid>& sheet) {
    auto it = entries_.find(keyOf(path, base));
    if (it == entries_.end()) return std::nullopt;
    Entry& e = it->second;
    if (e.missing || !e.texture || e.textureOwner != renderer) return std::nullopt;
    // What is drawn: the whole picture, or one frame of the sheet, at its own size or another.
    const SDL_Rect own = sheet ? sheet->frame(0) : SDL_Rect{0, 0, e.pixelWidth, e.pixelHeight};
    const bool resized = width >= 1 && height >= 1 && (width != own.w || height != own.h);
    const int copyWidth = sheet ? width * sheet->columns : width;
    const int copyHeight = sheet ? height * sheet->rows : height;
    if (resized && e.scaled && e.scaledWidth == copyWidth && e.scaledHeight == copyHeight && e.scaledSheet == sheet) {
        e.scaledUse = ++tick_;
        return ScaledCopy{e.scaled.get(), copyWidth, copyHeight};
    }
    // Another size: what the copy was made for is not what is drawn now.
    const bool settled = e.askedWidth == width && e.askedHeight == height && e.askedSheet == sheet;
    e.askedWidth = width;
    e.askedHeight = height;
    e.askedSheet = sheet;
    dropScaled(e);
    if (!resized || !settled) return std::nullopt;
    const std::size_t bytes = pixelBytes(copyWidth, copyHeight);
    if (!makeRoomForScaled(bytes, true)) return std::nullopt;
    e.scaled = sheet ? scaledCopyOf(renderer, e.texture.get(), width, height, *sheet)
                     : scaledCopyOf(renderer, e.texture.get(), width, height);
    if (!e.scaled) return std::nullopt;
    SDL_SetTextureBlendMode(e.scaled.get(), SDL_BLENDMODE_BLEND);
    e.scaledWidth = copyWidth;
    e.scaledHeight = copyHeight;
    e.scaledSheet = sheet;
    e.scaledUse = ++tick_;
    scaledBytes_ += bytes;
    ++scaledMade_;
    return ScaledCopy{e.scaled.get(), copyWidth, copyHeight};
}

void ImageCache::dropScaled(Entry& e) {
    if (!e.scaled) return;
    scaledBytes_ -= pixelBytes(e.scaledWidth, e.scaledHeight);
    // Handed out in this frame, it may still be drawn in it (the same picture shown at two sizes,
    // a frame drawn in parts): it is destroyed when the next frame starts.
    if (e.scaledUse >= frameStart_ && frameStart_ > 0) retired_.push_back(std::move(e.scaled));
    e.scaled.reset();
    e.scaledWidth = 0;
    e.scaledHeight = 0;
    e.scaledSheet.reset();
}

bool ImageCache::makeRoomForScaled(std::size_t bytes, bool spareThisFrame) {
    if (bytes > scaledBudget_) return false;
    while (scaledBytes_ + bytes > scaledBudget_) {
        Entry* victim = nullptr;
        for (auto& [key, e] : entries_) {
            if (!e.scaled || (spareThisFrame && e.scaledUse >= frameStart_)) continue;
            if (victim == nullptr || e.scaledUse < victim->scaledUse) victim = &e;
        }
        if (victim == nullptr) return false;
        dropScaled(*victim);
    }
    return true;
}

void ImageCache::setScaledBudget(std::size_t bytes) {
    scaledBudget_ = bytes;
    makeRoomForScaled(0, false);
}

void ImageCache::dropScaledCopies() {
    for (auto& [key, e] : entries_) {
        dropScaled(e);
        e.askedWidth = 0;
        e.askedHeight = 0;
        e.askedSheet.reset();
    }
}

std::size_t ImageCache::scaledCopies() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.scaled != nullptr; }));
}

}  // namespace velmorra::platform
