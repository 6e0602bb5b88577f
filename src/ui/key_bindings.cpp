/*
 * Moves the keyboard bindings between the saved preferences and the action map, storing each key
 * by name. Reading starts from the defaults, applies the usable saved keys, then settles clashes
 * between actions. Saving goes the other way, one action at a time, and action_caption gives the
 * settings their text for each action.
 */
#include "ui/key_bindings.h"

#include <array>
#include <optional>
#include <string>

#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"

namespace {

// Indexed by the action's number, so the entries must follow the order of vb::Action.
constexpr vb::TextId kCaptions[] = {
    vb::TextId{"settings.action_walk_forward"}, vb::TextId{"settings.action_walk_back"},
    vb::TextId{"settings.action_walk_left"},    vb::TextId{"settings.action_walk_right"},
    vb::TextId{"settings.action_interact"},     vb::TextId{"settings.action_zoom_in"},
    vb::TextId{"settings.action_zoom_out"},     vb::TextId{"settings.action_settings"},
    vb::TextId{"settings.action_pause"}};
// Catches a missing or extra caption at build time, but not two captions in the wrong order.
static_assert(std::size(kCaptions) == vb::kActionCount);

vb::Action action_at(std::size_t i) { return static_cast<vb::Action>(i); }

// A saved text as the line about it shows it: quoted, and cut short when long.
std::string quoted(std::string_view text) {
    // The limit counts bytes: a text of 50 becomes 40 plus three dots and two quotes, 45 in all.
    std::string out(1, '"');
    out.append(text.substr(0, 40));
    if (text.size() > 40) out.append("...");
    out.push_back('"');
    return out;
}

}  // namespace

vb::TextId action_caption(vb::Action action) {
    // Count and anything above it would index past the table, so they get an empty TextId.
    return action < vb::Action::Count ? kCaptions[static_cast<std::size_t>(action)] : vb::TextId{};
}

// Clashes wait for a second pass because a later action may have moved off its default. If action
// 0 is saved with action 1's default and action 1 with another free key, both stand; judged in one
// pass, action 0 would be refused.
void read_key_bindings(const vb::PrefStore& store, vb::ActionMap& map) {
    map.reset();
    std::array<std::string, vb::kActionCount> saved;
    for (std::size_t i = 0; i < vb::kActionCount; ++i) {
        const vb::Action action = action_at(i);
        const std::string key = SavedKeys::KeyBinding(vb::action_name(action));
        if (!store.has_key(key)) continue;
        const std::string text = store.get_text(key);
        const auto bound = vb::key_from_name(text);
        const vb::Key fallback = vb::ActionMap::default_key(action);
        // A reserved key is accepted only for the action that has it as its default.
        if (!bound || (vb::ActionMap::reserved(*bound) && *bound != fallback)) {
            store.report_unusable_value(key, quoted(text) + ", no key the game can bind", vb::key_name(fallback));
            continue;
        }
        map.assign(action, *bound);
        // Stays empty for an action with no usable saved key, which marks it in the next pass as
        // still on its default.
        saved[i] = text;
    }
    // A key saved for two actions (a save edited by hand) stays with the first of them, and one
    // saved over another action's default stays with that action.
    for (std::size_t i = 0; i < vb::kActionCount; ++i) {
        if (saved[i].empty()) continue;
        const vb::Action action = action_at(i);
        const vb::Key bound = map.key(action);
        std::optional<vb::Action> other;
        for (std::size_t j = 0; j < vb::kActionCount && !other; ++j) {
            if (j == i) continue;
            // A key fixed to another action is refused whatever that action is currently bound to.
            const bool keeps = vb::ActionMap::fixed_key(action_at(j)) == bound;
            // If actions 0 and 1 both saved the same key, action 0 passes because 1 is later and
            // has a saved key; action 1 then finds 0 before it and falls back.
            const bool holds = map.key(action_at(j)) == bound && (j < i || saved[j].empty());
            if (keeps || holds) other = action_at(j);
        }
        if (!other) continue;
        const vb::Key fallback = vb::ActionMap::default_key(action);
        store.report_unusable_value(SavedKeys::KeyBinding(vb::action_name(action)),
                                    quoted(saved[i]) + ", the key of " + vb::action_name(*other),
                                    vb::key_name(fallback));
        map.assign(action, fallback);
    }
}

void save_key_binding(vb::PrefStore& store, const vb::ActionMap& map, vb::Action action) {
    const std::string key = SavedKeys::KeyBinding(vb::action_name(action));
    const char* name = vb::key_name(map.key(action));
    // Skips entries that already match, so saving all bindings after one change does not rewrite
    // the rest.
    if (store.get_text(key) != name) store.set_text(key, name);
}

void save_key_bindings(vb::PrefStore& store, const vb::ActionMap& map) {
    for (std::size_t i = 0; i < vb::kActionCount; ++i) save_key_binding(store, map, action_at(i));
}
