#include "platform/render_sdl.hpp"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace velmorra::platform {

namespace {

using engine::Affine;
using engine::Box;
using engine::Vec2;

constexpr int kMaxOffscreenSide = 8192;

// Pixels per local unit along the longer axis of the transform.
double pixelScale(const Affine& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// Rasterised things are kept at a few scales only, rounded up (never blurrier than shown), so a
// scale tween makes a handful of textures rather than one a frame: sixteen steps an octave,
// counted from the stage's own scale, so whatever is shown at its natural size on this window is
// rasterised at exactly its pixel size and stays crisp.
double scaleBucket(double s, double stageScale) {
    if (stageScale <= 1e-9) stageScale = 1;
    return stageScale * std::exp2(std::ceil(std::log2(s / stageScale) * 16 - 1e-3) / 16);
}

Uint8 toByte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

bool axisAligned(const Affine& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

std::array<Vec2, 4> cornersOf(const Box& b, const Affine& m) {
    return {m.apply({b.left, b.top}), m.apply({b.right(), b.top}), m.apply({b.right(), b.bottom()}),
            m.apply({b.left, b.bottom()})};
}

Box boundsOf(const std::array<Vec2, 4>& pts) {
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

SDL_Color colorOf(const engine::Color& c, double alpha) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha)};
}

std::string embossKey(const std::optional<engine::Emboss>& e) {
    if (!e) return "-";
    return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}/{:.3f},{:.3f},{:.3f},{:.3f}", e->highlight.r, e->highlight.g,
                       e->highlight.b, e->highlight.a, e->shadow.r, e->shadow.g, e->shadow.b, e->shadow.a);
}

// The pixel rectangle, whole pixels outwards, that a box covers; clipped to [0, limitW/H).
SDL_Rect pixelRect(const Box& b, int limitW, int limitH) {
    int x0 = static_cast<int>(std::floor(b.left + 1e-6));
    int y0 = static_cast<int>(std::floor(b.top + 1e-6));
    int x1 = static_cast<int>(std::ceil(b.right() - 1e-6));
    int y1 = static_cast<int>(std::ceil(b.bottom() - 1e-6));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, limitW);
    y1 = std::min(y1, limitH);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Box intersect(const Box& a, const Box& b) {
    double l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(0.0, r - l), std::max(0.0, bt - t)};
}

Box boxOf(const SDL_Rect& r) {
    return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w), static_cast<double>(r.h)};
}

// A clip box in whole pixels, each edge rounded to the nearest: two clipped groups that meet
// share no pixel and leave none between them, and a clip edge lands where the software
// renderer's rounded rectangles do. Give it a box already cut to the target (it must fit an int).
SDL_Rect snappedRect(const Box& b) {
    int x0 = static_cast<int>(std::lround(b.left)), y0 = static_cast<int>(std::lround(b.top));
    int x1 = static_cast<int>(std::lround(b.right())), y1 = static_cast<int>(std::lround(b.bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool insideBox(const Box& b, Vec2 p) { return p.x >= b.left && p.x < b.right() && p.y >= b.top && p.y < b.bottom(); }

// How much of a mask pixel shows through: its alpha, or for a mask with no transparency at all
// (a grey picture, white showing and black hiding) its brightness.
class MaskCoverage {
public:
    explicit MaskCoverage(SDL_Surface* argb) : s_{argb} {
        SDL_LockSurface(s_);
        for (int y = 0; y < s_->h && !hasAlpha_; ++y) {
            for (int x = 0; x < s_->w; ++x) {
                if ((at(x, y) >> 24) != 255) {
                    hasAlpha_ = true;
                    break;
                }
            }
        }
    }
    ~MaskCoverage() { SDL_UnlockSurface(s_); }
    MaskCoverage(const MaskCoverage&) = delete;
    MaskCoverage& operator=(const MaskCoverage&) = delete;

    // Bilinear, with everything outside the picture hidden.
    [[nodiscard]] double sample(double u, double v) const {
        u -= 0.5;
        v -= 0.5;
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        double fx = u - x0, fy = v - y0;
        double c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
        return (c00 * (1 - fx) + c10 * fx) * (1 - fy) + (c01 * (1 - fx) + c11 * fx) * fy;
    }

private:
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s_->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s_->pitch)[x];
    }
    [[nodiscard]] double texel(int x, int y) const {
        if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) return 0;
        std::uint32_t p = at(x, y);
        if (hasAlpha_) return (p >> 24) / 255.0;
        return (0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255)) / 255.0;
    }
    SDL_Surface* s_;
    bool hasAlpha_ = false;
};

// Writes beside the file and renames, so a failure leaves the old file whole.
// The PNG's bytes, encoded in memory: the encoder does not tell a short write to a full disk.
std::optional<std::string> encodePng(SDL_Surface* s) {
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (out == nullptr) return std::nullopt;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(s, out, 1) != 0) return std::nullopt;
    return bytes;
}

// Every byte put down and flushed, or false; the descriptor is closed either way.
bool writeAllAndSync(int fd, const std::string& bytes) {
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        ok = put > 0;
        if (ok) done += static_cast<std::size_t>(put);
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A picture that reaches its name only whole: written beside it under a temporary name of ours
// (which the next start clears away should a kill leave it), checked to the last byte and
// flushed, then renamed. A full disk leaves no picture at all.
bool savePngWhole(SDL_Surface* s, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto bytes = encodePng(s);
    if (!bytes || bytes->empty()) return false;
    const std::filesystem::path partial =
        file.parent_path() / fmt::format(".{}.~tmp-png-{}", file.filename().string(), ::getpid());
    int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (!writeAllAndSync(fd, *bytes) ||
        std::filesystem::file_size(partial, ec) != static_cast<std::uintmax_t>(bytes->size()) || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ImageCache& images, PangoText& text)
    : SdlRenderer{renderer, images, text, Options{}} {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ImageCache& images, PangoText& text, Options options)
    : renderer_{renderer}, images_{images}, text_{text}, options_{options}, cache_{options.textureBudget} {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    targets_.push_back({});
    refreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
    cache_.clear();
    images_.dropTextures();
}

void SdlRenderer::setStageTransform(const Affine& stageToPixels) {
    const bool rescaled = std::abs(stageToPixels.a - stage_.a) > 1e-9 || std::abs(stageToPixels.b - stage_.b) > 1e-9 ||
                          std::abs(stageToPixels.c - stage_.c) > 1e-9 || std::abs(stageToPixels.d - stage_.d) > 1e-9;
    stage_ = stageToPixels;
    if (!rescaled) return;
    images_.dropScaledCopies();
    cache_.clear();
    askedSizes_.clear();
}

void SdlRenderer::refreshOutputSize() {
    if (targets_.size() != 1) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The clip stays: a frame drawn again in parts draws the tree inside each part's.
    targets_[0].texture = nullptr;
    const bool resized = w != targets_[0].width || h != targets_[0].height;
    targets_[0].width = w;
    targets_[0].height = h;
    // The copies must hold a few screens' worth of pictures (the menu's clouds alone are one and a
    // half): on a large window the copies' default budget would not hold one. A smaller window
    // goes back to the default.
    const std::size_t screens = 4 * pixelBytes(w, h);
    if (resized && software_ && options_.scaledCopies &&
        (screens > ImageCache::kDefaultScaledBudget || sizedScaledBudget_)) {
        images_.setScaledBudget(std::max(ImageCache::kDefaultScaledBudget, screens));
        sizedScaledBudget_ = true;
    }
}

bool SdlRenderer::drawFrame(const engine::Node& root, engine::Color background) {
    cache_.nextFrame();
    images_.nextFrame();
    // A turned copy not drawn in the last frame turns no more, or is gone.
    ++frame_;
    std::erase_if(turned_, [&](const Turned& t) { return t.frame + 1 < frame_; });
    refreshOutputSize();
    const int w = targets_[0].width, h = targets_[0].height;
    const std::size_t all = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    auto clear = [&] {
        SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b),
                               toByte(background.a));
        SDL_RenderClear(renderer_);
    };
    // A hardware renderer's output is undefined once presented, and the touch areas' outlines
    // are drawn over the frame: those frames are drawn whole.
    if (!options_.partialFrames || !software_ || outlineAreas_ || targets_.size() != 1) {
        drawnValid_ = false;
        clear();
        drawRoot(root);
        if (outlineAreas_) drawTouchAreas(root);
        redrawn_ = all;
        return true;
    }
    // First what the frame would draw, with nothing drawn; then only where that differs.
    planned_.clear();
    frameCopies_.clear();
    planning_ = true;
    drawRoot(root);
    planning_ = false;
    const bool same = drawnValid_ && drawnWidth_ == w && drawnHeight_ == h && drawnBackground_.r == background.r &&
                      drawnBackground_.g == background.g && drawnBackground_.b == background.b &&
                      drawnBackground_.a == background.a;
    std::vector<SDL_Rect> rects;
    std::size_t area = all;
    if (same) {
        rects = damage();
        area = 0;
        for (const SDL_Rect& r : rects) area += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
    }
    useFrameCopies_ = true;
    // Most of the screen: one whole redraw costs less than several parts.
    if (!same || area * 5 > all * 3) {
        clear();
        drawRoot(root);
        area = all;
    } else {
        for (const SDL_Rect& r : rects) {
            applyClip(r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, toByte(background.r), toByte(background.g), toByte(background.b),
                                   toByte(background.a));
            SDL_RenderFillRect(renderer_, &r);
            drawRoot(root);
        }
        applyClip(std::nullopt);
    }
    useFrameCopies_ = false;
    frameCopies_.clear();
    drawn_.swap(planned_);
    drawnValid_ = true;
    drawnWidth_ = w;
    drawnHeight_ = h;
    drawnBackground_ = background;
    redrawn_ = area;
    return area > 0;
}

bool SdlRenderer::Drawn::operator==(const Drawn& o) const {
    // What is drawn offscreen and cut is made anew each frame: it always counts as changed.
    if (kind == Kind::Offscreen || o.kind == Kind::Offscreen) return false;
    auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    auto sameClip = [&](const std::optional<SDL_Rect>& p, const std::optional<SDL_Rect>& q) {
        return p.has_value() == q.has_value() && (!p || sameRect(*p, *q));
    };
    return kind == o.kind && texture == o.texture && generation == o.generation && sameRect(from, o.from) &&
           to.x == o.to.x && to.y == o.to.y && to.w == o.to.w && to.h == o.to.h && flip == o.flip &&
           alpha == o.alpha && blended == o.blended && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && geometry == o.geometry && sameClip(clip, o.clip);
}

void SdlRenderer::note(Drawn d, const Box& reach) {
    const Target& t = targets_.back();
    d.clip = t.clip;
    d.bounds = pixelRect(intersect(reach, drawableArea()), t.width, t.height);
    if (d.texture != nullptr) d.generation = textureGeneration(d.texture);
    planned_.push_back(std::move(d));
}

std::vector<SDL_Rect> SdlRenderer::damage() const {
    std::vector<SDL_Rect> boxes;
    auto add = [&](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) boxes.push_back(r);
    };
    const std::size_t n = std::max(drawn_.size(), planned_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Drawn* before = i < drawn_.size() ? &drawn_[i] : nullptr;
        const Drawn* now = i < planned_.size() ? &planned_[i] : nullptr;
        if (before != nullptr && now != nullptr && *before == *now) continue;
        if (before != nullptr) add(before->bounds);
        if (now != nullptr) add(now->bounds);
    }
    auto overlap = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    auto unite = [](const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect u{};
        SDL_UnionRect(&a, &b, &u);
        return u;
    };
    auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    // Rectangles that overlap become one, and whatever is drawn scaled and cut by one is drawn
    // whole inside it: clipped, SDL scales a picture from a part of it, with other pixels. Past
    // eight parts, the two that cost least together become one.
    constexpr std::size_t kMostParts = 8;
    for (;;) {
        bool merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (!overlap(boxes[i], boxes[j])) continue;
                boxes[i] = unite(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
            for (const Drawn& d : planned_) {
                if (merged) break;
                if (d.exact || d.bounds.w <= 0 || d.bounds.h <= 0 || !overlap(boxes[i], d.bounds)) continue;
                SDL_Rect u = unite(boxes[i], d.bounds);
                if (sameRect(u, boxes[i])) continue;
                boxes[i] = u;
                merged = true;
            }
        }
        if (merged) continue;
        if (boxes.size() <= kMostParts) break;
        std::size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                long long growth = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        boxes[bestI] = unite(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return boxes;
}

void SdlRenderer::draw(const engine::Node& node) {
    // Drawn over the output outside a frame: what the output holds is no longer the last frame.
    drawnValid_ = false;
    drawRoot(node);
}

void SdlRenderer::drawRoot(const engine::Node& node) {
    refreshOutputSize();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Affine parent = stage_;
    double alpha = 1;
    if (const engine::Group* p = node.parent()) {
        parent = stage_ * p->stageTransform();
        alpha = p->effectiveAlpha();
    }
    std::optional<Box> cut = parentsClip(node);
    if (!cut) {
        drawNode(node, parent, alpha);
        return;
    }
    // Drawn where it stands: inside whatever clips it there.
    SDL_Rect r = snappedRect(intersect(*cut, drawableArea()));
    if (r.w <= 0 || r.h <= 0) return;
    std::optional<SDL_Rect> previous = targets_.back().clip;
    applyClip(r);
    drawNode(node, parent, alpha);
    applyClip(previous);
}

std::optional<Box> SdlRenderer::parentsClip(const engine::Node& node) const {
    std::optional<Box> cut;
    for (const engine::Group* p = node.parent(); p != nullptr; p = p->parent()) {
        if (!p->clip) continue;
        Box b = boundsOf(cornersOf(*p->clip, stage_ * p->stageTransform()));
        cut = cut ? intersect(*cut, b) : b;
    }
    return cut;
}

Box SdlRenderer::drawableArea() const {
    const Target& t = targets_.back();
    if (t.clip) return boxOf(*t.clip);
    return {0, 0, static_cast<double>(t.width), static_cast<double>(t.height)};
}

void SdlRenderer::applyClip(const std::optional<SDL_Rect>& clip) {
    targets_.back().clip = clip;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void SdlRenderer::drawNode(const engine::Node& node, const Affine& parent, double parentAlpha) {
    if (!node.isVisible) return;
    double alpha = parentAlpha * std::clamp(node.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    Affine m = parent * node.localTransform();
    if (node.mask) {
        drawMasked(node, m, alpha);
        return;
    }
    drawContent(node, m, alpha);
}

void SdlRenderer::drawContent(const engine::Node& node, const Affine& m, double alpha) {
    if (node.kind() == engine::NodeKind::Group) {
        const auto& group = static_cast<const engine::Group&>(node);
        if (group.clip) {
            drawClipped(group, m, alpha);
        } else {
            drawChildren(group, m, alpha);
        }
        return;
    }
    drawLeaf(static_cast<const engine::Leaf&>(node), m, alpha);
}

void SdlRenderer::drawChildren(const engine::Group& group, const Affine& m, double alpha) {
    for (const auto& child : group.children()) drawNode(*child, m, alpha);
}

void SdlRenderer::drawClipped(const engine::Group& group, const Affine& m, double alpha) {
    const Box clip = *group.clip;
    if (!(clip.width > 0) || !(clip.height > 0)) return;
    Box onTarget = intersect(boundsOf(cornersOf(clip, m)), drawableArea());
    if (axisAligned(m)) {
        // Square to the output: the renderer's clip rectangle does it, at no cost.
        SDL_Rect r = snappedRect(onTarget);
        if (r.w <= 0 || r.h <= 0) return;
        std::optional<SDL_Rect> previous = targets_.back().clip;
        applyClip(r);
        drawChildren(group, m, alpha);
        applyClip(previous);
        return;
    }
    // Turned or sheared, the box is no rectangle of pixels: the group is drawn offscreen over the
    // square around it and cut there. Rare (nothing scrolls turned), so the cost is acceptable.
    if (!m.invertible()) return;
    const Target& target = targets_.back();
    SDL_Rect r = pixelRect(onTarget, target.width, target.height);
    if (r.w <= 0 || r.h <= 0) return;
    if (planning_) {
        Drawn d;
        d.kind = Drawn::Kind::Offscreen;
        note(std::move(d), boxOf(r));
        return;
    }
    Affine shifted = Affine::translate(-r.x, -r.y) * m;
    SurfacePtr pixels = renderOffscreen(r.w, r.h, [&] { drawChildren(group, shifted, alpha); });
    if (!pixels) return;
    // Each pixel keeps the share of its four samples that falls inside the box, so the slanted
    // edges are smooth rather than stepped.
    Affine toLocal = m.inverse();
    SDL_LockSurface(pixels.get());
    for (int y = 0; y < r.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        for (int x = 0; x < r.w; ++x) {
            std::uint32_t p = row[x];
            if ((p >> 24) == 0) continue;
            std::uint32_t inside = 0;
            for (double sy : {0.25, 0.75})
                for (double sx : {0.25, 0.75})
                    if (insideBox(clip, toLocal.apply({r.x + x + sx, r.y + y + sy}))) ++inside;
            if (inside == 4) continue;
            std::uint32_t a = ((p >> 24) * inside + 2) / 4;
            row[x] = a == 0 ? 0 : (a << 24) | (p & 0xFFFFFF);
        }
    }
    SDL_UnlockSurface(pixels.get());
    TexturePtr cut{SDL_CreateTextureFromSurface(renderer_, pixels.get())};
    if (!cut) return;
    SDL_SetTextureBlendMode(cut.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, cut.get(), nullptr, &r);
}

void SdlRenderer::drawLeaf(const engine::Leaf& leaf, const Affine& m, double alpha) {
    switch (leaf.kind()) {
        case engine::NodeKind::Image:
        case engine::NodeKind::Sprite: drawPicture(leaf, m, alpha); return;
        case engine::NodeKind::Text: drawText(static_cast<const engine::Text&>(leaf), m, alpha); return;
        case engine::NodeKind::Rect: {
            const auto& rect = static_cast<const engine::RectShape&>(leaf);
            if (rect.cornerRadius <= 0 && rect.stroke.width <= 0) {
                // Plain rectangles (fades, tints) need no bitmap: coloured corners do it exactly.
                drawSolidRect(rect.localBounds(), rect.fill, m, alpha);
                return;
            }
            drawShape(ShapeSpec::of(leaf), m, alpha);
            return;
        }
        case engine::NodeKind::Circle:
        case engine::NodeKind::Polygon: drawShape(ShapeSpec::of(leaf), m, alpha); return;
        case engine::NodeKind::Group: return;
    }
}

bool SdlRenderer::visibleOnTarget(const Box& local, const Affine& m) const {
    // What a clip cuts away entirely is not even rasterised.
    Box area = drawableArea();
    Box b = boundsOf(cornersOf(local, m));
    return b.right() > area.left && b.bottom() > area.top && b.left < area.right() && b.top < area.bottom();
}

void SdlRenderer::drawSolidRect(const Box& box, const engine::Paint& paint, const Affine& m, double alpha) {
    if (!paint.visible() || box.width <= 0 || box.height <= 0 || !visibleOnTarget(box, m)) return;
    auto p = cornersOf(box, m);
    if (paint.kind == engine::Paint::Kind::Solid && axisAligned(m)) {
        Box b = boundsOf(p);
        SDL_Color c = colorOf(paint.color, alpha);
        if (c.a == 0) return;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.width),
                    static_cast<float>(b.height)};
        if (software_) {
            float x0 = std::round(r.x), y0 = std::round(r.y);
            r = {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
        }
        if (planning_) {
            Drawn d;
            d.kind = Drawn::Kind::Fill;
            d.to = r;
            d.color = c;
            d.exact = true;
            note(std::move(d), {r.x, r.y, r.w, r.h});
            return;
        }
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    if (paint.kind == engine::Paint::Kind::Gradient) {
        // A strip of 256 steps stretched over the box: exact to the eye, and a plain copy (fast on
        // the software renderer, where interpolating colours over a large quad is not).
        bool vertical = paint.direction == engine::Paint::Direction::Down || paint.direction == engine::Paint::Direction::Up;
        std::string key = "gradient|" + paintKey(paint);
        const TextureCache::Item* item = cache_.find(key);
        if (item == nullptr) {
            constexpr int kSteps = 256;
            SurfacePtr strip = makeSurface(vertical ? 1 : kSteps, vertical ? kSteps : 1);
            if (!strip) return;
            bool reversed = paint.direction == engine::Paint::Direction::Up || paint.direction == engine::Paint::Direction::Left;
            auto* px = static_cast<std::uint32_t*>(strip->pixels);
            for (int i = 0; i < kSteps; ++i) {
                double t = (i + 0.5) / kSteps;
                if (reversed) t = 1 - t;
                auto channel = [t](double from, double to) { return static_cast<std::uint32_t>(toByte(from + (to - from) * t)); };
                px[i] = channel(paint.color.a, paint.to.a) << 24 | channel(paint.color.r, paint.to.r) << 16 |
                        channel(paint.color.g, paint.to.g) << 8 | channel(paint.color.b, paint.to.b);
            }
            item = cache_.add(renderer_, key, strip.get(), {});
            if (item == nullptr) return;
        }
        bool opaque = paint.color.a >= 1 && paint.to.a >= 1;
        SDL_Rect source{0, 0, vertical ? 1 : 256, vertical ? 256 : 1};
        drawQuad(item->texture, source, source.w, source.h, box, m, alpha, opaque);
        return;
    }
    // Corners p0 top-left, p1 top-right, p2 bottom-right, p3 bottom-left.
    SDL_Color from = colorOf(paint.color, alpha);
    SDL_Color to = paint.kind == engine::Paint::Kind::Gradient ? colorOf(paint.to, alpha) : from;
    std::array<SDL_Color, 4> colours{from, from, from, from};
    switch (paint.direction) {
        case engine::Paint::Direction::Down: colours = {from, from, to, to}; break;
        case engine::Paint::Direction::Up: colours = {to, to, from, from}; break;
        case engine::Paint::Direction::Right: colours = {from, to, to, from}; break;
        case engine::Paint::Direction::Left: colours = {to, from, from, to}; break;
    }
    drawGeometry(nullptr, p, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, colours);
}

namespace {
// An ARGB copy of a texture with no alpha channel, for blending it where alpha counts; null when
// it cannot be read (only streaming textures can be, which is how the image cache makes those).
TexturePtr withAlphaChannel(SDL_Renderer* renderer, SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return {};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
    SurfacePtr argb = makeSurface(w, h);
    bool read = argb && SDL_ConvertPixels(w, h, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888, argb->pixels,
                                          argb->pitch) == 0;
    SDL_UnlockTexture(texture);
    if (!read) return {};
    TexturePtr copy{SDL_CreateTextureFromSurface(renderer, argb.get())};
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (copy && SDL_GetTextureScaleMode(texture, &scale) == 0) SDL_SetTextureScaleMode(copy.get(), scale);
    return copy;
}
// One axis of a scaled copy: the source pixels [s, s + sn) drawn over [d, d + dn), mirrored or not,
// cut to what lands on [0, limit) and a source pixel either side (the smoothing reads them), at
// the same scale; the drawn span's edges rounded, as the software renderer wants them.
void cropAxis(int& s, int& sn, float& d, float& dn, bool mirrored, int limit) {
    const double k = static_cast<double>(dn) / sn;
    const double a = std::max<double>(d, 0), b = std::min<double>(d + dn, limit);
    if (b <= a || k <= 0) return;
    double u0 = (a - d) / k, u1 = (b - d) / k;
    if (mirrored) {
        const double t = sn - u1;
        u1 = sn - u0;
        u0 = t;
    }
    const int lo = std::max(0, static_cast<int>(std::floor(u0)) - 1);
    const int hi = std::min(sn, static_cast<int>(std::ceil(u1)) + 1);
    if (hi <= lo) return;
    const double start = std::round(d + (mirrored ? sn - hi : lo) * k);
    const double end = std::round(d + (mirrored ? sn - lo : hi) * k);
    s += lo;
    sn = hi - lo;
    d = static_cast<float>(start);
    dn = static_cast<float>(end - start);
}

// A picture scaled larger than the whole target and reaching past its edges: SDL's software
// renderer would first scale all of it into a surface of that size, which a zoom makes hundreds
// of megabytes large, frame after frame. Only the part that lands on the target goes to SDL.
void cropScaledToTarget(SDL_Rect& from, SDL_FRect& to, int flip, int width, int height) {
    const bool scaled = from.w != static_cast<int>(to.w) || from.h != static_cast<int>(to.h);
    const bool inside =
        to.x >= 0 && to.y >= 0 && to.x + to.w <= static_cast<float>(width) && to.y + to.h <= static_cast<float>(height);
    if (!scaled || inside || static_cast<double>(to.w) * to.h <= static_cast<double>(width) * height) return;
    cropAxis(from.x, from.w, to.x, to.w, (flip & SDL_FLIP_HORIZONTAL) != 0, width);
    cropAxis(from.y, from.h, to.y, to.h, (flip & SDL_FLIP_VERTICAL) != 0, height);
}
}  // namespace

void SdlRenderer::drawQuad(SDL_Texture* texture, const SDL_Rect& source, int textureWidth, int textureHeight,
                           const Box& local, const Affine& m, double alpha, bool opaque, bool prescaled) {
    Uint8 a = toByte(alpha);
    if (a == 0 || texture == nullptr || source.w <= 0 || source.h <= 0 || !visibleOnTarget(local, m)) return;
    if (axisAligned(m)) {
        double x0 = m.a * local.left + m.tx, x1 = m.a * local.right() + m.tx;
        double y0 = m.d * local.top + m.ty, y1 = m.d * local.bottom() + m.ty;
        int flip = SDL_FLIP_NONE;
        if (x1 < x0) {
            std::swap(x0, x1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            flip |= SDL_FLIP_VERTICAL;
        }
        if (software_) {
            // The software renderer truncates; rounding both edges keeps abutting pictures abutting.
            x0 = std::round(x0);
            x1 = std::round(x1);
            y0 = std::round(y0);
            y1 = std::round(y1);
        }
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        SDL_Rect from = source;
        if (prescaled) {
            // The copy fills the pixels between the rounded edges exactly (see drawPicture); this
            // only keeps a copy that came out larger from being scaled.
            from.w = std::min(from.w, static_cast<int>(x1 - x0));
            from.h = std::min(from.h, static_cast<int>(y1 - y0));
        }
        SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                      static_cast<float>(y1 - y0)};
        const bool blended = !(opaque && a == 255);
        if (planning_) {
            Drawn d;
            d.texture = texture;
            d.from = from;
            d.to = dst;
            d.flip = flip;
            d.alpha = a;
            d.blended = blended;
            d.exact = software_ && flip == SDL_FLIP_NONE && from.w == static_cast<int>(dst.w) &&
                      from.h == static_cast<int>(dst.h) && dst.w == std::round(dst.w) && dst.h == std::round(dst.h);
            note(std::move(d), {x0, y0, x1 - x0, y1 - y0});
            return;
        }
        // A texture with no alpha channel (an opaque picture on the software renderer) blended
        // onto an offscreen target, transparent to begin with, would make it wholly opaque where
        // it lands: there it is blended from an ARGB copy. Unblended, it lands opaque, as it is.
        TexturePtr argbCopy;
        Uint32 format = 0;
        if (blended && software_ && targets_.back().texture != nullptr &&
            SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && !SDL_ISPIXELFORMAT_ALPHA(format)) {
            argbCopy = withAlphaChannel(renderer_, texture);
            if (argbCopy) texture = argbCopy.get();
        }
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (software_) cropScaledToTarget(from, dst, flip, targets_.back().width, targets_.back().height);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, texture, &from, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &from, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    if (!planning_ && turnsOnProcessor(texture) && drawTurned(texture, source, local, m, a)) return;
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto p = cornersOf(local, m);
    float u0 = static_cast<float>(source.x) / static_cast<float>(textureWidth);
    float v0 = static_cast<float>(source.y) / static_cast<float>(textureHeight);
    float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureWidth);
    float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureHeight);
    SDL_Color white{255, 255, 255, a};
    drawGeometry(texture, p, {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}}, {white, white, white, white});
    // Turned on the processor, it is a copy drawn 1:1: cut by a part of a frame, the same pixels.
    if (planning_ && turnsOnProcessor(texture)) planned_.back().exact = true;
}

bool SdlRenderer::turnsOnProcessor(SDL_Texture* texture) const {
    if (!software_ || !options_.turnedCopies || texture == nullptr) return false;
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_STREAMING &&
           (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
}

bool SdlRenderer::drawTurned(SDL_Texture* texture, const SDL_Rect& source, const Box& local, const Affine& m,
                             Uint8 alpha) {
    if (!m.invertible() || local.width <= 0 || local.height <= 0) return false;
    const Target& target = targets_.back();
    // The whole box it covers on the target, whatever part of it this part of a frame draws.
    const SDL_Rect at = pixelRect(boundsOf(cornersOf(local, m)), target.width, target.height);
    if (at.w <= 0 || at.h <= 0) return true;
    const std::uint64_t generation = textureGeneration(texture);
    auto same = [&](const Turned& t) {
        return t.texture == texture && t.generation == generation && t.source.x == source.x && t.source.y == source.y &&
               t.source.w == source.w && t.source.h == source.h && t.local.left == local.left &&
               t.local.top == local.top && t.local.width == local.width && t.local.height == local.height &&
               t.m.a == m.a && t.m.b == m.b && t.m.c == m.c && t.m.d == m.d && t.m.tx == m.tx && t.m.ty == m.ty &&
               t.alpha == alpha && t.at.x == at.x && t.at.y == at.y && t.at.w == at.w && t.at.h == at.h;
    };
    auto found = std::find_if(turned_.begin(), turned_.end(), same);
    if (found == turned_.end()) {
        // A copy of that size that no part of this frame drew is written over (a turning picture
        // covers boxes of one size or two); otherwise a new one.
        found = std::find_if(turned_.begin(), turned_.end(), [&](const Turned& t) {
            return t.frame < frame_ && t.at.w == at.w && t.at.h == at.h;
        });
        if (found == turned_.end()) {
            Turned made;
            made.copy.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, at.w, at.h));
            if (!made.copy) return false;
            SDL_SetTextureBlendMode(made.copy.get(), SDL_BLENDMODE_BLEND);
            turned_.push_back(std::move(made));
            found = std::prev(turned_.end());
        }
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        void* texels = nullptr;
        void* out = nullptr;
        int texelPitch = 0, outPitch = 0;
        if (SDL_LockTexture(texture, nullptr, &texels, &texelPitch) != 0) {
            turned_.erase(found);
            return false;
        }
        if (SDL_LockTexture(found->copy.get(), nullptr, &out, &outPitch) != 0) {
            SDL_UnlockTexture(texture);
            turned_.erase(found);
            return false;
        }
        // From a pixel of the copy to the local point it shows, and on to the texel there.
        const Affine back = m.inverse();
        const double su = source.w / local.width, sv = source.h / local.height;
        TexelMap map;
        map.ux = su * back.a;
        map.uy = su * back.c;
        map.u0 = su * (back.a * at.x + back.c * at.y + back.tx - local.left) + source.x;
        map.vx = sv * back.b;
        map.vy = sv * back.d;
        map.v0 = sv * (back.b * at.x + back.d * at.y + back.ty - local.top) + source.y;
        mapTexels(texels, texelPitch, format == SDL_PIXELFORMAT_RGB888, source, map, alpha, out, outPitch, at.w, at.h);
        SDL_UnlockTexture(found->copy.get());
        SDL_UnlockTexture(texture);
        found->texture = texture;
        found->generation = generation;
        found->source = source;
        found->local = local;
        found->m = m;
        found->alpha = alpha;
        found->at = at;
    }
    found->frame = frame_;
    SDL_RenderCopy(renderer_, found->copy.get(), nullptr, &found->at);
    return true;
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                               const std::array<SDL_FPoint, 4>& uv, const std::array<SDL_Color, 4>& colours) {
    // Corners run top-left, top-right, bottom-right, bottom-left. SDL 2.26's software triangles
    // misread memory (and can crash) once a triangle spans more than several hundred pixels, so
    // there the quad is cut into cells of at most 256 pixels a side; the mapping is affine, so the
    // cells join exactly. Hardware renderers take the quad whole.
    int across = 1, down = 1;
    if (software_) {
        constexpr double kCell = 256;
        auto length = [](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
        across = std::clamp(static_cast<int>(std::ceil(length(corners[0], corners[1]) / kCell)), 1, 64);
        down = std::clamp(static_cast<int>(std::ceil(length(corners[0], corners[3]) / kCell)), 1, 64);
    }
    auto mix = [](double p, double q, double t) { return p + (q - p) * t; };
    auto mixByte = [&](Uint8 p, Uint8 q, double t) { return static_cast<Uint8>(std::lround(mix(p, q, t))); };
    std::vector<SDL_Vertex>& v = vertices_;
    std::vector<int>& idx = indices_;
    v.clear();
    idx.clear();
    for (int j = 0; j <= down; ++j) {
        double ty = static_cast<double>(j) / down;
        for (int i = 0; i <= across; ++i) {
            double tx = static_cast<double>(i) / across;
            // Bilinear over the corners; exact for the parallelograms an affine transform makes.
            auto lerp2 = [&](double c0, double c1, double c2, double c3) {
                return mix(mix(c0, c1, tx), mix(c3, c2, tx), ty);
            };
            SDL_Vertex vertex{};
            vertex.position = {static_cast<float>(lerp2(corners[0].x, corners[1].x, corners[2].x, corners[3].x)),
                               static_cast<float>(lerp2(corners[0].y, corners[1].y, corners[2].y, corners[3].y))};
            vertex.tex_coord = {static_cast<float>(lerp2(uv[0].x, uv[1].x, uv[2].x, uv[3].x)),
                                static_cast<float>(lerp2(uv[0].y, uv[1].y, uv[2].y, uv[3].y))};
            auto channel = [&](Uint8 SDL_Color::*c) {
                return mixByte(mixByte(colours[0].*c, colours[1].*c, tx), mixByte(colours[3].*c, colours[2].*c, tx), ty);
            };
            vertex.color = {channel(&SDL_Color::r), channel(&SDL_Color::g), channel(&SDL_Color::b),
                            channel(&SDL_Color::a)};
            v.push_back(vertex);
        }
    }
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            int a = j * (across + 1) + i, b = a + 1, d = a + across + 1, e = d + 1;
            idx.insert(idx.end(), {a, b, e, a, e, d});
        }
    }
    if (planning_) {
        Drawn d;
        d.kind = Drawn::Kind::Geometry;
        d.texture = texture;
        double minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
        for (const SDL_Vertex& p : v) {
            d.geometry.insert(d.geometry.end(), {p.position.x, p.position.y, p.tex_coord.x, p.tex_coord.y,
                                                 static_cast<float>(p.color.r), static_cast<float>(p.color.g),
                                                 static_cast<float>(p.color.b), static_cast<float>(p.color.a)});
            minX = std::min<double>(minX, p.position.x);
            maxX = std::max<double>(maxX, p.position.x);
            minY = std::min<double>(minY, p.position.y);
            maxY = std::max<double>(maxY, p.position.y);
        }
        // A pixel of slack around the triangles' edges.
        note(std::move(d), {minX - 1, minY - 1, maxX - minX + 2, maxY - minY + 2});
        return;
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::drawShape(const ShapeSpec& shape, const Affine& m, double alpha) {
    if (!shape.drawsAnything()) return;
    double pixels = pixelScale(m);
    if (pixels <= 1e-9) return;
    double grow = shape.stroke.width / 2 + 1 / pixels;
    Box reach{shape.box.left - grow, shape.box.top - grow, shape.box.width + 2 * grow, shape.box.height + 2 * grow};
    if (!visibleOnTarget(reach, m)) return;
    double scale = scaleBucket(pixels, pixelScale(stage_));
    std::string key = shape.key(scale);
    const TextureCache::Item* item = cache_.find(key);
    if (item == nullptr) {
        ShapeBitmap bitmap = rasterise(shape, scale);
        ++rasters_;
        item = cache_.add(renderer_, key, bitmap.surface.get(), bitmap.area);
        if (item == nullptr) return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(item->texture, nullptr, nullptr, &w, &h);
    auto raster = [&] {
        ++rasters_;
        return rasterise(shape, scale).surface;
    };
    if (drawPrescaled(key, w, h, item->area, m, alpha, raster)) return;
    drawQuad(item->texture, {0, 0, w, h}, w, h, item->area, m, alpha);
}

bool SdlRenderer::drawPrescaled(const std::string& key, int width, int height, const Box& local, const Affine& m,
                                double alpha, const std::function<SurfacePtr()>& raster) {
    if (!software_ || !options_.scaledCopies || targets_.size() != 1 || !axisAligned(m) || toByte(alpha) == 0 ||
        !visibleOnTarget(local, m))
        return false;
    // As large as the pixels between its rounded edges, which is what the texture is scaled to
    // when drawn without a copy (see drawQuad): drawn 1:1, the copy shows exactly those pixels.
    const double x0 = m.a * local.left + m.tx, x1 = m.a * local.right() + m.tx;
    const double y0 = m.d * local.top + m.ty, y1 = m.d * local.bottom() + m.ty;
    const int shownWidth = static_cast<int>(std::abs(std::round(x1) - std::round(x0)));
    const int shownHeight = static_cast<int>(std::abs(std::round(y1) - std::round(y0)));
    if (shownWidth < 1 || shownHeight < 1 || (shownWidth == width && shownHeight == height)) return false;
    const std::string sized = fmt::format("{}x{}|", shownWidth, shownHeight) + key;
    const TextureCache::Item* copy = cache_.find(sized);
    // Drawing a frame its plan chose the copies for: drawn as the plan has it.
    if (copy == nullptr && useFrameCopies_) return false;
    if (copy == nullptr) {
        // Sizes asked for once only are forgotten now and then (a copy is made for a second ask).
        if (askedSizes_.size() > 4096) askedSizes_.clear();
        Asked& asked = askedSizes_[key];
        const bool settled = asked.width == shownWidth && asked.height == shownHeight;
        asked = {shownWidth, shownHeight};
        if (!settled) return false;
        SurfacePtr pixels = raster();
        SurfacePtr scaled = makeSurface(shownWidth, shownHeight);
        if (!pixels || !scaled || SDL_SoftStretchLinear(pixels.get(), nullptr, scaled.get(), nullptr) != 0) return false;
        copy = cache_.add(renderer_, sized, scaled.get(), local);
        if (copy == nullptr) return false;
    }
    drawQuad(copy->texture, {0, 0, shownWidth, shownHeight}, shownWidth, shownHeight, local, m, alpha, false, true);
    return true;
}

void SdlRenderer::drawPicture(const engine::Leaf& leaf, const Affine& m, double alpha) {
    const bool isSprite = leaf.kind() == engine::NodeKind::Sprite;
    const std::string& path = isSprite ? static_cast<const engine::Sprite&>(leaf).path
                                       : static_cast<const engine::Image&>(leaf).path;
    engine::BaseDir base = isSprite ? static_cast<const engine::Sprite&>(leaf).baseDir
                                    : static_cast<const engine::Image&>(leaf).baseDir;
    bool markedMissing = isSprite ? static_cast<const engine::Sprite&>(leaf).missing
                                  : static_cast<const engine::Image&>(leaf).missing;
    std::optional<ImageCache::Picture> picture;
    if (!markedMissing) picture = images_.picture(renderer_, path, base);
    Box box = leaf.localBounds();

    if (!picture) {
        // An empty box the size the picture was given, so a missing file is seen, not hidden.
        double pixels = pixelScale(m);
        if (pixels <= 1e-9) return;
        double line = 2 / scaleBucket(pixels, pixelScale(stage_));
        ShapeSpec outline;
        outline.box = {box.left + line / 2, box.top + line / 2, std::max(0.0, box.width - line),
                       std::max(0.0, box.height - line)};
        outline.stroke = {options_.missingOutline, line};
        drawShape(outline, m, alpha);
        return;
    }
    if (leaf.width == 0 && leaf.height == 0) {
        box = {-leaf.anchorX * picture->size.width, -leaf.anchorY * picture->size.height, picture->size.width,
               picture->size.height};
    }
    SDL_Rect source{0, 0, picture->pixelWidth, picture->pixelHeight};
    std::optional<SheetGrid> sheet;
    int frameIndex = 0;
    if (isSprite) {
        const auto& sprite = static_cast<const engine::Sprite&>(leaf);
        engine::Size frame = sprite.frameSize();
        if (frame.width <= 0 || frame.height <= 0) return;
        const double sx = picture->pixelWidth / std::max(1e-9, picture->size.width);
        const double sy = picture->pixelHeight / std::max(1e-9, picture->size.height);
        sheet = SheetGrid{frame.width * sx, frame.height * sy,
                          std::max(1, static_cast<int>(std::floor(picture->size.width / frame.width + 1e-6))),
                          std::max(1, static_cast<int>(std::floor(picture->size.height / frame.height + 1e-6)))};
        frameIndex = std::max(0, sprite.sheetFrame() - 1);
        source = sheet->frame(frameIndex);
    }
    std::optional<ImageCache::ScaledCopy> copy;
    // A sheet's frame past its last row has no place in a copy; it is drawn as it stands.
    const bool copyable = !sheet || frameIndex < sheet->frames();
    if (copyable && options_.scaledCopies && software_ && targets_.size() == 1 && axisAligned(m) &&
        toByte(alpha) > 0 && visibleOnTarget(box, m)) {
        // The copy is as large as the pixels between the picture's rounded edges, which is what
        // the picture is scaled to when drawn without one: drawn 1:1, the copy shows exactly
        // those pixels. A pan by fractions may move that size by a pixel now and then; the
        // copy follows once the new size has held for two frames. A sprite sheet's copy holds
        // each of its frames at that size, so an animation draws from one copy.
        const double x0 = m.a * box.left + m.tx, x1 = m.a * box.right() + m.tx;
        const double y0 = m.d * box.top + m.ty, y1 = m.d * box.bottom() + m.ty;
        const int width = static_cast<int>(std::abs(std::round(x1) - std::round(x0)));
        const int height = static_cast<int>(std::abs(std::round(y1) - std::round(y0)));
        if (useFrameCopies_) {
            // Drawn as the frame's plan chose, which asked the image cache once for this frame.
            auto chosen = frameCopies_.find(&leaf);
            if (chosen != frameCopies_.end()) copy = chosen->second;
        } else {
            copy = sheet ? images_.scaledCopy(renderer_, path, base, width, height, *sheet)
                         : images_.scaledCopy(renderer_, path, base, width, height);
            if (planning_) frameCopies_[&leaf] = copy;
        }
        if (copy && sheet) {
            // The frame's place in the copy, each frame as large as the copy's width over the
            // sheet's columns.
            const int w = copy->width / sheet->columns, h = copy->height / sheet->rows;
            source = {(frameIndex % sheet->columns) * w, (frameIndex / sheet->columns) * h, w, h};
        }
    }
    if (copy)
        drawQuad(copy->texture, sheet ? source : SDL_Rect{0, 0, copy->width, copy->height}, copy->width,
                 copy->height, box, m, alpha, picture->opaque, true);
    else
        drawQuad(picture->texture, source, picture->pixelWidth, picture->pixelHeight, box, m, alpha, picture->opaque);
    if (leaf.stroke.width > 0) drawShape(ShapeSpec::of(leaf), m, alpha);
}

void SdlRenderer::drawText(const engine::Text& text, const Affine& m, double alpha) {
    if (text.text().empty()) return;
    double pixels = pixelScale(m);
    if (pixels <= 1e-9) return;
    Box box = text.localBounds();
    // Overhanging glyphs and emboss reach a little past the box.
    Box reach{box.left - text.style().size, box.top - text.style().size, box.width + 2 * text.style().size,
              box.height + 2 * text.style().size};
    if (!visibleOnTarget(reach, m)) return;
    double scale = scaleBucket(pixels, pixelScale(stage_));
    const auto& st = text.style();
    std::string key = fmt::format("text|{}|{:.3f}|{:.3f}|{:.3f}|{}|{}|{}|{:.3f}x{:.3f}|{:.5f}|", st.font, st.size,
                                  st.width, st.height, static_cast<int>(st.align), paintKey(text.fill),
                                  embossKey(text.emboss), box.width, box.height, scale);
    key += text.text();
    const TextureCache::Item* item = cache_.find(key);
    if (item == nullptr) {
        TextBitmap bitmap = text_.render(text.text(), st, {text.fill, text.emboss, {box.width, box.height}}, scale);
        item = cache_.add(renderer_, key, bitmap.surface.get(), bitmap.area);
        if (item == nullptr) return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(item->texture, nullptr, nullptr, &w, &h);
    Box local{box.left + item->area.left, box.top + item->area.top, item->area.width, item->area.height};
    auto raster = [&] {
        return text_.render(text.text(), st, {text.fill, text.emboss, {box.width, box.height}}, scale).surface;
    };
    if (drawPrescaled(key, w, h, local, m, alpha, raster)) return;
    drawQuad(item->texture, {0, 0, w, h}, w, h, local, m, alpha);
}

template <typename Draw>
SurfacePtr SdlRenderer::renderOffscreen(int width, int height, Draw&& draw) {
    if (width <= 0 || height <= 0 || width > kMaxOffscreenSide || height > kMaxOffscreenSide) return {};
    TexturePtr target{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)};
    if (!target) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return {};
    targets_.push_back({target.get(), width, height, std::nullopt});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SurfacePtr out = makeSurface(width, height);
    bool read = out && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, previous);
    // SDL forgets a texture target's clip when it leaves it: the one it goes back to gets its own.
    const std::optional<SDL_Rect>& clip = targets_.back().clip;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    if (!read) return {};
    // Blending over transparent black leaves the colours multiplied by their alpha.
    unpremultiply(out.get());
    return out;
}

void SdlRenderer::drawMasked(const engine::Node& node, const Affine& m, double alpha) {
    const engine::Mask& mask = *node.mask;
    SDL_Surface* maskPixels = images_.surface(mask.path, engine::BaseDir::Resource);
    if (maskPixels == nullptr || std::abs(mask.xScale) < 1e-9 || std::abs(mask.yScale) < 1e-9) {
        // A missing mask is listed by the cache; the node still shows, uncut.
        if (maskPixels == nullptr) drawContent(node, m, alpha);
        return;
    }
    const double mw = maskPixels->w, mh = maskPixels->h;
    Box maskBox{mask.x - mw * std::abs(mask.xScale) / 2, mask.y - mh * std::abs(mask.yScale) / 2,
                mw * std::abs(mask.xScale), mh * std::abs(mask.yScale)};
    const Target& target = targets_.back();
    Box onTarget = intersect(intersect(boundsOf(cornersOf(maskBox, m)), boundsOf(cornersOf(node.localBounds(), m))),
                             drawableArea());
    SDL_Rect r = pixelRect(onTarget, target.width, target.height);
    if (r.w <= 0 || r.h <= 0) return;
    if (planning_) {
        Drawn d;
        d.kind = Drawn::Kind::Offscreen;
        note(std::move(d), boxOf(r));
        return;
    }

    Affine shifted = Affine::translate(-r.x, -r.y) * m;
    SurfacePtr pixels = renderOffscreen(r.w, r.h, [&] { drawContent(node, shifted, alpha); });
    if (!pixels) return;

    // Cut on the CPU: masks are only on small buttons, and this works on every renderer.
    Affine toLocal = m.inverse();
    {
        MaskCoverage coverage{maskPixels};
        SDL_LockSurface(pixels.get());
        for (int y = 0; y < r.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pixels->pitch);
            for (int x = 0; x < r.w; ++x) {
                std::uint32_t p = row[x];
                if ((p >> 24) == 0) continue;
                Vec2 local = toLocal.apply({r.x + x + 0.5, r.y + y + 0.5});
                double u = (local.x - mask.x) / mask.xScale + mw / 2;
                double v = (local.y - mask.y) / mask.yScale + mh / 2;
                double keep = coverage.sample(u, v);
                auto a = static_cast<std::uint32_t>(std::lround((p >> 24) * std::clamp(keep, 0.0, 1.0)));
                row[x] = a == 0 ? 0 : (a << 24) | (p & 0xFFFFFF);
            }
        }
        SDL_UnlockSurface(pixels.get());
    }
    TexturePtr cut{SDL_CreateTextureFromSurface(renderer_, pixels.get())};
    if (!cut) return;
    SDL_SetTextureBlendMode(cut.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, cut.get(), nullptr, &r);
}

SurfacePtr SdlRenderer::renderAlone(const engine::Node& node, Box& area) {
    refreshOutputSize();
    Affine parent = stage_;
    double alpha = 1;
    if (const engine::Group* p = node.parent()) {
        parent = stage_ * p->stageTransform();
        alpha = p->effectiveAlpha();
    }
    Box onPixels = boundsOf(cornersOf(node.stageBounds(), stage_));
    // As shown: what a clipped parent cuts away is not in the picture (the node's own clip is
    // in its bounds already).
    std::optional<Box> cut = parentsClip(node);
    if (cut) onPixels = intersect(onPixels, *cut);
    SDL_Rect r = pixelRect(onPixels, kMaxOffscreenSide * 4, kMaxOffscreenSide * 4);
    // pixelRect clips at 0; an object partly left of or above the screen keeps its whole box.
    r.x = static_cast<int>(std::floor(onPixels.left + 1e-6));
    r.y = static_cast<int>(std::floor(onPixels.top + 1e-6));
    r.w = std::max(1, static_cast<int>(std::ceil(onPixels.right() - 1e-6)) - r.x);
    r.h = std::max(1, static_cast<int>(std::ceil(onPixels.bottom() - 1e-6)) - r.y);
    Affine back = stage_.inverse();
    area = boundsOf(cornersOf({static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w),
                               static_cast<double>(r.h)},
                              back));
    Affine shifted = Affine::translate(-r.x, -r.y) * parent;
    return renderOffscreen(r.w, r.h, [&] {
        if (cut) {
            // The same whole pixels the parents' clip leaves on screen.
            Box inTarget{cut->left - r.x, cut->top - r.y, cut->width, cut->height};
            SDL_Rect keep = snappedRect(intersect(inTarget, drawableArea()));
            if (keep.w <= 0 || keep.h <= 0) return;
            applyClip(keep);
        }
        drawNode(node, shifted, alpha);
    });
}

std::optional<std::string> SdlRenderer::capture(const engine::Node& node) {
    Box area{};
    SurfacePtr pixels = renderAlone(node, area);
    if (!pixels) return std::nullopt;
    return images_.addPicture(std::move(pixels), {area.width, area.height});
}

bool SdlRenderer::saveAsPng(const engine::Node& node, const std::string& path, engine::BaseDir base) {
    // The game's own pictures are read-only.
    if (base == engine::BaseDir::Resource) return false;
    auto file = images_.resolve(path, base);
    if (!file) return false;
    Box area{};
    SurfacePtr pixels = renderAlone(node, area);
    return pixels && savePngWhole(pixels.get(), *file);
}

bool SdlRenderer::screenshot(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SurfacePtr s = makeSurface(w, h);
    if (!s || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) return false;
    // The screen is opaque whatever the back buffer's alpha says.
    SDL_LockSurface(s.get());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    SDL_UnlockSurface(s.get());
    return savePngWhole(s.get(), file);
}

void SdlRenderer::drawOutline(const std::vector<Vec2>& pixels, engine::Color color) {
    if (pixels.size() < 2) return;
    std::vector<SDL_FPoint> line;
    line.reserve(pixels.size() + 1);
    for (const auto& p : pixels) line.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    line.push_back(line.front());
    auto stroke = [&](float dx, float dy, SDL_Color c) {
        std::vector<SDL_FPoint> moved = line;
        for (auto& p : moved) {
            p.x += dx;
            p.y += dy;
        }
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(renderer_, moved.data(), static_cast<int>(moved.size()));
    };
    // A dark edge beside a bright one reads on any background.
    SDL_Color dark{0, 0, 0, 200};
    SDL_Color bright = colorOf(color, 1);
    stroke(1, 1, dark);
    stroke(-1, -1, dark);
    stroke(0, 0, bright);
    stroke(1, 0, bright);
    stroke(0, 1, bright);
}

void SdlRenderer::drawLabel(const std::string& name, Vec2 at) {
    std::string key = "label|" + name;
    const TextureCache::Item* item = cache_.find(key);
    if (item == nullptr) {
        engine::TextStyle style{.font = "systemBold", .size = 13};
        TextBitmap bitmap = text_.render(name, style, {engine::Paint::solid(options_.areaOutline), {}, {}}, 1.0);
        item = cache_.add(renderer_, key, bitmap.surface.get(), bitmap.area);
        if (item == nullptr) return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(item->texture, nullptr, nullptr, &w, &h);
    const Target& t = targets_.back();
    float x = std::clamp(static_cast<float>(at.x), 0.0f, static_cast<float>(std::max(0, t.width - w)));
    float y = std::clamp(static_cast<float>(at.y) - static_cast<float>(h), 0.0f,
                         static_cast<float>(std::max(0, t.height - h)));
    SDL_FRect back{x - 2, y, static_cast<float>(w + 4), static_cast<float>(h)};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 170);
    SDL_RenderFillRectF(renderer_, &back);
    SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureAlphaMod(item->texture, 255);
    SDL_RenderCopyF(renderer_, item->texture, nullptr, &dst);
}

void SdlRenderer::drawTouchAreas(const engine::Node& root) {
    refreshOutputSize();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    struct Found {
        std::vector<Vec2> outline;
        std::string name;
        std::optional<Box> cut;      // what clipped groups leave of it, on the output
    };
    std::vector<Found> found;
    std::function<void(const engine::Node&, const std::optional<Box>&)> walk = [&](const engine::Node& n,
                                                                                 const std::optional<Box>& outer) {
        if (!n.isVisible) return;
        // Outlined as it takes touches: cut by the clips above it, its own included.
        std::optional<Box> cut = outer;
        if (n.kind() == engine::NodeKind::Group) {
            if (const auto& clip = static_cast<const engine::Group&>(n).clip) {
                Box b = boundsOf(cornersOf(*clip, stage_ * n.stageTransform()));
                cut = cut ? intersect(*cut, b) : b;
                if (cut->width <= 0 || cut->height <= 0) return;
            }
        }
        if (n.hasTouchListeners() && n.canTakeTouches()) {
            Affine t = stage_ * n.stageTransform();
            // As hit testing does: a leaf's own shape sits around the middle of its box.
            if (n.hit.kind != engine::HitShape::Kind::Bounds && n.kind() != engine::NodeKind::Group) {
                Vec2 middle = n.localBounds().centre();
                t = t * Affine::translate(middle.x, middle.y);
            }
            Found f{{}, n.name, cut};
            switch (n.hit.kind) {
                case engine::HitShape::Kind::Circle: {
                    constexpr int kSteps = 48;
                    for (int i = 0; i < kSteps; ++i) {
                        double angle = 2 * 3.14159265358979323846 * i / kSteps;
                        f.outline.push_back(t.apply({n.hit.centre.x + n.hit.radius * std::cos(angle),
                                                     n.hit.centre.y + n.hit.radius * std::sin(angle)}));
                    }
                    break;
                }
                case engine::HitShape::Kind::Polygon:
                    for (const auto& p : n.hit.points) f.outline.push_back(t.apply(p));
                    break;
                case engine::HitShape::Kind::Bounds: {
                    auto c = cornersOf(n.localBounds(), t);
                    f.outline.assign(c.begin(), c.end());
                    break;
                }
            }
            found.push_back(std::move(f));
        }
        if (n.kind() == engine::NodeKind::Group)
            for (const auto& c : static_cast<const engine::Group&>(n).children()) walk(*c, cut);
    };
    walk(root, parentsClip(root));
    std::optional<SDL_Rect> previous = targets_.back().clip;
    for (const auto& f : found) {
        if (f.cut) {
            SDL_Rect r = snappedRect(intersect(*f.cut, drawableArea()));
            if (r.w <= 0 || r.h <= 0) continue;
            applyClip(r);
        }
        drawOutline(f.outline, options_.areaOutline);
        if (f.cut) applyClip(previous);
    }
    // Names last, so no outline crosses one.
    for (const auto& f : found) {
        if (f.name.empty() || f.outline.empty()) continue;
        double minX = f.outline[0].x, minY = f.outline[0].y, maxX = minX, maxY = minY;
        for (const auto& p : f.outline) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        if (f.cut) {
            // Beside the part that shows; none for an area cut away whole.
            if (maxX <= f.cut->left || minX >= f.cut->right() || maxY <= f.cut->top || minY >= f.cut->bottom())
                continue;
            minX = std::max(minX, f.cut->left);
            minY = std::max(minY, f.cut->top);
        }
        drawLabel(f.name, {minX + 2, minY});
    }
}

}  // namespace velmorra::platform
