#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace vb {

// Thrown by a bound operation or field when it cannot do its job (no live instance, a number it
// needs is missing). Whoever called it by name reports the message.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class ClassBindings;

// What the game lets a script reach of its classes by name: public operations, called as
// CLASS.OPERATION with an optional whole number, and the nodes its fields hold, read as
// CLASS.FIELD. One per world: Bindings::of(world).
//
// Each game class fills in its own part from a small function beside it
// (void bind_GameManager(Bindings&)); nothing registers itself by static initialisation, so
// nothing is lost when the game is a static library. Bound functions look their object up when
// called, so none of them keeps a pointer to something that may be gone.
class Bindings : public Service {
public:
    using Operation = std::function<void(World&, std::optional<int>)>;
    using Field = std::function<Node*(World&)>;

    static Bindings& of(World& world) { return world.service<Bindings>(); }

    // Names the class even when it has nothing to bind yet, so has_class() tells a class that
    // was bound from one that was forgotten.
    template <class T>
    ClassBindings<T> bind_class(std::string cls);

    void add_operation(const std::string& cls, const std::string& op, Operation fn) {
        classes_[cls].operations[op] = std::move(fn);
    }
    void add_field(const std::string& cls, const std::string& field, Field fn) {
        classes_[cls].fields[field] = std::move(fn);
    }

    const Operation* operation(std::string_view cls, std::string_view op) const {
        const Class* c = find_in(classes_, cls);
        return c ? find_in(c->operations, op) : nullptr;
    }
    const Field* field(std::string_view cls, std::string_view name) const {
        const Class* c = find_in(classes_, cls);
        return c ? find_in(c->fields, name) : nullptr;
    }
    bool has_class(std::string_view cls) const { return find_in(classes_, cls) != nullptr; }

    // Sorted lists, for messages that say what there is: class names, "CLASS.NAME".
    std::vector<std::string> class_names() const;
    std::vector<std::string> operation_names(std::string_view cls = {}) const;
    std::vector<std::string> field_names(std::string_view cls = {}) const;

    // The one live behaviour of type T (inactive nodes included, destroyed ones not); `cls`
    // names it in the error raised when there is none or more than one.
    template <class T>
    static T& single(World& world, std::string_view cls);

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

    std::map<std::string, Class, std::less<>> classes_;
};

// The bindings of one class T under its script name: `call` binds an operation of the single
// live T, `field` the node one of its members holds (a node, or the node of a behaviour).
template <class T>
class ClassBindings {
public:
    ClassBindings(Bindings& bindings, std::string cls) : bindings_(bindings), cls_(std::move(cls)) {}

    ClassBindings& call(const std::string& op, void (T::*method)());
    // With void Op(int): the number is required.
    ClassBindings& call(const std::string& op, void (T::*method)(int));
    template <class Holder>
    ClassBindings& field(const std::string& name, Holder T::*member);
    // A node the class reaches by code rather than by a member (a child of one of its nodes).
    ClassBindings& field(const std::string& name, std::function<Node*(T&)> read);

private:
    Bindings& bindings_;
    std::string cls_;
};

namespace detail {
inline Node* node_of(Node* n) { return n; }
inline Node* node_of(const Ref<Node>& n) { return n.get(); }
template <class B>
Node* node_of(B* b) {
    return b ? &b->node() : nullptr;
}
template <class B>
Node* node_of(const Ref<B>& b) {
    return b ? &b->node() : nullptr;
}
}  // namespace detail

template <class T>
ClassBindings<T> Bindings::bind_class(std::string cls) {
    classes_[cls];
    return ClassBindings<T>(*this, std::move(cls));
}

template <class T>
T& Bindings::single(World& world, std::string_view cls) {
    const std::vector<T*> found = world.find_behaviours<T>(true);
    if (found.size() == 1) return *found.front();
    if (found.empty()) throw BindingError("there is no live " + std::string(cls) + " in the scene");
    std::string where;
    for (std::size_t i = 0; i < found.size() && i < 10; ++i) where += (i ? ", " : "") + found[i]->node().path();
    throw BindingError("there are " + std::to_string(found.size()) + " live " + std::string(cls) + " behaviours (" +
                       where + "); expected exactly one");
}

template <class T>
ClassBindings<T>& ClassBindings<T>::call(const std::string& op, void (T::*method)()) {
    bindings_.add_operation(
        cls_, op, [cls = cls_, method](World& w, std::optional<int>) { (Bindings::single<T>(w, cls).*method)(); });
    return *this;
}

template <class T>
ClassBindings<T>& ClassBindings<T>::call(const std::string& op, void (T::*method)(int)) {
    bindings_.add_operation(cls_, op, [cls = cls_, op, method](World& w, std::optional<int> arg) {
        if (!arg) throw BindingError(cls + "." + op + " needs a number");
        (Bindings::single<T>(w, cls).*method)(*arg);
    });
    return *this;
}

template <class T>
template <class Holder>
ClassBindings<T>& ClassBindings<T>::field(const std::string& name, Holder T::*member) {
    bindings_.add_field(
        cls_, name, [cls = cls_, member](World& w) { return detail::node_of(Bindings::single<T>(w, cls).*member); });
    return *this;
}

template <class T>
ClassBindings<T>& ClassBindings<T>::field(const std::string& name, std::function<Node*(T&)> read) {
    bindings_.add_field(cls_, name,
                        [cls = cls_, read = std::move(read)](World& w) { return read(Bindings::single<T>(w, cls)); });
    return *this;
}

}  // namespace vb
