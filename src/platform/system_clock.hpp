#pragma once
// Real time: a steady millisecond count from the start, and the wall clock.

#include <chrono>

#include "engine/ports.hpp"

namespace velmorra::platform {

class SystemClock final : public engine::Clock {
public:
    [[nodiscard]] engine::Millis now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    }
    [[nodiscard]] double wallSeconds() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace velmorra::platform
