#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace vb {

class Node;
class Tweens;

enum class Ease { OutQuad, Linear, InOutQuad, InOutBack, InOutBounce, Spring };
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Fast: each Euler angle takes the shortest way to its end value (never more than half a turn).
// Exact: each angle moves from its current value to the given number, however far that is.
enum class RotateMode { Fast, Exact };

// Restart: every loop runs start -> end. Yoyo: loops alternate start -> end, end -> start.
enum class LoopType { Restart, Yoyo };
inline constexpr int kForever = -1;

// What a node tween does to its node, for the reduced-motion rule.
enum class Motion { Move, Turn, Grow };
// Which single-run node tweens jump straight to their end; empty: every tween plays.
using MotionRule = std::function<bool(const Node&, Motion)>;

// Handle returned by every tween operation; chain settings on it at once. A handle whose tween
// has ended (or was dropped) ignores every setting.
class Tween {
public:
    Tween() = default;
    Tween& delay(float seconds);
    Tween& ease(Ease ease);
    // `count` loops of the tween's duration each (kForever: endless). A Yoyo tween rests on the
    // end value after an odd count (15 loops end on it), on the start value after an even one.
    Tween& loops(int count, LoopType type = LoopType::Yoyo);
    // The target jumps to the value given to the operation now and tweens back to the value it
    // had; counters and progress run backward. Ignored by rotate_add and the shake.
    Tween& from();
    // Runs once, when the delay is over.
    Tween& on_start(std::function<void()> fn);
    // Runs once, after the end value has been applied.
    Tween& on_complete(std::function<void()> fn);
    // Also drop the tween (silently, no callbacks) when `owner` ends: for callbacks that touch it.
    Tween& owned_by(const Lifetime& owner);
    // Runs on real time, so that it plays while the world is paused or slowed: for menus that
    // sit outside the world (the settings panel).
    Tween& unscaled();
    bool valid() const;

private:
    friend class Tweens;
    Tween(Tweens* service, std::uint64_t id) : service_(service), id_(id) {}
    Tweens* service_ = nullptr;
    std::uint64_t id_ = 0;
};

// One value of an argument-list tween: a number, a text, a vector or an easing.
class ArgValue {
public:
    ArgValue(float v) : value_(v) {}
    ArgValue(double v) : value_(static_cast<float>(v)) {}
    ArgValue(int v) : value_(static_cast<float>(v)) {}
    ArgValue(const char* v) : value_(std::string(v)) {}
    ArgValue(std::string v) : value_(std::move(v)) {}
    ArgValue(const Vec3& v) : value_(v) {}
    ArgValue(Ease v) : value_(v) {}
    const std::variant<float, std::string, Vec3, Ease>& get() const { return value_; }

private:
    std::variant<float, std::string, Vec3, Ease> value_;
};
struct Arg {
    std::string key;
    ArgValue value;
};
// e.g. {{"y", -110.0f}, {"time", 0.5f}, {"easetype", "linear"}, {"looptype", "pingPong"}}.
// Keys: "x"/"y"/"z", "scale", "time" (1 s if absent), "delay", "easetype" ("linear", "spring",
// "easeInOutQuad", ... or an Ease), "looptype" ("pingPong", "loop"). Others get one warning.
using ArgList = std::vector<Arg>;

// Animates values over scaled game time. Tweens start by themselves after their delay and apply,
// every frame in the tween stage, in the order they started, so a later tween decides a value
// that two of them write. A tween whose guard ends is dropped and its callbacks never run.
class Tweens : public Service {
public:
    explicit Tweens(World& world);
    ~Tweens() override;

    // Node tweens, guarded by the node.
    Tween move(Node& node, const Vec3& position, float time);
    Tween move_local(Node& node, const Vec3& position, float time);
    Tween move_local_x(Node& node, float x, float time);
    Tween rotate(Node& node, const Vec3& euler, float time, RotateMode mode = RotateMode::Fast);
    Tween rotate_local(Node& node, const Vec3& euler, float time, RotateMode mode = RotateMode::Fast);
    Tween scale(Node& node, float factor, float time);
    Tween scale(Node& node, const Vec3& scale, float time);
    Tween scale_y(Node& node, float y, float time);
    // Turns the node's local rotation randomly about where it started, up to `amplitude` degrees
    // per axis, dying away over `time` and ending exactly on the start rotation.
    Tween shake_rotation(Node& node, const Vec3& amplitude, float time);

    // Getter/setter tweens, guarded by `guard`. The getter reads the start value when the tween
    // starts (and the current value for from()).
    Tween value(std::function<float()> get, std::function<void(float)> set, float to, float time,
                const Lifetime& guard);
    Tween value(float from, float to, float time, std::function<void(float)> set, const Lifetime& guard);
    Tween color(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to, float time,
                const Lifetime& guard);
    // Calls `set` with the current whole number every update, ending on `to`.
    Tween count(int from, int to, float time, std::function<void(int)> set, const Lifetime& guard);
    // 0 to 1 over `time`, for reveals.
    Tween progress(float time, std::function<void(float)> set, const Lifetime& guard);

    // Argument-list tweens. "looptype" "pingPong" runs for ever, forward then back.
    Tween move_to(Node& node, const ArgList& args);     // "x"/"y"/"z": world position
    Tween rotate_add(Node& node, const ArgList& args);  // "x"/"y"/"z": degrees added to local Euler
    Tween rotate_to(Node& node, const ArgList& args);   // "x"/"y"/"z": world Euler, shortest way
    Tween scale_to(Node& node, const ArgList& args);    // "scale": per-axis (or uniform) local scale

    // Tweens waiting for their delay or running.
    std::size_t active_count() const;

    // For players who asked for less movement on screen: a single-run move, turn or scale the
    // rule picks takes no time once its delay is over, its callbacks still running in order.
    // Loops and the shake keep playing; the rule is asked when the tween starts.
    void set_reduced_motion(MotionRule rule) { reduced_motion_ = std::move(rule); }
    bool reduced_motion() const { return static_cast<bool>(reduced_motion_); }

    void on_tweens(World& world) override;

    struct Entry;  // one tween; opaque outside tweens.cpp

private:
    friend class Tween;
    Entry* find(std::uint64_t id);
    Tween add(Entry entry);
    Tween from_args(Node& node, const ArgList& args, int kind);
    void start(Entry& e);
    void warn_once(const std::string& what);

    World& world_;
    std::uint64_t next_id_ = 1;
    std::vector<Entry> incoming_;  // created since the last update
    std::vector<Entry> waiting_;   // in their delay, in creation order
    std::vector<Entry> running_;   // in start order
    std::vector<std::string> warned_;
    MotionRule reduced_motion_;
};

// The argument-list tweens and the shake on the node's own world's service.
namespace tweens {
Tween move_to(Node& node, const ArgList& args);
Tween rotate_add(Node& node, const ArgList& args);
Tween rotate_to(Node& node, const ArgList& args);
Tween scale_to(Node& node, const ArgList& args);
Tween shake_rotation(Node& node, const Vec3& amplitude, float time);
}  // namespace tweens

}  // namespace vb
