/*
 * Keeps SDL textures under string keys and counts their bytes against a budget. Lookups and
 * inserts stamp an entry with a rising tick and the current frame number; eviction spares entries
 * of the current frame and drops the lowest tick among the rest.
 */
#include "platform/render_texture_cache.hpp"

namespace velmorra::platform {

const TextureCache::Item* TextureCache::find(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return nullptr;
    it->second.lastUse = ++tick_;
    it->second.frame = frame_;
    return &it->second.item;
}

const TextureCache::Item* TextureCache::add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* pixels,
                                            engine::Box area) {
    if (pixels == nullptr) return nullptr;
    TexturePtr texture{SDL_CreateTextureFromSurface(renderer, pixels)};
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    auto old = items_.find(key);
    // A pointer handed out earlier for this key ends here, along with its texture.
    if (old != items_.end()) {
        bytes_ -= old->second.bytes;
        items_.erase(old);
    }
    Stored s;
    s.item = {texture.get(), area};
    s.texture = std::move(texture);
    s.bytes = pixelBytes(pixels->w, pixels->h);
    s.lastUse = ++tick_;
    s.frame = frame_;
    bytes_ += s.bytes;
    const Item* item = &items_.emplace(key, std::move(s)).first->second.item;
    // The new entry carries the current frame, so this cannot evict it, and erasing others leaves
    // its address in the map valid.
    evict();
    return item;
}

void TextureCache::evict() {
    while (bytes_ > budget_) {
        auto victim = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->second.frame == frame_) continue;
            if (victim == items_.end() || it->second.lastUse < victim->second.lastUse) victim = it;
        }
        // What is left belongs to this frame.
        if (victim == items_.end()) return;
        bytes_ -= victim->second.bytes;
        items_.erase(victim);
    }
}

void TextureCache::clear() {
    items_.clear();
    bytes_ = 0;
}

}  // namespace velmorra::platform
