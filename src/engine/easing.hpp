#pragma once
// Easing curves: each maps the elapsed fraction of a tween (0..1) to the fraction of the way
// covered. Every curve gives exactly 0 at 0 and 1 at 1.

#include <string_view>

namespace velmorra::engine {

enum class Easing {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

double ease(Easing curve, double t);

// "outSine", "inOutBack" and so on; Linear for a name it does not know.
Easing easingByName(std::string_view name);

}  // namespace velmorra::engine
