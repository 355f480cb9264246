#pragma once

#include "runtime/art/Library.h"

class b2Body;
class b2PrismaticJoint;

namespace rv {

/// Container pixels in one world unit.
inline constexpr double PIXELS_PER_UNIT = 30;

/// What a body is made from, in units and radians. A key left out comes from the world's default
/// record, else from the platform's.
struct BodyRecord {
    std::optional<double> x, y, angle;
    std::optional<double> width, height, radius;
    /// A convex polygon's corners, around the body's position.
    std::vector<Point> verts;
    /// Density 0 makes a static body; `mass` replaces the mass that the density gives.
    std::optional<double> density, mass, friction, restitution, linearDamping, angularDamping;
    std::optional<bool> allowSleep, isBullet, fixedRotation;
    std::optional<int> categoryBits, maskBits, groupIndex;
    std::optional<Color> fillColor;
    std::optional<double> fillAlpha;
    std::optional<Color> lineColor;
    std::optional<double> lineAlpha, lineThickness;
    /// The library clip shown instead of a plain drawing, stretched unless `scaleSkin` is false.
    std::optional<std::string> skin;
    std::optional<bool> scaleSkin;
};

/// A rigid body. Once it is destroyed, or its world is, it keeps its last pose and does nothing.
class Body : public Animated {
public:
    double x() const { return position().x; }
    double y() const { return position().y; }
    Point position() const;
    double angle() const;
    // A move keeps the velocity. Inside a step it takes effect when the step ends.
    void setX(double to) { place({to, y()}, angle()); }
    void setY(double to) { place({x(), to}, angle()); }
    void setAngle(double radians) { place(position(), radians); }
    void place(Point to, double radians);

    Point velocity() const;
    void setVelocity(Point unitsPerSecond);
    void setAngularVelocity(double radiansPerSecond);

    /// Queues it: it goes, with its drawing, after the next step.
    void destroy() { doomed_ = true; }
    /// Whether it has left the world's bounds and so takes no further part.
    bool outOfBounds() const { return outOfBounds_; }

    // Tweens move x and y in units, and the rotation in radians.
    double get(Property property) const override;
    void set(Property property, double value) override;

    /// Its record, completed by the defaults.
    BodyRecord params;
    /// Its skin or drawing, in the world's container.
    ClipPtr userData;

private:
    friend class World;
    void applyMove();
    void detach();

    b2Body* body_ = nullptr;
    Point position_;
    double angle_ = 0;
    bool moved_ = false, doomed_ = false, outOfBounds_ = false;
};

using BodyPtr = std::shared_ptr<Body>;

/// A new contact point.
struct Contact {
    bool between(const BodyPtr& one, const BodyPtr& other) const {
        return (a == one && b == other) || (a == other && b == one);
    }
    BodyPtr a, b;
    Point position;
};

/// The second body slides along an axis through the first body's centre.
struct PrismaticRecord {
    BodyPtr a, b;
    Point axis{1, 0};
    bool enableLimit = false;
    double lowerTranslation = 0, upperTranslation = 0;
    bool enableMotor = false;
    double motorSpeed = 0, maxMotorForce = 0;
};

class PrismaticJoint {
public:
    /// A joint comes to rest this far short of its limit at most.
    static constexpr double SLOP = 0.005;

    double lowerLimit() const { return record_.lowerTranslation; }
    double upperLimit() const { return record_.upperTranslation; }
    double motorSpeed() const { return record_.motorSpeed; }
    void setMotorSpeed(double unitsPerSecond);

private:
    friend class World;
    PrismaticRecord record_;
    b2PrismaticJoint* joint_ = nullptr; // it goes with either body
};

using JointPtr = std::shared_ptr<PrismaticJoint>;

/// A physics world drawn in a container, y down. While started it takes one step of 1/60 s a
/// frame, during which `contactAdded` fires; then `stepped`; then destroyed bodies go; then the
/// drawings follow their bodies. A handler may stop or drop the world, but make nothing in a step.
class World : public std::enable_shared_from_this<World> {
public:
    static constexpr double BOUNDS = 100;

    /// Skins come from `art`, which must outlive the world.
    World(ClipPtr container, const Library& art, int iterations = 60);
    ~World();

    /// Replaces the former default record, without merging.
    void setDefault(BodyRecord record) { default_ = std::move(record); }
    /// In units per second squared; (0, 20) at first.
    void setGravity(Point gravity);

    BodyPtr addBox(const BodyRecord& record);
    BodyPtr addCircle(const BodyRecord& record);
    BodyPtr addPoly(const BodyRecord& record);
    JointPtr addJoint(const PrismaticRecord& record);

    void start();
    void stop() { stepping_.clear(); }
    /// A paused world takes no step, and stays started or stopped as it was.
    void setPaused(bool paused) { paused_ = paused; }

    /// Before the velocities are solved: one set here acts in this step.
    Signal<Contact> contactAdded;
    Signal<> stepped;

private:
    struct Engine;
    enum class Form { Box, Circle, Polygon };

    BodyPtr add(const BodyRecord& record, Form form);
    ClipPtr dress(const BodyRecord& params, Path outline) const;
    void step();
    void removeDoomed();
    static void follow(const Body& body);

    ClipPtr container_;
    const Library& art_;
    const int iterations_;
    std::unique_ptr<Engine> engine_;
    BodyRecord default_;
    std::vector<BodyPtr> bodies_;
    std::vector<JointPtr> joints_;
    Listeners stepping_;
    bool paused_ = false;
};

using WorldPtr = std::shared_ptr<World>;

} // namespace rv
