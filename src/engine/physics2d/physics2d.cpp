/*
 * Mirrors nodes into a Box2D world, steps it, and tells the nodes' behaviours what touched.
 * Enabling a collider or a body component looks up or creates the one Record of its node, which
 * ties the node to a b2Body; fixtures are then hung on that body. A step runs in a fixed order:
 * poses the game changed go into the bodies, Box2D steps, poses go back to the nodes, and contacts
 * are queued as events and delivered last. The queue is also filled between steps, when a fixture
 * or body goes away, and those events wait for the next delivery.
 */
#include "engine/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace vb {
namespace {

constexpr float kToMetres = 1.0f / kCanvasUnitsPerMetre;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
// A node farther than this from where the body last put it was moved by the game.
constexpr float kPoseTolerance = 1e-3f;
// Slower impacts do not bounce: 10 canvas units per second.
constexpr float kRestitutionThreshold = 0.1f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 to_b2(Vec2 v) { return {v.x * kToMetres, v.y * kToMetres}; }
Vec2 from_b2(const b2Vec2& v) { return {v.x * kCanvasUnitsPerMetre, v.y * kCanvasUnitsPerMetre}; }

b2BodyType to_b2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Without a UI rectangle a node is placed by its transform, in the coordinates of its root (a
// body on a root node itself lives in world coordinates).
const Node* canvas_frame(const Node& n) {
    // Null means the node is its own root, so callers treat its world pose as the panel pose and
    // skip the conversion.
    const Node* r = &n;
    while (r->parent()) r = r->parent();
    return r == &n ? nullptr : r;
}

struct PanelPose {
    Vec2 position{0.0f};
    float angle = 0.0f;  // degrees
    float z = 0.0f;
    Vec2 scale{1.0f};
};

// With a UI rectangle the node is where its pivot is, in its canvas's units.
Vec2 pivot_in_canvas(const UiFrame& f) { return f.canvas_point(Vec2(0.0f)); }

// Reads where the node is now, in the frame its body lives in. The transform gives the whole pose
// first; a UI rectangle then replaces position, scale and angle, while z still comes from the
// transform.
PanelPose panel_pose(const Node& n) {
    const Node* frame = canvas_frame(n);
    const Mat4 m = frame ? frame->world_to_local() * n.local_to_world() : n.local_to_world();
    PanelPose p;
    p.position = Vec2(m[3]);
    p.z = m[3].z;
    // The first column is where the node's x axis points: (1, 0) gives 0 degrees, (0, 1) gives 90.
    p.angle = std::atan2(m[0].y, m[0].x) * kRadToDeg;
    p.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1]))};
    if (n.get<UiRect>()) {
        const UiFrame f = ui_frame(n);
        p.position = pivot_in_canvas(f);
        p.scale = f.scale();
        p.angle = f.angle();
    }
    return p;
}

// The inverse of the position part of panel_pose(): it takes a position in the root's frame and
// stores it in whichever property the node is laid out by.
void move_node(Node& n, Vec2 position, float z) {
    if (UiRect* rect = n.get<UiRect>(); rect && n.parent()) {
        // The body moves the rectangle's layout; the node's own pose stays the player's.
        const UiFrame pf = ui_frame(*n.parent());
        // The shift is measured in canvas units, but the anchored position is in the parent's own
        // axes. Under a parent scaled by 2, a shift of 10 canvas units becomes 5 in the anchored
        // position. A singular matrix has no inverse, so the node then stays where it is.
        const Mat2 parent_linear(Vec2(pf.to_canvas[0]), Vec2(pf.to_canvas[1]));
        if (std::abs(glm::determinant(parent_linear)) < 1e-12f) return;  // a panel shrunk to nothing
        const Vec2 shift = position - pivot_in_canvas(ui_frame(n));
        rect->set_anchored_position(rect->anchored_position() + glm::inverse(parent_linear) * shift);
        return;
    }
    const Node* frame = canvas_frame(n);
    const Vec3 p(position, z);
    n.set_position(frame ? frame->transform_point(p) : p);
}

void turn_node(Node& n, float angle) {
    const Node* frame = canvas_frame(n);
    // Builds the rotation from the z turn alone, so a tilt about x or y relative to the root is
    // lost. That is why write_to_nodes() calls this only when the angle really changed.
    const Quat q = glm::angleAxis(angle * kDegToRad, Vec3(0.0f, 0.0f, 1.0f));
    n.set_rotation(frame ? frame->rotation() * q : q);
}

// The same tolerance serves for canvas units and for degrees. The angle difference is wrapped
// because atan2 jumps from 180 to -180 while the node hardly turns.
bool moved(const PanelPose& now, const PanelPose& before) {
    return glm::length(now.position - before.position) > kPoseTolerance ||
           std::abs(wrap_180(now.angle - before.angle)) > kPoseTolerance;
}

std::optional<Vec2> ui_rect_size(const Node& n) {
    if (const UiRect* rect = n.get<UiRect>()) return rect->size();
    return std::nullopt;
}

// A node goes together with its ancestors, so one pending destruction anywhere up the chain is
// enough.
bool being_destroyed(const Node& n) {
    for (const Node* p = &n; p; p = p->parent()) {
        if (p->destroy_pending()) return true;
    }
    return false;
}

bool can_hear(const Node* n) { return n && n->active_in_hierarchy() && !being_destroyed(*n); }

b2Fixture* attach(b2Body& body, const b2Shape& shape, const Collider2D& c) {
    // CreateFixture clones the shape, so callers may pass one from their stack. The density only
    // sets how the fixtures share the mass between them; apply_mass() then scales the total.
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = c.friction();
    def.restitution = c.bounciness();
    def.restitutionThreshold = kRestitutionThreshold;
    def.isSensor = c.trigger();
    return body.CreateFixture(&def);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Physics2D::Impl : b2ContactListener {
    // The link between one node and its body. Records are held by unique_ptr because the body's
    // user data and by_node both point at them, and those addresses must survive growth of the
    // vector.
    struct Record {
        Ref<Node> node;
        // The plain address, kept so that the map entry can be erased even when the reference no
        // longer yields a node.
        const Node* key = nullptr;
        b2Body* body = nullptr;
        Body2D* body2d = nullptr;
        // The pose on which node and body last agreed. A node that differs from it was moved by
        // the game.
        PanelPose written;
    };
    struct Event {
        // References rather than raw pointers, since an event can wait in the queue while its
        // nodes are being destroyed.
        Ref<Node> a, b;
        ContactPhase phase = ContactPhase::Enter;
        Vec2 normal{0.0f};  // from a toward b
        bool trigger = false;
        const b2Contact* contact = nullptr;  // Enter only, to tell Stay apart
    };
    using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

    // The default is -9.81 canvas units per second squared, so 0.0981 m/s^2 inside Box2D. With a
    // gravity scale of 150 a body accelerates at 1471.5 canvas units per second squared.
    b2World world{b2Vec2(0.0f, -9.81f * kToMetres)};
    std::vector<std::unique_ptr<Record>> records;
    std::unordered_map<const Node*, Record*> by_node;
    std::vector<Event> events;
    // Overlaps of triggers on bodies Box2D does not pair (kinematic and static ones).
    std::vector<FixturePair> still_overlaps, still_next;
    std::vector<b2Fixture*> hits;

    Impl() {
        world.SetContactListener(this);
        events.reserve(64);
        still_overlaps.reserve(32);
        still_next.reserve(32);
        hits.reserve(32);
    }

    // Relies on get_or_create() having put the Record's address in the body's user data. It must
    // not be called once the Record is gone.
    static Record& record_of(const b2Fixture* f) {
        return *reinterpret_cast<Record*>(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer);
    }

    Record* find(const Node& n) {
        auto it = by_node.find(&n);
        return it == by_node.end() ? nullptr : it->second;
    }

    // The body starts out static, which is what a node with colliders alone keeps;
    // Body2D::on_enabled() changes the type later. Either component may therefore be enabled
    // first.
    Record& get_or_create(Node& n) {
        if (Record* r = find(n)) return *r;
        auto owned = std::make_unique<Record>();
        Record& r = *owned;
        r.node = n.ref();
        r.key = &n;
        r.written = panel_pose(n);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = to_b2(r.written.position);
        def.angle = r.written.angle * kDegToRad;
        // Bodies are few; a sleeping one would miss the game moving it into a trigger.
        def.allowSleep = false;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
        r.body = world.CreateBody(&def);
        records.push_back(std::move(owned));
        by_node[&n] = &r;
        return r;
    }

    // Gives a dynamic body the mass set on its Body2D, whatever its shapes weigh. It has to run
    // again after each change of fixtures, type or fixed rotation, because Box2D then recomputes
    // the mass from density and area.
    void apply_mass(Record& r) {
        if (!r.body2d || r.body->GetType() != b2_dynamicBody) return;
        r.body->ResetMassData();
        b2MassData md;
        r.body->GetMassData(&md);
        const float wanted = std::max(r.body2d->mass(), 1e-4f);
        // Inertia scales with mass. A 100 x 100 box is 1 square metre, so 1 kg with an inertia of
        // 1/6; a wanted mass of 3 makes that 0.5. A body whose fixtures give no mass gets no
        // inertia, which also avoids a division by zero.
        md.I *= md.mass > 0.0f ? wanted / md.mass : 0.0f;
        md.mass = wanted;
        r.body->SetMassData(&md);
    }

    // Storing the pose in written as well keeps the next sync_from_nodes() from taking it for a
    // new move.
    void place_at_node(Record& r) {
        if (Node* n = r.node.get()) {
            r.written = panel_pose(*n);
            r.body->SetTransform(to_b2(r.written.position), r.written.angle * kDegToRad);
        }
    }

    // Queues an Exit for each remembered pair with this fixture and drops the pair. It must run
    // before the fixture is freed: the list holds raw pointers, and record_of() reads through
    // them.
    void forget_still_overlaps(const b2Fixture* f) {
        for (std::size_t i = 0; i < still_overlaps.size();) {
            const FixturePair& p = still_overlaps[i];
            if (p.first == f || p.second == f) {
                events.push_back(
                    {record_of(p.first).node, record_of(p.second).node, ContactPhase::Exit, {}, true, nullptr});
                // Erasing in place keeps the list sorted. The index stays, since the next pair has
                // slid into this slot.
                still_overlaps.erase(still_overlaps.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }

    void destroy_fixture(b2Fixture* f) {
        // Both this call and record_of() need a live fixture, so they come before DestroyFixture.
        // Box2D reports the solid and dynamic contacts itself, through EndContact.
        forget_still_overlaps(f);
        Record& r = record_of(f);
        r.body->DestroyFixture(f);
        apply_mass(r);
    }

    // Takes the node's body out of the world with all its fixtures. The reference passed in is
    // dead afterwards.
    void destroy_record(Record& r) {
        for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) forget_still_overlaps(f);
        if (Node* n = r.node.get()) {
            for (const auto& b : n->behaviours()) {
                // The components' pointers are cleared so that a later on_disabled() returns early
                // instead of touching a freed fixture or body.
                if (auto* c = dynamic_cast<Collider2D*>(b.get())) c->fixture_ = nullptr;
                if (auto* body = dynamic_cast<Body2D*>(b.get())) body->body_ = nullptr;
            }
        }
        // Destroying the body ends its contacts, and EndContact reads this Record through the user
        // data. The Record may only be released after that, hence the order of these steps.
        world.DestroyBody(r.body);
        by_node.erase(r.key);
        auto it = std::find_if(records.begin(), records.end(), [&](const auto& p) { return p.get() == &r; });
        records.erase(it);
    }

    // Box2D's callbacks, during the step (or while a body or fixture is destroyed): only note.
    void BeginContact(b2Contact* c) override { events.push_back(describe(c, ContactPhase::Enter)); }
    void EndContact(b2Contact* c) override {
        Event e = describe(c, ContactPhase::Exit);
        // Box2D may free the contact right after this call, so its address is not kept.
        e.contact = nullptr;
        events.push_back(e);
    }

    // The normal is filled in only for solid contacts that have touching points; for triggers and
    // for Exit it stays zero. Box2D's world normal points from fixture A to fixture B, which
    // matches the order of a and b here.
    Event describe(b2Contact* c, ContactPhase phase) const {
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        Event e{record_of(fa).node, record_of(fb).node, phase, {}, fa->IsSensor() || fb->IsSensor(), c};
        if (!e.trigger && phase != ContactPhase::Exit && c->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            e.normal = {wm.normal.x, wm.normal.y};
        }
        return e;
    }

    void sync_from_nodes() {
        for (auto& owned : records) {
            Record& r = *owned;
            Node* n = r.node.get();
            if (!n || !r.body->IsEnabled()) continue;
            // Destruction waits for the end of the frame; its later steps must not hit the node.
            if (being_destroyed(*n)) {
                // Disabling takes the body's fixtures out of collision and ends its contacts,
                // though the Record stays until on_node_destroyed().
                r.body->SetEnabled(false);
                continue;
            }
            const PanelPose now = panel_pose(*n);
            // Compares with the pose last written, not with the body. A node written at x = 200
            // and now at 250 was moved by the game, so its body jumps to 2.5 m; SetTransform
            // leaves the velocity alone.
            if (!moved(now, r.written)) continue;
            r.body->SetTransform(to_b2(now.position), now.angle * kDegToRad);
            r.written = now;
        }
    }

    void write_to_nodes() {
        for (auto& owned : records) {
            Record& r = *owned;
            Node* n = r.node.get();
            // A step never moves a static body, so its node is left untouched.
            if (!n || !r.body->IsEnabled() || r.body->GetType() == b2_staticBody) continue;
            const PanelPose now = panel_pose(*n);
            const Vec2 position = from_b2(r.body->GetPosition());
            const float angle = r.body->GetAngle() * kRadToDeg;
            move_node(*n, position, now.z);
            if (std::abs(wrap_180(angle - now.angle)) > kPoseTolerance) turn_node(*n, angle);
            // Read back from the node instead of copied from the body: rounding, or a move that
            // move_node() declined, would otherwise look like a move by the game at the next step.
            r.written = panel_pose(*n);
        }
    }

    // Looks only at events from this step on, since a contact address may be reused after an older
    // contact has ended.
    bool entered_this_step(const b2Contact* c, std::size_t first_event) const {
        for (std::size_t i = first_event; i < events.size(); ++i) {
            if (events[i].contact == c && events[i].phase == ContactPhase::Enter) return true;
        }
        return false;
    }

    // Box2D calls back only when a contact begins or ends, so Stay is found by walking the
    // contacts that still touch. Those that began in this step are skipped, so a pair does not get
    // Enter and Stay at once.
    void collect_stays(std::size_t first_event) {
        const std::size_t step_events = events.size();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            if (entered_this_step(c, first_event)) continue;
            Event e = describe(c, ContactPhase::Stay);
            e.contact = nullptr;
            events.push_back(e);
        }
        (void)step_events;
    }

    struct Collect : b2QueryCallback {
        std::vector<b2Fixture*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            out->push_back(f);
            // True asks Box2D to go on with the query, so that every candidate is collected.
            return true;
        }
    };

    static bool box2d_pairs(const b2Body* a, const b2Body* b) {
        return a->GetType() == b2_dynamicBody || b->GetType() == b2_dynamicBody;
    }

    // Box2D pairs a body only with dynamic ones; a trigger on a kinematic or static body (a
    // bubble moved by the game toward a line) is checked here against the other still bodies.
    void sense_still_triggers() {
        still_next.clear();
        Collect collect;
        collect.out = &hits;
        for (auto& owned : records) {
            b2Body* body = owned->body;
            if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (!f->IsSensor()) continue;
                hits.clear();
                // The query compares bounding boxes only, and b2TestOverlap below decides on the
                // real shapes. Two circles of radius 0.5 m whose centres are 0.9 m apart in x and
                // in y have overlapping boxes, yet lie 1.27 m apart and do not touch. Child index
                // 0 is enough because boxes and circles have a single child.
                world.QueryAABB(&collect, f->GetAABB(0));
                for (b2Fixture* g : hits) {
                    b2Body* other = g->GetBody();
                    // Pairs with a dynamic body already arrive through BeginContact and would be
                    // reported twice.
                    if (other == body || box2d_pairs(body, other)) continue;
                    if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
                        continue;
                    // Ordering the two by address gives one form per pair. When both are triggers
                    // each finds the other, and the sort and unique below then keep a single
                    // entry.
                    still_next.push_back(f < g ? FixturePair{f, g} : FixturePair{g, f});
                }
            }
        }
        std::sort(still_next.begin(), still_next.end());
        still_next.erase(std::unique(still_next.begin(), still_next.end()), still_next.end());
        // Compares this step's pairs with the last step's. If P and Q overlapped before and Q and
        // R do now, Q gets Stay, R gets Enter and P gets Exit.
        for (const FixturePair& p : still_next) {
            const bool before = std::binary_search(still_overlaps.begin(), still_overlaps.end(), p);
            events.push_back({record_of(p.first).node,
                              record_of(p.second).node,
                              before ? ContactPhase::Stay : ContactPhase::Enter,
                              {},
                              true,
                              nullptr});
        }
        for (const FixturePair& p : still_overlaps) {
            if (!std::binary_search(still_next.begin(), still_next.end(), p)) {
                events.push_back(
                    {record_of(p.first).node, record_of(p.second).node, ContactPhase::Exit, {}, true, nullptr});
            }
        }
        // The new list becomes the remembered one, and the old buffer is kept for reuse at the
        // next step.
        still_overlaps.swap(still_next);
    }

    // Calls the behaviours of one side. Both nodes must be active and not on their way out at
    // delivery, so an Exit caused by hiding or destroying a node is told to neither side.
    static void tell(const Ref<Node>& self, const Ref<Node>& other, const Contact2D& base, bool trigger) {
        Node* n = self.get();
        if (!can_hear(n) || !can_hear(other.get())) return;
        Contact2D c = base;
        c.other = other.get();
        // Goes by index and asks for the size again each round, because a callback may add
        // behaviours and make the list move.
        for (std::size_t i = 0; i < n->behaviours().size(); ++i) {
            Behaviour* b = n->behaviours()[i].get();
            if (b->destroy_pending() || !b->enabled()) continue;
            if (trigger) {
                b->on_trigger_2d(c);
            } else {
                b->on_contact_2d(c);
            }
            // A callback may destroy or hide either node: neither hears any more then.
            if (!can_hear(self.get()) || !can_hear(other.get())) return;
        }
    }

    // Events raised by the callbacks themselves (a node hidden in one) are delivered too.
    void deliver() {
        for (std::size_t i = 0; i < events.size(); ++i) {
            // A copy, since a callback can append to the queue and reallocate it while this event
            // is in use.
            const Event e = events[i];
            // Each side hears a normal that points toward itself. For a ball a resting on a floor
            // b the stored normal is (0, -1), so the ball gets (0, 1) and the floor (0, -1).
            tell(e.a, e.b, Contact2D{nullptr, e.phase, -e.normal}, e.trigger);
            tell(e.b, e.a, Contact2D{nullptr, e.phase, e.normal}, e.trigger);
        }
        events.clear();
    }

    void step(float dt) {
        sync_from_nodes();
        // Taken after the sync, so events queued by earlier removals or by the sync itself do not
        // count as part of this step.
        const std::size_t first_event = events.size();
        world.Step(dt, kVelocityIterations, kPositionIterations);
        write_to_nodes();
        collect_stays(first_event);
        sense_still_triggers();
        // Comes last because Box2D's world is locked during Step, while callbacks may create and
        // destroy bodies. By now the nodes also stand at their new poses.
        deliver();
    }
};

// ---------------------------------------------------------------------------------------------

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Physics2D::~Physics2D() = default;

void Physics2D::set_gravity(Vec2 gravity) { impl_->world.SetGravity(to_b2(gravity)); }
Vec2 Physics2D::gravity() const { return from_b2(impl_->world.GetGravity()); }
// Counts Records, so disabled bodies and the static bodies of lone colliders are included.
std::size_t Physics2D::body_count() const { return impl_->records.size(); }

void Physics2D::on_physics_step(World&, float dt) { impl_->step(dt); }

void Physics2D::on_node_destroyed(Node& node) {
    if (auto* r = impl_->find(node)) impl_->destroy_record(*r);
}

// ---------------------------------------------------------------------------------------------

void Body2D::set_type(BodyType2D type) {
    type_ = type;
    // Without a live body the value is just stored, and on_enabled() applies it.
    if (body_) apply_settings();
}

Vec2 Body2D::velocity() const { return body_ ? from_b2(body_->GetLinearVelocity()) : velocity_; }

void Body2D::set_velocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(to_b2(velocity));
}

float Body2D::angular_velocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : angular_velocity_; }

void Body2D::set_angular_velocity(float degrees_per_second) {
    angular_velocity_ = degrees_per_second;
    if (body_) body_->SetAngularVelocity(degrees_per_second * kDegToRad);
}

void Body2D::set_gravity_scale(float scale) {
    gravity_scale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Body2D::set_mass(float kg) {
    mass_ = kg;
    if (body_) apply_settings();
}

void Body2D::set_fixed_rotation(bool fixed) {
    fixed_rotation_ = fixed;
    // Goes through apply_settings() because Box2D recomputes the mass when this flag changes, and
    // the mass set here has to be put back.
    if (body_) apply_settings();
}

void Body2D::set_damping(float linear, float angular) {
    linear_damping_ = linear;
    angular_damping_ = angular;
    if (body_) {
        body_->SetLinearDamping(linear);
        body_->SetAngularDamping(angular);
    }
}

void Body2D::add_force(Vec2 force) {
    if (body_) {
        // Box2D clears forces after every step, which is what makes this a one-step force.
        body_->ApplyForceToCenter(to_b2(force), true);
    } else {
        // Forces given while there is no live body add up and are applied together on enabling.
        pending_force_ += force;
    }
}

void Body2D::apply_settings() {
    Physics2D::Impl& physics = *world().service<Physics2D>().impl_;
    Physics2D::Impl::Record* r = physics.find(node());
    if (!r) return;
    // Read before the calls below, because SetType clears the velocities of a body turned static
    // and SetFixedRotation clears the spin. Both are put back at the end, after the mass.
    const Vec2 v = velocity();
    const float w = angular_velocity();
    body_->SetType(to_b2(type_));
    body_->SetGravityScale(gravity_scale_);
    body_->SetLinearDamping(linear_damping_);
    body_->SetAngularDamping(angular_damping_);
    body_->SetFixedRotation(fixed_rotation_);
    physics.apply_mass(*r);
    body_->SetLinearVelocity(to_b2(v));
    body_->SetAngularVelocity(w * kDegToRad);
}

void Body2D::on_enabled() {
    Physics2D::Impl& physics = *world().service<Physics2D>().impl_;
    Physics2D::Impl::Record& r = physics.get_or_create(node());
    r.body2d = this;
    body_ = r.body;
    body_->SetEnabled(true);
    // sync_from_nodes() skips disabled bodies, so the node may have moved in the meantime.
    physics.place_at_node(r);
    apply_settings();
    // Comes after apply_settings(), since Box2D ignores a force on a body that is not dynamic yet.
    if (pending_force_ != Vec2(0.0f)) {
        body_->ApplyForceToCenter(to_b2(pending_force_), true);
        pending_force_ = Vec2(0.0f);
    }
}

void Body2D::on_disabled() {
    if (!body_) return;
    // Both are read while body_ is still set; without it the getters would just return the stored
    // values.
    velocity_ = velocity();
    angular_velocity_ = angular_velocity();
    body_->SetEnabled(false);
    body_ = nullptr;
}

void Body2D::on_destroyed() {
    Physics2D* p = world().find_service<Physics2D>();
    if (!p) return;
    Physics2D::Impl::Record* r = p->impl_->find(node());
    // Another Body2D may have taken over the Record, and its body must then be left alone.
    if (!r || r->body2d != this) return;
    // The colliders stay, as a static body.
    r->body2d = nullptr;
    r->body->SetType(b2_staticBody);
    // Undoes the disabling done by on_disabled(), which had taken the node's colliders out of the
    // simulation too.
    r->body->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------

void Collider2D::set_trigger(bool trigger) {
    trigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::set_friction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::set_bounciness(float bounciness) {
    bounciness_ = bounciness;
    if (fixture_) fixture_->SetRestitution(bounciness);
}

void Collider2D::set_offset(Vec2 offset) {
    offset_ = offset;
    // The offset is baked into the shape, so the fixture has to be built anew.
    refresh();
}

// Replaces the fixture without changing the component's own enabled state. A pair that was
// touching sees an Exit and then an Enter. A collider without a fixture picks up the new values
// when it is enabled.
void Collider2D::refresh() {
    if (!fixture_) return;
    on_disabled();
    on_enabled();
}

void Collider2D::on_enabled() {
    Physics2D::Impl& physics = *world().service<Physics2D>().impl_;
    Physics2D::Impl::Record& r = physics.get_or_create(node());
    // The node's scale is read once, here, and baked into the shape.
    fixture_ = create_fixture(*r.body, panel_pose(node()).scale);
    physics.apply_mass(r);
}

void Collider2D::on_disabled() {
    if (!fixture_) return;
    // When the physics service is already gone there is no fixture left to destroy, and only the
    // pointer is dropped.
    if (Physics2D* p = world().find_service<Physics2D>()) p->impl_->destroy_fixture(fixture_);
    fixture_ = nullptr;
}

Vec2 BoxCollider2D::size() const {
    if (size_) return *size_;
    return ui_rect_size(node()).value_or(Vec2(100.0f));
}

void BoxCollider2D::set_size(Vec2 size) {
    size_ = size;
    refresh();
}

b2Fixture* BoxCollider2D::create_fixture(b2Body& body, Vec2 scale) const {
    // Box2D cannot use a polygon without area, so a side scaled to zero still gets this half
    // extent.
    const float min_half = b2_linearSlop;
    const Vec2 s = size();
    // A 200 x 50 box at scale 1 has half extents of 1 m and 0.25 m. The absolute value keeps them
    // positive under a mirrored scale, while the offset below keeps its sign and is mirrored
    // along.
    const float hx = std::max(std::abs(s.x * scale.x) * 0.5f * kToMetres, min_half);
    const float hy = std::max(std::abs(s.y * scale.y) * 0.5f * kToMetres, min_half);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, to_b2(offset() * scale), 0.0f);
    return attach(body, shape, *this);
}

float CircleCollider2D::radius() const {
    if (radius_) return *radius_;
    // A 120 x 80 rectangle gives a radius of 40, the largest circle that fits inside.
    if (auto r = ui_rect_size(node())) return std::min(r->x, r->y) * 0.5f;
    return 50.0f;
}

void CircleCollider2D::set_radius(float radius) {
    radius_ = radius;
    refresh();
}

b2Fixture* CircleCollider2D::create_fixture(b2Body& body, Vec2 scale) const {
    b2CircleShape shape;
    // A circle cannot become an ellipse, so the larger scale wins: radius 50 at scale (1, 2) is 1
    // m.
    shape.m_radius = std::max(radius() * std::max(std::abs(scale.x), std::abs(scale.y)) * kToMetres, b2_linearSlop);
    shape.m_p = to_b2(offset() * scale);
    return attach(body, shape, *this);
}

}  // namespace vb
