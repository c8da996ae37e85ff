#pragma once

// The UI library's animation curves: a curve named in a layout attribute becomes an easing type
// (an int from 0, linear, to 30), and the type maps an animation's linear progress from 0 to 1
// to its eased progress. The browser's scroll, the flex container's resizing and other
// animations share them.

#include <string>

namespace Corvane::JuceCorvaneLib
{

enum EasingType : int
{
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    SineEaseIn,
    SineEaseOut,
    SineEaseInOut,
    CircularEaseIn,
    CircularEaseOut,
    CircularEaseInOut,
    ExponentialEaseIn,
    ExponentialEaseOut,
    ExponentialEaseInOut,
    ElasticEaseIn,
    ElasticEaseOut,
    ElasticEaseInOut,
    BackEaseIn,
    BackEaseOut,
    BackEaseInOut,
    BounceEaseIn,
    BounceEaseOut,
    BounceEaseInOut,
};

// The type of the curve of exactly that name (case-sensitive); any other text gives Linear.
int ParseEasingType(const std::string& name);
// The eased progress of p (not clamped); a type outside 1 to 30 gives p back.
float ComputeEasing(int type, float p);

} // namespace Corvane::JuceCorvaneLib
