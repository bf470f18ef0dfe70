#pragma once
// The chance port over a seeded generator: the same seed gives the same game.

#include <random>

#include "engine/ports.hpp"

namespace velmorra::engine {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : generator_{seed} {}
    int range(int lo, int hi) override {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_int_distribution<int>{lo, hi}(generator_);
    }
    double unit() override { return std::uniform_real_distribution<double>{0.0, 1.0}(generator_); }

private:
    std::mt19937 generator_;
};

}  // namespace velmorra::engine
