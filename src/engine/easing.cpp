/*
 * Turns a progress from 0 to 1 into an eased one. The curve's enum value is split into a family,
 * which picks a formula, and a form, which says how that formula is mirrored, so only the "in"
 * half of each family is written out. The arithmetic relies on the enumerators' order: Linear at
 * 0, then in, out and in-out for each family in turn. Looking a curve up by name is separate and
 * uses a table.
 */
#include "engine/easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velmorra::engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Four parabolas of equal steepness, each meeting the next at height 1: at t = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1. The later ones dip to 0.75, 0.9375 and 0.984375.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Builds in, out and in-out forms from one "in" curve.
template <typename In>
double shaped(int form, double t, In in) {
    // With x * x at t = 0.25, in gives 0.0625, out 0.4375 and in-out 0.125. The in-out halves meet
    // at 0.5 only because each curve reaches 1 at x = 1.
    switch (form) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}
}  // namespace

double ease(Easing curve, double t) {
    // Progress outside the range is held at the ends, and the ends are exact: the elastic formula
    // alone would give about -0.0005 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (curve == Easing::Linear) return t;
    // A curve numbered 5 gives family 1 and form 1: the square, run backwards as an out curve.
    int family = (static_cast<int>(curve) - 1) / 3;
    int form = (static_cast<int>(curve) - 1) % 3;
    switch (family) {
        case 0: return shaped(form, t, [](double x) { return 1 - std::cos(x * kPi / 2); });
        case 1: return shaped(form, t, [](double x) { return x * x; });
        case 2: return shaped(form, t, [](double x) { return x * x * x; });
        case 3: return shaped(form, t, [](double x) { return x * x * x * x; });
        case 4: return shaped(form, t, [](double x) { return x * x * x * x * x; });
        case 5: return shaped(form, t, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); });
        case 6: return shaped(form, t, [](double x) { return 1 - std::sqrt(std::max(0.0, 1 - x * x)); });
        // Goes below 0 before it rises, about -0.088 at x = 0.5, so callers must accept results
        // outside 0 to 1.
        case 7: return shaped(form, t, [](double x) { return x * x * ((kBack + 1) * x - kBack); });
        case 8:
            return shaped(form, t, [](double x) {
                return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * (2 * kPi) / 3);
            });
        // The bounce is written as an out curve, so it is mirrored here; the out form mirrors it
        // back.
        default: return shaped(form, t, [](double x) { return 1 - outBounce(1 - x); });
    }
}

Easing easingByName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Easing>, 31> names{{
        {"linear", Easing::Linear},        {"inSine", Easing::InSine},
        {"outSine", Easing::OutSine},      {"inOutSine", Easing::InOutSine},
        {"inQuad", Easing::InQuad},        {"outQuad", Easing::OutQuad},
        {"inOutQuad", Easing::InOutQuad},  {"inCubic", Easing::InCubic},
        {"outCubic", Easing::OutCubic},    {"inOutCubic", Easing::InOutCubic},
        {"inQuart", Easing::InQuart},      {"outQuart", Easing::OutQuart},
        {"inOutQuart", Easing::InOutQuart}, {"inQuint", Easing::InQuint},
        {"outQuint", Easing::OutQuint},    {"inOutQuint", Easing::InOutQuint},
        {"inExpo", Easing::InExpo},        {"outExpo", Easing::OutExpo},
        {"inOutExpo", Easing::InOutExpo},  {"inCirc", Easing::InCirc},
        {"outCirc", Easing::OutCirc},      {"inOutCirc", Easing::InOutCirc},
        {"inBack", Easing::InBack},        {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},  {"inElastic", Easing::InElastic},
        {"outElastic", Easing::OutElastic}, {"inOutElastic", Easing::InOutElastic},
        {"inBounce", Easing::InBounce},    {"outBounce", Easing::OutBounce},
        {"inOutBounce", Easing::InOutBounce},
    }};
    // The match is exact, case included: "outquad" finds nothing and falls back to Linear, as any
    // unknown name does.
    for (const auto& [n, e] : names) {
        if (n == name) return e;
    }
    return Easing::Linear;
}

}  // namespace velmorra::engine
