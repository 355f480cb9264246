/*
 * Simulates rigid bodies with Box2D and keeps a drawing in step with each. Body and PrismaticJoint
 * are shared handles around raw Box2D pointers, which the world clears before Box2D frees what
 * they point to. Box2D is locked while it steps, so moves and destructions asked for by a contact
 * handler are stored and carried out afterwards, and an error is held back until then. Each step
 * solves, applies moves, emits stepped, removes doomed bodies and joints, and last moves the
 * drawings.
 */
#include "runtime/physics/World.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <box2d/box2d.h>

#include <stdexcept>

namespace rv {

namespace {

static_assert(static_cast<float>(PrismaticJoint::SLOP) == 0.005f);

b2Vec2 toBox2d(Point p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Point fromBox2d(b2Vec2 v) {
    return {v.x, v.y};
}

// Takes each key from the record, else from the defaults, else from the platform: a missing
// friction becomes 0.8 if the defaults say 0.8, and 0.5 if they say nothing. Presence is tested,
// not value, so an explicit 0 or false is kept. Afterwards only mass and skin can be empty, which
// is why add() and dress() read the other keys unchecked. The corners are not filled in.
BodyRecord completed(BodyRecord record, const BodyRecord& defaults) {
    const auto fill = [&](auto key, auto platform) {
        if (!(record.*key))
            record.*key = defaults.*key;
        if (!(record.*key))
            record.*key = platform;
    };
    using R = BodyRecord;
    fill(&R::x, 3), fill(&R::y, 3), fill(&R::angle, 0);
    fill(&R::width, 1), fill(&R::height, 1), fill(&R::radius, 0.5);
    fill(&R::density, 1), fill(&R::mass, std::nullopt);
    fill(&R::friction, 0.5), fill(&R::restitution, 0.2);
    fill(&R::linearDamping, 0), fill(&R::angularDamping, 0);
    fill(&R::allowSleep, true), fill(&R::isBullet, false), fill(&R::fixedRotation, false);
    fill(&R::categoryBits, 1), fill(&R::maskBits, 0xFFFF), fill(&R::groupIndex, 0);
    fill(&R::fillColor, 0xCCCCCC), fill(&R::fillAlpha, 1);
    fill(&R::lineColor, 0), fill(&R::lineAlpha, 1), fill(&R::lineThickness, 0);
    fill(&R::skin, std::nullopt), fill(&R::scaleSkin, true);
    return record;
}

} // namespace

// Box2D is asked only about a live body that it may move itself. The stored pose serves in the
// other cases: a move still waiting for the step's end, a static body, which thus keeps its full
// double precision, and a body that is gone.
Point Body::position() const {
    return body_ && !moved_ && body_->GetType() != b2_staticBody ? fromBox2d(body_->GetPosition())
                                                                 : position_;
}

double Body::angle() const {
    return body_ && !moved_ && body_->GetType() != b2_staticBody ? body_->GetAngle() : angle_;
}

void Body::place(Point to, double radians) {
    if (!body_)
        return;
    position_ = to, angle_ = radians, moved_ = true;
    // Box2D refuses a new transform while locked. The stored move then waits for step(), and
    // position() already reports it.
    if (!body_->GetWorld()->IsLocked())
        applyMove();
}

// Must run unlocked. step() calls it for every body, moved or not, because the bounds check also
// has to catch those that the simulation carried out.
void Body::applyMove() {
    if (std::exchange(moved_, false)) {
        // What slept on it must notice that it has gone.
        for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next)
            edge->other->SetAwake(true);
        body_->SetTransform(toBox2d(position_), static_cast<float>(angle_));
        body_->SetAwake(true);
    }
    // A coordinate of 100 is still inside, 100.5 is not. This happens once and is final: moving
    // the body back doesn't enable it again.
    if (!outOfBounds_ && std::max(std::abs(x()), std::abs(y())) > World::BOUNDS) {
        outOfBounds_ = true;
        body_->SetEnabled(false);
    }
}

void Body::detach() {
    // The pose must be read while body_ is still set, since it may come from Box2D.
    position_ = position(), angle_ = angle();
    body_ = nullptr;
    userData->removeFromParent();
}

Point Body::velocity() const {
    return body_ ? fromBox2d(body_->GetLinearVelocity()) : Point{};
}

void Body::setVelocity(Point unitsPerSecond) {
    if (body_)
        body_->SetLinearVelocity(toBox2d(unitsPerSecond));
}

void Body::setAngularVelocity(double radiansPerSecond) {
    if (body_)
        body_->SetAngularVelocity(static_cast<float>(radiansPerSecond));
}

double Body::get(Property property) const {
    if (property != Property::X && property != Property::Y && property != Property::Rotation)
        throw std::logic_error("a body has only a position and an angle");
    return property == Property::X ? x() : property == Property::Y ? y() : angle();
}

void Body::set(Property property, double value) {
    // The two values not being set are read afresh, so tweens of x and y can run together on one
    // body.
    place({property == Property::X ? value : x(), property == Property::Y ? value : y()},
          property == Property::Rotation ? value : angle());
}

void PrismaticJoint::setMotorSpeed(double unitsPerSecond) {
    // The record keeps the speed readable even after the joint has gone.
    record_.motorSpeed = unitsPerSecond;
    if (joint_)
        joint_->SetMotorSpeed(static_cast<float>(unitsPerSecond));
}

struct World::Engine : b2ContactListener {
    explicit Engine(World& of) : owner(of) { world.SetContactListener(this); }

    // The search always finds something: bodies_ holds every body from its making until its
    // destruction, and neither happens inside a step.
    BodyPtr bodyOf(const b2Fixture* fixture) const {
        return *std::ranges::find(owner.bodies_, fixture->GetBody(), &Body::body_);
    }

    // Box2D calls this in every step for touching bodies, so points that were there before are
    // skipped. A box landing flat gives two new points and two signals; while it rests on them,
    // none.
    void PreSolve(b2Contact* contact, const b2Manifold* old) override {
        b2PointState before[b2_maxManifoldPoints], after[b2_maxManifoldPoints];
        b2GetPointStates(before, after, old, contact->GetManifold());
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            if (after[i] != b2_addState)
                continue;
            // An error thrown through the step would leave the world locked for good.
            try {
                owner.contactAdded.emit({bodyOf(contact->GetFixtureA()),
                                         bodyOf(contact->GetFixtureB()),
                                         fromBox2d(manifold.points[i])});
            } catch (...) {
                // The remaining points are still reported. If several handlers throw in one step,
                // the last error is the one kept.
                error = std::current_exception();
            }
        }
    }

    World& owner;
    b2World world{{0, 20}};
    std::exception_ptr error;
};

World::World(ClipPtr container, const Library& art, int iterations)
    : container_(std::move(container)), art_(art), iterations_(iterations),
      engine_(std::make_unique<Engine>(*this)) {}

// Handles may outlive the world. This runs before engine_ is destroyed, so the last poses can
// still be read from Box2D.
World::~World() {
    for (const BodyPtr& body : bodies_)
        body->detach();
    for (const JointPtr& joint : joints_)
        joint->joint_ = nullptr;
}

void World::setGravity(Point gravity) {
    engine_->world.SetGravity(toBox2d(gravity));
}

BodyPtr World::addBox(const BodyRecord& record) {
    return add(record, Form::Box);
}

BodyPtr World::addCircle(const BodyRecord& record) {
    return add(record, Form::Circle);
}

BodyPtr World::addPoly(const BodyRecord& record) {
    if (record.verts.size() < 3 || record.verts.size() > b2_maxPolygonVertices)
        throw std::invalid_argument("a polygon has 3 to 8 corners");
    return add(record, Form::Polygon);
}

BodyPtr World::add(const BodyRecord& record, Form form) {
    if (engine_->world.IsLocked())
        throw std::logic_error("a body can't be made inside a step");
    auto body = std::make_shared<Body>();
    const BodyRecord& p = body->params = completed(record, default_);

    b2CircleShape circle;
    b2PolygonShape polygon;
    Path outline;
    if (form == Form::Circle) {
        circle.m_radius = static_cast<float>(*p.radius);
        outline = Path::circle({}, *p.radius);
    } else if (form == Form::Box) {
        // The body's position is the centre of the box, and Box2D takes half sizes: 2 by 1 gives 1
        // and 0.5.
        const Point half{std::abs(*p.width) / 2, std::abs(*p.height) / 2};
        polygon.SetAsBox(toBox2d(half).x, toBox2d(half).y);
        outline = Path::rect({-half.x, -half.y, half.x, half.y});
    } else {
        std::vector<b2Vec2> corners;
        std::ranges::transform(p.verts, std::back_inserter(corners), toBox2d);
        polygon.Set(corners.data(), static_cast<int>(corners.size()));
        outline = Path::polygon(p.verts);
    }
    // The outline goes from units to pixels, so a radius of 0.5 is drawn as 15. Making the drawing
    // before the Box2D body means that an exception here leaves no body without an owner.
    body->userData =
        dress(p, Path().append(outline, Matrix::scaling(PIXELS_PER_UNIT, PIXELS_PER_UNIT)));

    b2BodyDef def;
    def.type = *p.density == 0 ? b2_staticBody : b2_dynamicBody;
    def.position = toBox2d(body->position_ = {*p.x, *p.y});
    def.angle = static_cast<float>(body->angle_ = *p.angle);
    def.linearDamping = static_cast<float>(*p.linearDamping);
    def.angularDamping = static_cast<float>(*p.angularDamping);
    def.allowSleep = *p.allowSleep;
    def.bullet = *p.isBullet;
    def.fixedRotation = *p.fixedRotation;
    body->body_ = engine_->world.CreateBody(&def);

    b2FixtureDef fixture;
    fixture.shape = form == Form::Circle ? static_cast<b2Shape*>(&circle) : &polygon;
    fixture.density = static_cast<float>(*p.density);
    // Box2D takes a density, not a mass. At density 1 the mass equals the area, so a 2 by 1 box of
    // mass 6 gets density 6 / 2 = 3. A static body ignores its mass.
    if (p.mass && *p.density > 0) {
        b2MassData perDensity;
        fixture.shape->ComputeMass(&perDensity, 1);
        fixture.density = static_cast<float>(*p.mass) / perDensity.mass;
    }
    fixture.friction = static_cast<float>(*p.friction);
    fixture.restitution = static_cast<float>(*p.restitution);
    fixture.filter.categoryBits = static_cast<uint16>(*p.categoryBits);
    fixture.filter.maskBits = static_cast<uint16>(*p.maskBits);
    fixture.filter.groupIndex = static_cast<int16>(*p.groupIndex);
    // Box2D copies the shape, so the local ones may go out of scope.
    body->body_->CreateFixture(&fixture);

    container_->addChild(body->userData);
    // Puts the drawing in place before the first step.
    follow(*body);
    return bodies_.emplace_back(std::move(body));
}

ClipPtr World::dress(const BodyRecord& p, Path outline) const {
    if (p.skin) {
        const ClipPtr skin = art_.make(*p.skin);
        // The outline is in pixels by now: a 2 by 1 box stretches its skin to 60 by 30.
        if (*p.scaleSkin)
            skin->setSize(outline.bounds().width(), outline.bounds().height());
        return skin;
    }
    constexpr double HAIRLINE = 0.5;
    const auto drawing = std::make_shared<Clip>();
    const auto shape = drawing->addNew<Shape>();
    shape->fill(outline, {*p.fillColor, *p.fillAlpha});
    // The default thickness of 0 still draws a line, half a pixel wide; only a line alpha of 0
    // leaves it out.
    if (*p.lineAlpha > 0)
        shape->stroke(outline,
                      {std::max(*p.lineThickness, HAIRLINE), {*p.lineColor, *p.lineAlpha}});
    return drawing;
}

JointPtr World::addJoint(const PrismaticRecord& record) {
    if (engine_->world.IsLocked() || !record.a->body_ || !record.b->body_)
        throw std::logic_error("a joint needs two live bodies, outside a step");
    b2PrismaticJointDef def;
    // The bodies' present places count as translation 0, so the limits are measured from where
    // they stand now.
    def.Initialize(record.a->body_, record.b->body_, record.a->body_->GetWorldCenter(),
                   toBox2d(record.axis));
    def.enableLimit = record.enableLimit;
    def.lowerTranslation = static_cast<float>(record.lowerTranslation);
    def.upperTranslation = static_cast<float>(record.upperTranslation);
    def.enableMotor = record.enableMotor;
    def.motorSpeed = static_cast<float>(record.motorSpeed);
    def.maxMotorForce = static_cast<float>(record.maxMotorForce);
    auto joint = std::make_shared<PrismaticJoint>();
    joint->record_ = record;
    joint->joint_ = static_cast<b2PrismaticJoint*>(engine_->world.CreateJoint(&def));
    return joints_.emplace_back(std::move(joint));
}

void World::start() {
    stepping_.on(stage().ticked, [this] { step(); });
}

void World::step() {
    if (paused_)
        return;
    // A handler may drop the last other reference to the world. This one keeps it alive to the end
    // of the step, and requires that a shared_ptr owns the world.
    const WorldPtr held = shared_from_this();
    engine_->world.Step(1 / 60.0f, iterations_, iterations_);
    for (const BodyPtr& body : bodies_)
        body->applyMove();
    // The world is unlocked again and waiting moves are applied, so throwing is possible now. It
    // skips the rest of this step, and doomed bodies wait for the next one. The exchange keeps the
    // error from being thrown twice.
    if (const auto error = std::exchange(engine_->error, nullptr))
        std::rethrow_exception(error);
    stepped.emit();
    removeDoomed();
    for (const BodyPtr& body : bodies_)
        follow(*body);
}

void World::removeDoomed() {
    // Joints go first, because Box2D destroys a body's joints along with it and would leave joint_
    // dangling. One doomed body is enough to end a joint.
    std::erase_if(joints_, [](const JointPtr& joint) {
        if (joint->record_.a->doomed_ || joint->record_.b->doomed_)
            joint->joint_ = nullptr;
        return !joint->joint_;
    });
    std::erase_if(bodies_, [this](const BodyPtr& body) {
        if (!body->doomed_)
            return false;
        // detach() clears body_ but still reads the pose through it, so the pointer is saved first
        // and the Box2D body destroyed last.
        b2Body* gone = body->body_;
        body->detach();
        engine_->world.DestroyBody(gone);
        return true;
    });
}

void World::follow(const Body& body) {
    // A body at (3, 3) puts its drawing at (90, 90) in the container.
    body.userData->moveTo(body.position() * PIXELS_PER_UNIT);
    body.userData->rotation = toDegrees(body.angle());
}

} // namespace rv
