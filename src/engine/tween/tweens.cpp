/*
 * Changes node transforms and caller-supplied values over time, one Entry per tween. The factory
 * methods fill an Entry and pass it to add, which parks it in incoming_; the returned handle finds
 * it again by id, so chained setters reach it before it starts. on_tweens moves entries through
 * waiting_ into running_ once their delay is over, where start fixes both ends and apply writes
 * the value for the current time. Entries borrow their nodes, so alive has to be asked before a
 * node is touched. A callback may create tweens during an update, because new ones go to incoming_
 * alone.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace vb {

namespace {

// Value reads its start through a getter; Given was handed both ends and reads nothing.
enum class Kind : std::uint8_t { MoveWorld, MoveLocal, RotateWorld, RotateLocal, Scale, Shake, Value, Given };

// Bit i stands for component i of a Vec4, x being bit 0, so 0b0010 drives y alone.
constexpr std::uint8_t kAllAxes = 0b1111;
constexpr std::uint8_t kXyz = 0b0111;
// Frames add up float time steps; without some slack a 0.35 s tween could end a frame late.
constexpr double kTimeSlack = 1e-6;

// Four parabolas joined where they reach 1, for t from 0 to 1. The first rises from 0 to 1 at t =
// 1/2.75; the later ones dip and return, each less deep than the one before.
float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    // The lowest point is `floor`, reached at centre / d. The first dip goes down to 0.75 at t =
    // 1.5 / 2.75, about 0.545.
    auto arc = [&](float centre, float floor) {
        const float u = t - centre / d;
        return n * u * u + floor;
    };
    if (t < 2.0f / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
        case Ease::InOutBack: {
            constexpr float s = 1.70158f * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
            const float w = u - 2.0f;
            return 0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f);
        }
        case Ease::InOutBounce:
            // The first half is the bounce played backwards and scaled to 0 to 0.5, the second
            // half is the bounce itself scaled to 0.5 to 1.
            return t < 0.5f ? 0.5f * (1.0f - out_bounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + out_bounce(2.0f * t - 1.0f));
        case Ease::Spring:
            // A damped swing past the end: about 12% over at 0.4, then settling on exactly 1.
            return 1.0f - std::exp(-4.0f * t) * std::cos(2.5f * std::numbers::pi_v<float> * t) * (1.0f - t);
    }
    // Reached only by a value that names no easing; it then runs linearly.
    return t;
}

bool is_rotation(Kind k) { return k == Kind::RotateWorld || k == Kind::RotateLocal; }

std::string lower(std::string s) {
    // tolower is undefined for negative values, so the bytes pass through unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// All the state of one tween. `kind` decides which fields count: node kinds use `node`, Value uses
// `get` and `set`, Given uses `set` alone, and a counter uses the `whole` fields in place of
// `start` and `end`.
struct Tweens::Entry {
    std::uint64_t id = 0;  // 0: moved out or finished
    Kind kind = Kind::Value;
    // Borrowed, and null for Value and Given. `guard` watches this node's lifetime, so the pointer
    // may be followed only while alive() holds.
    Node* node = nullptr;
    std::weak_ptr<const void> guard;
    std::weak_ptr<const void> owner;
    // An empty weak_ptr also counts as expired, so this flag tells "no owner was set" from "the
    // owner is gone".
    bool has_owner = false;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    std::function<void()> on_start;
    std::function<void()> on_complete;
    Vec4 start{0.0f};
    Vec4 end{0.0f};  // for a shake: the amplitude
    // Used by shakes alone: each frame turns away from this rotation, and the last one restores
    // it.
    Quat start_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The clock reading at creation, on game time or real time according to `real`. Both the delay
    // and the elapsed time are measured from it.
    double born = 0.0;
    bool real = false;  // born and timed on real time
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    Ease ease = kDefaultEase;
    RotateMode rotate_mode = RotateMode::Fast;
    std::uint8_t axes = kAllAxes;
    bool relative = false;        // end is an offset from the start value
    bool explicit_start = false;  // start was given, not read from the target
    bool whole = false;           // a counter: whole numbers, rounded toward the start
    // A counter counts in doubles: a float holds whole numbers exactly only up to 2^24.
    double whole_start = 0.0;
    double whole_end = 0.0;
    std::function<void(int)> set_whole;

    // The guard is required, the owner optional; losing either ends the tween without its
    // on_complete.
    bool alive() const { return !guard.expired() && (!has_owner || !owner.expired()); }
    Vec4 read() const;
    void write(const Vec4& v) const;
};

Vec4 Tweens::Entry::read() const {
    switch (kind) {
        case Kind::MoveWorld:
            return Vec4(node->position(), 0.0f);
        case Kind::MoveLocal:
            return Vec4(node->local_position(), 0.0f);
        case Kind::RotateWorld:
            return Vec4(node->euler(), 0.0f);
        case Kind::RotateLocal:
            return Vec4(node->local_euler(), 0.0f);
        case Kind::Scale:
            return Vec4(node->local_scale(), 0.0f);
        case Kind::Shake:
            return Vec4(node->local_euler(), 0.0f);
        case Kind::Value:
            return get();
        case Kind::Given:
            return start;
    }
    return start;
}

// Writes only the tweened components, so tweens of other axes on the same target keep theirs.
void Tweens::Entry::write(const Vec4& value) const {
    Vec4 v = value;
    const std::uint8_t all = (kind == Kind::Value || kind == Kind::Given) ? kAllAxes : kXyz;
    if ((axes & all) != all) {
        // Read afresh at each write, so changes made to the other axes since the last frame
        // survive. With no axis bit set, the target gets its own value back.
        const Vec4 current = read();
        for (int i = 0; i < 4; ++i) {
            if (!(axes & (1u << i))) v[i] = current[i];
        }
    }
    const Vec3 v3(v);
    switch (kind) {
        case Kind::MoveWorld:
            node->set_position(v3);
            break;
        case Kind::MoveLocal:
            node->set_local_position(v3);
            break;
        case Kind::RotateWorld:
            node->set_euler(v3);
            break;
        case Kind::RotateLocal:
            node->set_local_euler(v3);
            break;
        case Kind::Scale:
            node->set_local_scale(v3);
            break;
        case Kind::Shake:
            node->set_local_euler(v3);
            break;
        case Kind::Value:
        case Kind::Given:
            set(v);
            break;
    }
}

// ---- handle ----

Tween& Tween::delay(float seconds) {
    // A finished tween is no longer found, so this and the other setters then do nothing. A
    // negative delay counts as 0.
    if (auto* e = service_ ? service_->find(id_) : nullptr) e->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::unscaled() {
    if (auto* e = service_ ? service_->find(id_) : nullptr) {
        // The two clocks need not agree, so the birth time is taken again on the new one. A second
        // call must not do so, or it would restart the delay.
        if (!e->real) e->born = service_->world_.time().real_now;
        e->real = true;
    }
    return *this;
}

Tween& Tween::ease(Ease ease) {
    if (auto* e = service_ ? service_->find(id_) : nullptr) e->ease = ease;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto* e = service_ ? service_->find(id_) : nullptr) {
        // A negative count means endless, and 0 is raised to 1, so the leg arithmetic in apply has
        // at least one leg.
        e->loops = count < 0 ? kForever : std::max(1, count);
        e->loop_type = type;
    }
    return *this;
}

// Makes the tween run from the given end to where the target is now. A node at x = 2 with
// move_local_x to 5 jumps to 5 at once and then travels back to 2.
Tween& Tween::from() {
    Tweens::Entry* e = service_ ? service_->find(id_) : nullptr;
    // A shake's end is an amplitude and a relative end is an offset; neither is a value the target
    // could be set to.
    if (!e || !e->alive() || e->kind == Kind::Shake || e->relative) return *this;
    if (e->explicit_start) {
        std::swap(e->start, e->end);
        // A counter interpolates these two instead of start and end, so both pairs have to be
        // swapped.
        std::swap(e->whole_start, e->whole_end);
        return *this;
    }
    // The old value must be read before the write replaces it. Nothing is stored in `start`:
    // start() later reads it from the target, which by then holds the given end.
    const Vec4 had = e->read();
    e->write(e->end);
    e->end = had;
    return *this;
}

Tween& Tween::on_start(std::function<void()> fn) {
    if (auto* e = service_ ? service_->find(id_) : nullptr) e->on_start = std::move(fn);
    return *this;
}

Tween& Tween::on_complete(std::function<void()> fn) {
    if (auto* e = service_ ? service_->find(id_) : nullptr) e->on_complete = std::move(fn);
    return *this;
}

Tween& Tween::owned_by(const Lifetime& owner) {
    if (auto* e = service_ ? service_->find(id_) : nullptr) {
        // Adds a second lifetime beside the guard; calling again replaces the earlier owner.
        e->owner = owner.watch();
        e->has_owner = true;
    }
    return *this;
}

// A tween whose target has died still counts as valid until the next on_tweens drops it.
bool Tween::valid() const { return service_ && service_->find(id_); }

// ---- service ----

Tweens::Tweens(World& world) : world_(world) {}
// Defined here because destroying the lists needs the full definition of Entry.
Tweens::~Tweens() = default;

std::size_t Tweens::active_count() const { return incoming_.size() + waiting_.size() + running_.size(); }

// The pointer is for immediate use, before the lists change again. Id 0 is refused because it
// marks finished entries awaiting removal.
Tweens::Entry* Tweens::find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (auto* list : {&incoming_, &waiting_, &running_}) {
        // Searching from the back finds a tween just created at the first look, which is the case
        // for chained setters.
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->id == id) return &*it;
        }
    }
    return nullptr;
}

// Sets the id and birth time over whatever the caller left there. A negative duration becomes 0,
// which finishes at the first update unless the tween is endless.
Tween Tweens::add(Entry entry) {
    entry.id = next_id_++;
    entry.born = world_.time().now;
    entry.duration = std::max(0.0f, entry.duration);
    incoming_.push_back(std::move(entry));
    return Tween(this, incoming_.back().id);
}

namespace {

Tweens::Entry node_entry(Kind kind, Node& node, const Vec3& end, float time) {
    Tweens::Entry e;
    e.kind = kind;
    e.node = &node;
    e.guard = node.lifetime().watch();
    e.end = Vec4(end, 0.0f);
    e.duration = time;
    // Callers that drive a single axis narrow this afterwards.
    e.axes = kXyz;
    return e;
}

}  // namespace

Tween Tweens::move(Node& node, const Vec3& position, float time) {
    return add(node_entry(Kind::MoveWorld, node, position, time));
}

Tween Tweens::move_local(Node& node, const Vec3& position, float time) {
    return add(node_entry(Kind::MoveLocal, node, position, time));
}

Tween Tweens::move_local_x(Node& node, float x, float time) {
    // The zeros for y and z never reach the node, since the mask below leaves only x to be
    // written.
    Entry e = node_entry(Kind::MoveLocal, node, Vec3(x, 0.0f, 0.0f), time);
    e.axes = 0b0001;
    return add(std::move(e));
}

Tween Tweens::rotate(Node& node, const Vec3& euler, float time, RotateMode mode) {
    Entry e = node_entry(Kind::RotateWorld, node, euler, time);
    e.rotate_mode = mode;
    return add(std::move(e));
}

Tween Tweens::rotate_local(Node& node, const Vec3& euler, float time, RotateMode mode) {
    Entry e = node_entry(Kind::RotateLocal, node, euler, time);
    e.rotate_mode = mode;
    return add(std::move(e));
}

Tween Tweens::scale(Node& node, float factor, float time) { return scale(node, Vec3(factor), time); }

Tween Tweens::scale(Node& node, const Vec3& scale, float time) {
    return add(node_entry(Kind::Scale, node, scale, time));
}

Tween Tweens::scale_y(Node& node, float y, float time) {
    Entry e = node_entry(Kind::Scale, node, Vec3(0.0f, y, 0.0f), time);
    e.axes = 0b0010;
    return add(std::move(e));
}

Tween Tweens::shake_rotation(Node& node, const Vec3& amplitude, float time) {
    // The amplitude travels in `end`; apply scales a random turn by it.
    Entry e = node_entry(Kind::Shake, node, amplitude, time);
    e.ease = Ease::Linear;
    return add(std::move(e));
}

Tween Tweens::value(std::function<float()> get, std::function<void(float)> set, float to, float time,
                    const Lifetime& guard) {
    Entry e;
    e.kind = Kind::Value;
    e.guard = guard.watch();
    // The number rides in x and the other three components stay 0. The getter is called when the
    // delay is over, not here, unless from() needs the value earlier.
    e.get = [get = std::move(get)] { return Vec4(get(), 0.0f, 0.0f, 0.0f); };
    e.set = [set = std::move(set)](const Vec4& v) { set(v.x); };
    e.end = Vec4(to, 0.0f, 0.0f, 0.0f);
    e.duration = time;
    return add(std::move(e));
}

Tween Tweens::value(float from, float to, float time, std::function<void(float)> set, const Lifetime& guard) {
    Entry e;
    e.kind = Kind::Given;
    e.guard = guard.watch();
    e.set = [set = std::move(set)](const Vec4& v) { set(v.x); };
    e.start = Vec4(from, 0.0f, 0.0f, 0.0f);
    e.end = Vec4(to, 0.0f, 0.0f, 0.0f);
    // Keeps start() from replacing the given value, and makes from() swap the two ends instead of
    // writing to the target.
    e.explicit_start = true;
    e.duration = time;
    return add(std::move(e));
}

Tween Tweens::color(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float time,
                    const Lifetime& guard) {
    Entry e;
    e.kind = Kind::Value;
    e.guard = guard.watch();
    e.get = std::move(get);
    e.set = std::move(set);
    e.end = to;
    e.duration = time;
    return add(std::move(e));
}

Tween Tweens::count(int from, int to, float time, std::function<void(int)> set, const Lifetime& guard) {
    // The float setter is empty because apply hands a counter's value to set_whole and returns
    // before it would call write.
    Tween t = value(
        static_cast<float>(from), static_cast<float>(to), time, [](float) {}, guard);
    // value() has just appended this entry, so it is the last one; nothing may be added in
    // between.
    Entry& e = incoming_.back();
    e.whole = true;
    e.whole_start = from;
    e.whole_end = to;
    e.set_whole = std::move(set);
    return t;
}

Tween Tweens::progress(float time, std::function<void(float)> set, const Lifetime& guard) {
    // The setter receives the eased fraction, so it can go past 1 with Spring or below 0 with
    // InOutBack.
    return value(0.0f, 1.0f, time, std::move(set), guard);
}

// ---- argument lists ----

Tween Tweens::move_to(Node& node, const ArgList& args) {
    return from_args(node, args, static_cast<int>(Kind::MoveWorld));
}
Tween Tweens::rotate_add(Node& node, const ArgList& args) { return from_args(node, args, -1); }
Tween Tweens::rotate_to(Node& node, const ArgList& args) {
    return from_args(node, args, static_cast<int>(Kind::RotateWorld));
}
Tween Tweens::scale_to(Node& node, const ArgList& args) { return from_args(node, args, static_cast<int>(Kind::Scale)); }

// Repeats are matched on the whole text, so a mistake made every frame is logged once, while
// another key or name still gets its own line.
void Tweens::warn_once(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    log::warn("tween argument list: " + what);
}

// kind -1 is "rotate add": local Euler angles, the values added to where the node starts.
Tween Tweens::from_args(Node& node, const ArgList& args, int kind) {
    const bool add_rotation = kind < 0;
    Entry e = node_entry(add_rotation ? Kind::RotateLocal : static_cast<Kind>(kind), node, Vec3(0.0f), 1.0f);
    // Starts with no axis; the keys below switch on those they name, so an axis left out of the
    // list is left alone on the node.
    e.axes = 0;
    e.relative = add_rotation;
    // An added turn has to keep its full size: 360 degrees taken the shortest way would be no turn
    // at all.
    e.rotate_mode = add_rotation ? RotateMode::Exact : RotateMode::Fast;
    float delay = 0.0f;

    // On a value of another type `out` stays as it was, so the default holds, and false keeps the
    // axis switched off.
    auto number = [&](const Arg& a, float& out) {
        if (const float* f = std::get_if<float>(&a.value.get())) {
            out = *f;
            return true;
        }
        warn_once("\"" + a.key + "\" wants a number; ignored");
        return false;
    };
    for (const Arg& a : args) {
        const auto& v = a.value.get();
        if (a.key == "x" || a.key == "y" || a.key == "z") {
            // 'x', 'y' and 'z' give 0, 1 and 2, which serve as both the component index and the
            // bit number.
            const int axis = a.key[0] - 'x';
            if (number(a, e.end[axis])) e.axes |= static_cast<std::uint8_t>(1u << axis);
        } else if (a.key == "scale" && e.kind == Kind::Scale) {
            // Sets all three axes and replaces earlier x, y or z values; an axis key later in the
            // list still overrides its own component.
            if (const Vec3* s = std::get_if<Vec3>(&v)) {
                e.end = Vec4(*s, 0.0f);
                e.axes = kXyz;
            } else if (const float* f = std::get_if<float>(&v)) {
                e.end = Vec4(Vec3(*f), 0.0f);
                e.axes = kXyz;
            } else {
                warn_once("\"scale\" wants a vector or a number; ignored");
            }
        } else if (a.key == "time") {
            number(a, e.duration);
        } else if (a.key == "delay") {
            number(a, delay);
        } else if (a.key == "easetype") {
            if (const Ease* ease = std::get_if<Ease>(&v)) {
                e.ease = *ease;
            } else if (const std::string* s = std::get_if<std::string>(&v)) {
                const std::string name = lower(*s);
                if (name == "linear")
                    e.ease = Ease::Linear;
                else if (name == "spring")
                    e.ease = Ease::Spring;
                else if (name == "easeinoutquad")
                    e.ease = Ease::InOutQuad;
                else if (name == "easeinoutback")
                    e.ease = Ease::InOutBack;
                else if (name == "easeinoutbounce")
                    e.ease = Ease::InOutBounce;
                else if (name == "easeoutquad")
                    e.ease = Ease::OutQuad;
                else
                    warn_once("unknown easetype \"" + *s + "\"; the default easing is used");
            } else {
                warn_once("\"easetype\" wants a name; ignored");
            }
        } else if (a.key == "looptype") {
            const std::string* s = std::get_if<std::string>(&v);
            // Without a string the name is empty, which falls through to the warning; "none" is
            // accepted quietly.
            const std::string name = s ? lower(*s) : std::string();
            if (name == "pingpong") {
                e.loops = kForever;
                e.loop_type = LoopType::Yoyo;
            } else if (name == "loop") {
                e.loops = kForever;
                e.loop_type = LoopType::Restart;
            } else if (name != "none") {
                warn_once("unknown looptype; the tween runs once");
            }
        } else {
            warn_once("unknown key \"" + a.key + "\" ignored");
        }
    }
    Tween t = add(std::move(e));
    // Set through the handle so that a negative delay is clamped there.
    t.delay(delay);
    return t;
}

// ---- update ----

namespace {

std::optional<Motion> motion_of(Kind kind) {
    switch (kind) {
        case Kind::MoveWorld:
        case Kind::MoveLocal:
            return Motion::Move;
        case Kind::RotateWorld:
        case Kind::RotateLocal:
            return Motion::Turn;
        case Kind::Scale:
            return Motion::Grow;
        default:
            // Shakes and plain values have no motion class, so the reduced-motion check never
            // shortens them.
            return std::nullopt;
    }
}

}  // namespace

// Called once, when the delay is over, to settle both ends. The order counts: a relative end needs
// the start already read, and the shortest way needs the final end.
void Tweens::start(Entry& e) {
    if (reduced_motion_ && e.node && e.loops == 1) {
        // A duration of 0 makes apply write the end value in this same update, and on_complete
        // still runs. Looping tweens are not shortened.
        if (const auto motion = motion_of(e.kind); motion && reduced_motion_(*e.node, *motion)) e.duration = 0.0f;
    }
    if (e.kind == Kind::Shake) {
        e.start_rotation = e.node->local_rotation();
    } else if (!e.explicit_start) {
        e.start = e.read();
    }
    // With a start of 30 and an added 90 the end becomes 120.
    if (e.relative) e.end += e.start;
    if (is_rotation(e.kind) && e.rotate_mode == RotateMode::Fast) {
        auto shortest = [&](const Vec3& end) {
            Vec3 out;
            // Moves each end angle to within half a turn of its start: from 350 to 10 the end
            // becomes 370, a turn of 20 degrees.
            for (int i = 0; i < 3; ++i) out[i] = e.start[i] + wrap_180(end[i] - e.start[i]);
            return out;
        };
        Vec3 end = shortest(Vec3(e.end));
        // The other set of angles may differ on all three axes, so it is usable only when all
        // three are driven.
        if ((e.axes & kXyz) == kXyz) {
            // One orientation has two sets of angles; (0, -180, 0) after (180, 0, 180) would spin
            // the long way. Take whichever set moves the angles least.
            const Vec3 other = shortest(quat_to_euler(euler_to_quat(Vec3(e.end))));
            const Vec3 s3(e.start);
            auto travel = [&](const Vec3& v) { return glm::dot(glm::abs(v - s3), Vec3(1.0f)); };
            // The margin keeps the given angles when both ways are about equal, so rounding in the
            // conversion does not decide.
            if (travel(other) < travel(end) - 1e-3f) end = other;
        }
        e.end = Vec4(end, e.end.w);
    }
    if (e.on_start) {
        // Moved to a local first, so the running function is not destroyed if it sets a new
        // on_start on its own tween.
        auto fn = std::move(e.on_start);
        e.on_start = nullptr;
        fn();
    }
}

namespace {

// Applies the tween at `elapsed` seconds past its delay; true once it has applied its last value.
bool apply(Tweens::Entry& e, double elapsed, Random& random) {
    const bool endless = e.loops == kForever;
    const double total = static_cast<double>(e.duration) * (endless ? 1.0 : e.loops);
    const bool finished = !endless && (e.duration <= 0.0f || elapsed + kTimeSlack >= total);
    long leg = 0;
    // Stays 1 for a finished tween and for an endless one without duration, which therefore rests
    // on its end value.
    float t = 1.0f;
    if (finished) {
        // The last leg decides where the tween stops: a Yoyo of 2 loops ends on leg 1, which runs
        // backwards, and so on its start value.
        leg = e.loops - 1;
    } else if (e.duration > 0.0f) {
        // The time slack can start a tween slightly early; without the clamp a negative time would
        // give leg -1. With a duration of 2 and 5 seconds elapsed, p is 2.5: leg 2, halfway
        // through.
        const double p = std::max(0.0, elapsed) / e.duration;
        leg = static_cast<long>(std::floor(p));
        t = static_cast<float>(p - static_cast<double>(leg));
    }
    if (e.kind == Kind::Shake) {
        Quat q = e.start_rotation;
        if (!finished) {
            const float fade = 1.0f - t;
            const Vec3 turn(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
            // Each frame draws a new turn from the stored rotation, so the turns do not add up,
            // and `fade` shrinks them to nothing by the end of the leg.
            q = e.start_rotation * euler_to_quat(turn * Vec3(e.end) * fade);
        }
        e.node->set_local_rotation(q);
        return finished;
    }
    const bool forward = e.loop_type == LoopType::Restart || leg % 2 == 0;
    const float k = eased(e.ease, t);
    if (e.whole) {
        const double from = forward ? e.whole_start : e.whole_end;
        const double to = forward ? e.whole_end : e.whole_start;
        // The last value is taken as it stands, so float rounding in k cannot leave the counter
        // one short.
        double v = finished ? to : from + (to - from) * static_cast<double>(k);
        if (!finished) {
            // A counter shows its first number first and its last one only at the end.
            // The eased fraction is a float; a little slack, relative to the whole count, keeps
            // 0.3 * 100 from showing as 29.
            const double run = v - e.whole_start;
            const double slack = 1e-6 * std::max(1.0, std::abs(e.whole_end - e.whole_start));
            // The slack points away from the start in either direction. Counting from 10 down to
            // 0, 9.4 gives a run of -0.6, which truncates to 0, so 10 still shows.
            v = e.whole_start + std::trunc(run + std::copysign(slack, run));
        }
        e.set_whole(static_cast<int>(std::llround(v)));
        return finished;
    }
    // mix does not clamp k, which is what lets the back and spring easings overshoot.
    const Vec4 v = forward ? glm::mix(e.start, e.end, k) : glm::mix(e.end, e.start, k);
    e.write(v);
    return finished;
}

}  // namespace

void Tweens::on_tweens(World& world) {
    const double game_now = world.time().now, real_now = world.time().real_now;
    // Emptied before any callback runs, so a tween created during this update waits for the next
    // one.
    for (Entry& e : incoming_) waiting_.push_back(std::move(e));
    incoming_.clear();

    // Move every tween whose delay is over to the end of the running list, in creation order.
    const std::size_t first_new = running_.size();
    // Entries still waiting are packed towards the front in their old order; dead ones are skipped
    // and so dropped without a callback.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        Entry& e = waiting_[i];
        if (!e.alive()) continue;
        const double now = e.real ? real_now : game_now;
        if (now - e.born + kTimeSlack < e.delay) {
            if (kept != i) waiting_[kept] = std::move(e);
            ++kept;
            continue;
        }
        running_.push_back(std::move(e));
    }
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(kept), waiting_.end());
    // Runs only after waiting_ is trimmed: a moved-from entry keeps its id, and find, which looks
    // there before running_, would hand that one to a setter called from on_start.
    for (std::size_t i = first_new; i < running_.size(); ++i) {
        if (running_[i].alive()) start(running_[i]);
    }

    // Callbacks may add tweens (they wait in incoming_) but never move these entries.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        if (e.id == 0) continue;
        if (!e.alive()) {
            e.id = 0;
            continue;
        }
        const double now = e.real ? real_now : game_now;
        // Elapsed time counts from the end of the delay, not from the first update after it, so a
        // late frame does not lengthen the tween.
        if (!apply(e, now - e.born - e.delay, world.random())) continue;
        // Cleared before the callback, so inside on_complete the handle already reads as not
        // valid.
        e.id = 0;
        if (e.on_complete) {
            auto fn = std::move(e.on_complete);
            e.on_complete = nullptr;
            fn();
        }
    }
    // Finished entries are removed only after the loop, so indices and the reference held during a
    // callback stay good.
    std::erase_if(running_, [](const Entry& e) { return e.id == 0; });
}

// ---- free functions ----

namespace tweens {
// These shortcuts use the Tweens service of the node's own world, so the tween runs on that
// world's clock.
Tween move_to(Node& node, const ArgList& args) { return node.world().service<Tweens>().move_to(node, args); }
Tween rotate_add(Node& node, const ArgList& args) { return node.world().service<Tweens>().rotate_add(node, args); }
Tween rotate_to(Node& node, const ArgList& args) { return node.world().service<Tweens>().rotate_to(node, args); }
Tween scale_to(Node& node, const ArgList& args) { return node.world().service<Tweens>().scale_to(node, args); }
Tween shake_rotation(Node& node, const Vec3& amplitude, float time) {
    return node.world().service<Tweens>().shake_rotation(node, amplitude, time);
}
}  // namespace tweens

}  // namespace vb
