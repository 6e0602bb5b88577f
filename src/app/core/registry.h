#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb::app {

// Thrown by a registered operation or field when it cannot do its job (no live instance, an
// argument it needs is missing). The scenario runner reports the message at the script line.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table of what the game lets a script (and the scene's controls) reach by name: public
// operations and node fields of the game's classes, sound cues, and the hooks the front-end and
// the player code install. One per world: reach it with Registry::of(world).
//
// Game modules fill it from a plain function each (register_workshop_ops(Registry&) ...) that the
// session calls; no static initialisation, so nothing is lost when the game is a static library.
// Everything a game module calls is defined in this header.
class Registry : public Service {
public:
    using Operation = std::function<void(World&, std::optional<int>)>;
    using Field = std::function<Node*(World&)>;
    using SoundCount = std::function<int(World&)>;
    // Puts the player so that the camera stands at `eye` looking at `target`; the runner has
    // already moved the camera's own node there.
    using AimHook = std::function<void(World&, const Vec3& eye, const Vec3& target)>;
    // Writes the last rendered frame to `file`; returns an empty text or what went wrong.
    using ScreenshotHook = std::function<std::string(World&, const std::string& file)>;
    // Runs one frame of a script: a window front-end steps the world, draws and paces it there
    // (autoplay in a window). Without one a script frame is world.step(dt).
    using FrameHook = std::function<void(World&, double dt)>;

    static Registry& of(World& world) { return world.service<Registry>(); }

    void add_operation(const std::string& cls, const std::string& op, Operation fn) {
        classes_[cls].operations[op] = std::move(fn);
    }
    void add_field(const std::string& cls, const std::string& field, Field fn) {
        classes_[cls].fields[field] = std::move(fn);
    }
    // A cue is named after the SoundManager operation that plays it; `fn` says how often its
    // source has been started so far.
    void add_sound_cue(const std::string& cue, SoundCount fn) { cues_[cue] = std::move(fn); }
    // The common case: the cue plays the audio source on the node named `source` ("_Stamp"), and
    // the headless world's null backend counts its starts.
    void add_sound_cue_source(const std::string& cue, std::string source) {
        add_sound_cue(cue, [source = std::move(source)](World& w) {
            Audio* audio = w.find_service<Audio>();
            return audio ? audio->null_backend().starts_of_source_named(source) : 0;
        });
    }
    void set_aim_hook(AimHook fn) { aim_hook_ = std::move(fn); }
    void set_screenshot_hook(ScreenshotHook fn) { screenshot_hook_ = std::move(fn); }
    void set_frame_hook(FrameHook fn) { frame_hook_ = std::move(fn); }

    const Operation* operation(std::string_view cls, std::string_view op) const {
        const Class* c = find_class(cls);
        return c ? find_in(c->operations, op) : nullptr;
    }
    const Field* field(std::string_view cls, std::string_view name) const {
        const Class* c = find_class(cls);
        return c ? find_in(c->fields, name) : nullptr;
    }
    const SoundCount* sound_cue(std::string_view cue) const { return find_in(cues_, cue); }
    bool has_class(std::string_view cls) const { return classes_.find(cls) != classes_.end(); }
    const AimHook& aim_hook() const { return aim_hook_; }
    const ScreenshotHook& screenshot_hook() const { return screenshot_hook_; }
    const FrameHook& frame_hook() const { return frame_hook_; }

    // Sorted "CLASS.NAME" lists, for the runner's messages that say what there is.
    std::vector<std::string> operation_names() const;
    std::vector<std::string> field_names(std::string_view cls = {}) const;
    std::vector<std::string> sound_cue_names() const;

    // The one live behaviour of type T (inactive nodes included, destroyed ones not); `cls` names
    // it in the error raised when there is none or more than one.
    template <class T>
    static T& single(World& world, std::string_view cls);

    // Shorthands for the common registrations: call `method` on, or read the node held by
    // `member` of, the single live T.
    template <class T>
    void add_call(const std::string& cls, const std::string& op, void (T::*method)());
    template <class T>
    void add_call(const std::string& cls, const std::string& op, void (T::*method)(int));
    template <class T, class Holder>
    void add_node_field(const std::string& cls, const std::string& field, Holder T::*member);

private:
    struct Class {
        std::map<std::string, Operation, std::less<>> operations;
        std::map<std::string, Field, std::less<>> fields;
    };
    template <class Map>
    static const typename Map::mapped_type* find_in(const Map& map, std::string_view key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    const Class* find_class(std::string_view cls) const { return find_in(classes_, cls); }

    std::map<std::string, Class, std::less<>> classes_;
    std::map<std::string, SoundCount, std::less<>> cues_;
    AimHook aim_hook_;
    ScreenshotHook screenshot_hook_;
    FrameHook frame_hook_;
};

namespace detail {
inline Node* node_of(Node* n) { return n; }
inline Node* node_of(const Ref<Node>& n) { return n.get(); }
template <class B>
Node* node_of(B* b) { return b ? &b->node() : nullptr; }
template <class B>
Node* node_of(const Ref<B>& b) { return b ? &b->node() : nullptr; }
}  // namespace detail

template <class T>
T& Registry::single(World& world, std::string_view cls) {
    const std::vector<T*> found = world.find_behaviours<T>(true);
    if (found.size() == 1) return *found.front();
    if (found.empty()) throw RegistryError("there is no live " + std::string(cls) + " in the scene");
    std::string where;
    for (std::size_t i = 0; i < found.size() && i < 10; ++i) where += (i ? ", " : "") + found[i]->node().path();
    throw RegistryError("there are " + std::to_string(found.size()) + " live " + std::string(cls) +
                        " behaviours (" + where + "); expected exactly one");
}

template <class T>
void Registry::add_call(const std::string& cls, const std::string& op, void (T::*method)()) {
    add_operation(cls, op, [cls, method](World& w, std::optional<int>) { (single<T>(w, cls).*method)(); });
}

template <class T>
void Registry::add_call(const std::string& cls, const std::string& op, void (T::*method)(int)) {
    add_operation(cls, op, [cls, op, method](World& w, std::optional<int> arg) {
        if (!arg) throw RegistryError(cls + "." + op + " needs a number");
        (single<T>(w, cls).*method)(*arg);
    });
}

template <class T, class Holder>
void Registry::add_node_field(const std::string& cls, const std::string& field, Holder T::*member) {
    add_field(cls, field, [cls, member](World& w) { return detail::node_of(single<T>(w, cls).*member); });
}

}  // namespace vb::app
