#pragma once
// The renderer's own textures (shapes, texts, labels), by key, least recently used out beyond a
// byte budget. Nothing drawn in the current frame is evicted, so a frame never re-makes its own
// textures; the budget may be overrun for that frame instead.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/types.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::platform {

class TextureCache {
public:
    struct Item {
        SDL_Texture* texture = nullptr;
        engine::Box area{};  // what the texture covers, in the drawn object's local units
    };

    explicit TextureCache(std::size_t budgetBytes) : budget_{budgetBytes} {}

    // The item under `key`, marked used; nothing when absent.
    [[nodiscard]] const Item* find(const std::string& key);
    // Makes a texture of the surface and keeps it under `key`; nothing when SDL cannot.
    const Item* add(SDL_Renderer* renderer, const std::string& key, SDL_Surface* pixels, engine::Box area);
    // Starts a frame: what was used before may now be evicted.
    void nextFrame() { ++frame_; }
    void clear();

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] std::size_t bytesUsed() const { return bytes_; }

private:
    struct Stored {
        TexturePtr texture;
        Item item;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        std::uint64_t frame = 0;
    };
    void evict();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Stored> items_;
};

}  // namespace velmorra::platform
