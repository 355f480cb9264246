#pragma once

namespace rv {

enum class Property {
    X,
    Y,
    ScaleX,
    ScaleY,
    Rotation,
    Alpha,
    Width,
    Height,
    Frame,
    TintAmount,
    TintRed,
    TintGreen,
    TintBlue,
};

/// What a tween can move: display objects and bodies.
class Animated {
public:
    virtual ~Animated() = default;
    virtual double get(Property property) const = 0;
    virtual void set(Property property, double value) = 0;
};

} // namespace rv
