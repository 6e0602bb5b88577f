/*
 * Finds the one node a target text names, or says why there is none. resolve_target splits the
 * text at slashes. A first step of the form CLASS.FIELD with a bound class goes to resolve_field,
 * which starts at the node that field holds; other targets are matched against the ends of the
 * live nodes' paths. Several matches are a failure just like no match, so a script never acts on
 * an arbitrary one. A failed lookup has a null node and a message with candidates or known names
 * where there are some.
 */
#include "app/core/scenario_target.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/core/scenario_script.h"
#include "engine/core/bindings.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb::app {
namespace {

// The result has at least one step, and a doubled or trailing slash gives an empty one, which
// resolve_target refuses. The steps are views into `target` and must not outlive it.
std::vector<std::string_view> split_path(std::string_view target) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = target.find('/', start);
        steps.push_back(target.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return steps;
        start = slash + 1;
    }
}

// The same number a script writes in #-1, so the parsed value needs no translation.
constexpr int kLastChild = -1;

// "#3" -> 3, "#-1" -> the last child; anything else is a name.
std::optional<int> child_index(std::string_view step) {
    // A lone # has no number and is taken as a name.
    if (step.size() < 2 || step.front() != '#') return std::nullopt;
    auto n = scenario::parse_int(step.substr(1));
    // Numbers below -1 are refused here, so #-2 is treated as a name and resolve_index never sees
    // another negative value.
    if (!n || *n < kLastChild) return std::nullopt;
    return n;
}

// The child number a step stands for among `count` children; none when there is no such child.
std::optional<std::size_t> resolve_index(int index, std::size_t count) {
    // The count is unsigned, so taking 1 from an empty list's count would wrap to a huge index.
    if (index == kLastChild) return count == 0 ? std::nullopt : std::optional<std::size_t>(count - 1);
    if (std::size_t(index) >= count) return std::nullopt;
    return std::size_t(index);
}

bool step_matches(const Node& n, std::string_view step) {
    if (auto index = child_index(step)) {
        // A root has no parent to count its place in, so a numbered step never matches it.
        if (!n.parent()) return false;
        // #-1 depends on how many children there are now: among four it matches the one whose
        // sibling index is 3.
        const auto at = resolve_index(*index, n.parent()->child_count());
        return at && int(*at) == n.sibling_index();
    }
    return n.name() == step;
}

// The steps, read from the last, match the node and then its parents.
bool matches_path_end(const Node& node, const std::vector<std::string_view>& steps) {
    const Node* n = &node;
    // For Panel/Row/#2 the node itself must be child 2, its parent Row and its grandparent Panel.
    // What lies above Panel does not matter, but running out of parents before the steps are used
    // up is a mismatch.
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (!n || !step_matches(*n, steps[i])) return false;
        n = n->parent();
    }
    return true;
}

// The `steps` nodes that a path end matched, read up from `n`, all lie below `top`.
bool within(const Node& n, const Node& top, std::size_t steps) {
    // Climbs to the node that matched the first step; two steps mean one climb. That node must be
    // strictly below `top`: with top Panel, the steps Panel/Row would otherwise match a Row
    // directly under it by using Panel itself.
    const Node* highest = &n;
    for (std::size_t i = 1; i < steps && highest; ++i) highest = highest->parent();
    return highest && highest != &top && highest->is_descendant_of(top);
}

void collect_live(Node& n, std::vector<Node*>& out) {
    // Leaving here skips the whole subtree, so nothing below a node about to be destroyed can be
    // found either.
    if (n.destroy_pending()) return;
    out.push_back(&n);
    for (std::size_t i = 0; i < n.child_count(); ++i) collect_live(*n.child(i), out);
}

std::vector<Node*> live_nodes(const World& world) {
    std::vector<Node*> out;
    for (const auto& root : world.roots()) collect_live(*root, out);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> paths_of(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(scenario::quote(n->path()));
    return out;
}

// For "no match": nodes whose name looks like the last named step.
std::string near_misses(const World& world, const std::vector<std::string_view>& steps) {
    std::string_view name;
    // Numbered steps say nothing about a name, so Menu/#2 looks for names like Menu. When all
    // steps are numbers there is nothing to suggest.
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (!child_index(steps[i])) {
            name = steps[i];
            break;
        }
    }
    if (name.empty()) return "";
    const std::string wanted = lower(name);
    std::vector<Node*> similar;
    for (Node* n : live_nodes(world)) {
        // Ignores case and accepts a part of the name, so "play" brings up PlayButton.
        if (lower(n->name()).find(wanted) != std::string::npos) similar.push_back(n);
    }
    if (similar.empty()) return "; no node has a name like " + scenario::quote(name);
    return "; nodes with a name like it: " + list_some(paths_of(similar));
}

// The numbers shown are the real child indexes, so they can be written in a script as #N steps.
std::string children_of(const Node& n) {
    if (n.child_count() == 0) return "it has no children";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n.child_count(); ++i) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
        std::string name = "#";
        name += std::to_string(i);
        name += ' ';
        name += scenario::quote(n.child(i)->name());
        names.push_back(std::move(name));
    }
    return "its children: " + list_some(names);
}

// A head written like CLASS.FIELD whose class nobody bound is most likely a slip.
std::string unbound_class(const Bindings& bindings, std::string_view head) {
    const std::size_t dot = head.find('.');
    if (dot == std::string_view::npos || dot == 0) return "";
    std::vector<std::string> classes;
    for (const std::string& f : bindings.field_names()) {
        std::string cls = f.substr(0, f.find('.'));
        // Compares with the last class only, so a class is listed once as long as field_names()
        // keeps the fields of a class together.
        if (classes.empty() || classes.back() != cls) classes.push_back(std::move(cls));
    }
    return "; nor is " + std::string(head.substr(0, dot)) + " a class with bound fields (" +
           (classes.empty() ? std::string("none are bound") : list_some(classes, 40)) + ")";
}

// Starts at steps[first]; with no steps left from there it returns `from` itself. Unlike the
// path-end match, each step must name a direct child of the node before it.
TargetLookup walk_down(Node& from, const std::vector<std::string_view>& steps, std::size_t first) {
    Node* n = &from;
    for (std::size_t i = first; i < steps.size(); ++i) {
        const std::string_view step = steps[i];
        if (auto index = child_index(step)) {
            // Counts among all the children, as step_matches and children_of do, so a number means
            // the same child in each of them.
            const auto at = resolve_index(*index, n->child_count());
            if (!at) {
                return {nullptr, scenario::quote(n->path()) + " has no child #" + std::to_string(*index) + "; " +
                                     children_of(*n)};
            }
            n = n->child(*at);
            continue;
        }
        // Gathers every child of that name instead of stopping at the first, so that a duplicate
        // is reported and not silently decided by order.
        std::vector<Node*> named;
        for (std::size_t c = 0; c < n->child_count(); ++c) {
            Node* child = n->child(c);
            if (!child->destroy_pending() && child->name() == step) named.push_back(child);
        }
        if (named.empty()) {
            return {nullptr, scenario::quote(n->path()) + " has no child named " + scenario::quote(step) + "; " +
                                 children_of(*n)};
        }
        if (named.size() > 1) {
            return {nullptr, scenario::quote(n->path()) + " has " + std::to_string(named.size()) + " children named " +
                                 scenario::quote(step) + "; use #N instead"};
        }
        n = named.front();
    }
    return {n, ""};
}

TargetLookup resolve_field(World& world, const Bindings& bindings, std::string_view cls, std::string_view field,
                           const std::vector<std::string_view>& steps) {
    const Bindings::Field* fn = bindings.field(cls, field);
    if (!fn) {
        const auto known = bindings.field_names(cls);
        return {nullptr, std::string(cls) + " has no bound field " + std::string(field) +
                             (known.empty() ? "; it registers no fields" : "; known: " + list_some(known, 40))};
    }
    Node* held = nullptr;
    // The bound getter may throw; a standard exception becomes the lookup's message, so the caller
    // handles it like any other failed target.
    try {
        held = (*fn)(world);
    } catch (const std::exception& e) {
        return {nullptr, std::string(cls) + "." + std::string(field) + ": " + e.what()};
    }
    if (!held || held->destroy_pending()) {
        return {nullptr, std::string(cls) + "." + std::string(field) + " holds no node"};
    }
    // A path that leads step by step from the field's node wins; otherwise the path matches the
    // end of a path among that node's descendants.
    TargetLookup walked = walk_down(*held, steps, 1);
    if (walked.node || steps.size() < 2) return walked;
    // Helps where the walk gets stuck: Row/Label finds a Label in Box/Row below the field's node,
    // though Row is no direct child. It also settles two children named Row when only one of them
    // has a Label.
    const std::vector<std::string_view> tail(steps.begin() + 1, steps.end());
    std::vector<Node*> below;
    collect_live(*held, below);
    std::vector<Node*> found;
    for (Node* n : below) {
        // collect_live puts the field's node itself first, and that one is not its own descendant.
        if (n != held && matches_path_end(*n, tail) && within(*n, *held, tail.size())) found.push_back(n);
    }
    if (found.size() == 1) return {found.front(), ""};
    // The walk's message names the step that failed and the children there, which tells more than
    // a plain "no match".
    if (found.empty()) return walked;
    return {nullptr, std::to_string(found.size()) + " nodes below " + scenario::quote(held->path()) + " match " +
                         scenario::quote(std::string(steps.back())) + ": " + list_some(paths_of(found)) +
                         "; write more of the path"};
}

}  // namespace

// Ten items with a limit of 3 give the first three, then "and 7 more". An empty list gives an
// empty text.
std::string list_some(const std::vector<std::string>& items, std::size_t limit) {
    std::string out;
    const std::size_t shown = std::min(items.size(), limit);
    for (std::size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > shown) out += " and " + std::to_string(items.size() - shown) + " more";
    return out;
}

TargetLookup resolve_target(World& world, const Bindings& bindings, std::string_view target) {
    if (target.empty()) return {nullptr, "the target is empty"};
    const auto steps = split_path(target);
    for (std::string_view s : steps) {
        if (s.empty()) return {nullptr, "the target " + scenario::quote(target) + " has an empty step between slashes"};
    }

    const std::string_view head = steps.front();
    if (const std::size_t dot = head.find('.'); dot != std::string_view::npos && dot > 0) {
        const std::string_view cls = head.substr(0, dot);
        // Once the class is known to have bound fields the answer is final: an unknown or empty
        // field is an error and is not tried again as a node name. With any other class the head
        // stays an ordinary name, so nodes with a dot in their name can still be found.
        if (bindings.has_class(cls)) return resolve_field(world, bindings, cls, head.substr(dot + 1), steps);
    }

    std::vector<Node*> found;
    for (Node* n : live_nodes(world)) {
        if (matches_path_end(*n, steps)) found.push_back(n);
    }
    if (found.size() == 1) return {found.front(), ""};
    if (found.empty()) {
        // Both hints may be empty, and the message then ends after the target.
        return {nullptr, "no node matches " + scenario::quote(target) + near_misses(world, steps) +
                             unbound_class(bindings, head)};
    }
    return {nullptr, std::to_string(found.size()) + " nodes match " + scenario::quote(target) + ": " +
                         list_some(paths_of(found)) + "; write more of the path"};
}

}  // namespace vb::app
