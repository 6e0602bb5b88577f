#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/listeners.h"
#include "engine/ui/text_label.h"

namespace vb {

class Assets;

// Every text a player reads, in the language chosen: lang/<code>.json of the assets, a flat JSON
// object of id -> text. English is read first and stays underneath, so a text another language
// lacks is shown in English (with one line on stderr naming the id, once per id). When a file
// cannot be read the game goes on in English and `problem()` says so for the player.
class TextCatalogue final : public Service {
public:
    static constexpr std::string_view kEnglish = "en";

    TextCatalogue();

    // Reads English from the assets (the copy built into the game when that file cannot be
    // read), then `code` over it. An unknown or unreadable language leaves English in place.
    void load(const Assets* assets, std::string_view code);
    // The same from texts in hand: English, then `code` read from `text` (`where` names it in the
    // problem). For tests and for the built-in English.
    void load_texts(std::string_view english, std::string_view code, std::string_view text, std::string_view where);

    const std::string& language() const { return language_; }
    // The text of `id`: the language's own, else English, else the id itself.
    const std::string& text(std::string_view id) const;
    bool has(std::string_view id) const { return own_.count(id) || english_.count(id); }

    // What went wrong reading the texts, as a sentence for the player; empty when all was read.
    const std::string& problem() const { return problem_; }
    // The problem the first time it is asked for since it arose; empty after that.
    std::string take_untold_problem();

    // Bumped on every load: a composed text remembers it to know it is stale.
    std::uint64_t generation() const { return generation_; }
    // Called after a load, when every label holding an id has been re-resolved.
    Listeners<>& changed() { return changed_; }
    void announce_change() { changed_.invoke(); }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    static std::string parse_table(std::string_view text, Table& out);
    void tell(std::string sentence);
    void start_load();
    void use_builtin_english();
    bool read_language(std::string_view code, std::string_view text, std::string_view where, std::string_view remedy,
                       Table& out);

    Table english_;
    Table own_;  // the chosen language's texts; empty for English
    std::string language_{kEnglish};
    std::string problem_;
    bool problem_told_ = false;
    mutable std::set<std::string, std::less<>> missing_told_;
    mutable Table missing_;  // ids no language has, kept so their reference stays valid
    std::uint64_t generation_ = 0;
    Listeners<> changed_;
};

// English as it was when the game was built, for when lang/en.json cannot be read.
std::string_view builtin_english_texts();

// The world's catalogue, or the built-in English when the world has none (tests' fixtures).
const TextCatalogue& texts_of(const World& world);
// The text of `id` in the world's language.
const std::string& tr(const World& world, std::string_view id);
// The text of `id` with {0}, {1} ... replaced by `args`, in the world's language.
std::string tr_format(const World& world, std::string_view id, std::initializer_list<std::string_view> args);
// The same appended to `out`, for a caller that keeps one string's storage from frame to frame.
void append_tr_format(std::string& out, const World& world, std::string_view id,
                      std::initializer_list<std::string_view> args);
void append_format(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args);

// Loads `code` into the world's catalogue, re-resolves every label that holds a text id and tells
// the catalogue's listeners, so the change shows at once.
void change_language(World& world, std::string_view code);
// Re-resolves every label of the world that holds a text id.
void relabel(World& world);

}  // namespace vb
